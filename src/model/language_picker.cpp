/*
 * Draws and lays out the controls for speech and language with cairo vector paths instead of
 * picture files. Small painters draw faces centred on the origin, and the define functions wrap
 * them as frame art of library symbols, then place those symbols on the root timeline or inside
 * the card. Nothing here reacts to a press: the code fixes names, frames and places, which the
 * header shares with other code. The words and the highlighted language come from the texts in use
 * while the library is being defined, so they are settled at that moment.
 */
#include "model/language_picker.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "engine/art.h"
#include "model/catalogue.h"
#include "model/library.h"
#include "model/words.h"

namespace model {

namespace {

using engine::Rect;

// Takes the colour as 0xRRGGBB and shifts each byte down to cairo's 0 to 1 range: 0xFF7AA8 gives
// red 255/255, green 122/255, blue 168/255. Opacity travels apart from the colour, in `alpha`.
void rgb(cairo_t* cr, uint32_t c, double alpha = 1) {
    cairo_set_source_rgba(cr, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0, alpha);
}

// A round face like the sound toggles': a soft top-lit fill, an outline of its own darker hue.
void disc(cairo_t* cr, double r, uint32_t light, uint32_t fill, uint32_t line) {
    // Needs an empty current path, since cairo_arc would otherwise join the circle to the last
    // point with a line.
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -r, 0, r);
    cairo_pattern_add_color_stop_rgb(g, 0, ((light >> 16) & 0xFF) / 255.0, ((light >> 8) & 0xFF) / 255.0,
                                     (light & 0xFF) / 255.0);
    cairo_pattern_add_color_stop_rgb(g, 1, ((fill >> 16) & 0xFF) / 255.0, ((fill >> 8) & 0xFF) / 255.0,
                                     (fill & 0xFF) / 255.0);
    cairo_set_source(cr, g);
    // Preserving the path lets the outline below reuse the same circle. The context holds its own
    // reference to the gradient, so ours can be dropped straight after.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, line);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The white ring sits inside the outline: 2.5 wide at r - 5, it ends 3.75 short of r, while
    // the outline reaches 1.5 inwards, so a band of the fill shows between them.
    cairo_arc(cr, 0, 0, r - 5, 0, 2 * M_PI);
    rgb(cr, 0xFFFFFF, 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A loudspeaker with two sound waves, in white: what the say-again button plays.
void speaker(cairo_t* cr, double k) {
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_move_to(cr, -11, -4);
    cairo_line_to(cr, -5, -4);
    cairo_line_to(cr, 2, -10);
    cairo_line_to(cr, 2, 10);
    cairo_line_to(cr, -5, 4);
    cairo_line_to(cr, -11, 4);
    cairo_close_path(cr);
    rgb(cr, 0xFFFFFF);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_fill_preserve(cr);
    // Stroking the filled shape in the same white rounds its corners and thickens it by 1.25 all
    // round.
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Both waves are arcs about the cone's mouth at x = 2, open 0.9 radians above and below the
    // axis.
    for (double r : {7.0, 12.5}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 2, 0, r, -0.9, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// A speech bubble with a smiling mouth: the game talking to the child.
void talkingBubble(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -2, 13, 0, 2 * M_PI);
    cairo_move_to(cr, -8, 7);
    cairo_line_to(cr, -12, 15);
    cairo_line_to(cr, -1, 10);
    rgb(cr, 0xFFFFFF);
    cairo_fill(cr);
    rgb(cr, 0x8E5BD9);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, 0, -4, 6, 0.35, M_PI - 0.35);
    cairo_stroke(cr);
    for (double x : {-5.0, 5.0}) {
        cairo_arc(cr, x, -8, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// A globe: a sea-blue ball with its lines of longitude and latitude.
void globe(cairo_t* cr, double r) {
    disc(cr, r, 0xA9DEFB, 0x4FA9E6, 0x2B78B8);
    rgb(cr, 0xFFFFFF);
    cairo_set_line_width(cr, 2.5);
    double g = r - 10;
    cairo_arc(cr, 0, 0, g, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, g, 0, 2 * M_PI);
    // Restored before the stroke, so the squeeze to 0.45 shapes the ellipse but not the pen;
    // stroked under the scale, the line would be thinner at the sides.
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, -g);
    cairo_line_to(cr, 0, g);
    for (double y : {-g * 0.45, 0.0, g * 0.45}) {
        // Half the chord at height y, so each parallel ends on the rim. With r = 26, g is 16, and
        // at y = 7.2 the half width is about 14.3.
        double half = std::sqrt(g * g - y * y);
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half, y);
    }
    cairo_stroke(cr);
}

// Adds a closed path and leaves filling and stroking to the caller. The arcs run clockwise from
// the top right and cairo joins them with the straight sides. `r` must not exceed half the shorter
// side; at exactly half the height the ends become semicircles, as on the language pills.
void roundedBox(cairo_t* cr, Rect b, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x + b.w - r, b.y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, b.x + b.w - r, b.y + b.h - r, r, 0, M_PI / 2);
    cairo_arc(cr, b.x + r, b.y + b.h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

constexpr double kToggleRadius = 26;  // as big as the sound toggles
constexpr double kSayAgainRadius = 24;
constexpr double kGlobeRadius = 26;

// Three looks of a round push button: up, a little bigger under the finger, sunk in when pressed.
void roundButton(engine::Library& lib, const std::string& symbol, double radius,
                 const std::function<void(cairo_t*)>& face) {
    engine::Symbol& b = lib.define(symbol, 3).button();
    const double looks[3][2] = {{1, 0}, {1.08, 0}, {0.94, 2}};
    for (int f = 1; f <= 3; ++f) {
        double s = looks[f - 1][0], dy = looks[f - 1][1];
        // `radius` sizes only the box, so it must match what `face` draws. The 3 spare units hold
        // the outline, which reaches 1.5 past the disc. For radius 24 pressed, r * s is 25.38 and
        // the box runs from -23.38 to 27.38.
        double r = radius + 3;
        b.art(f, engine::drawing(symbol + std::to_string(f), {-r * s, -r * s + dy, 2 * r * s, 2 * r * s},
                                 [face, s, dy](cairo_t* cr) {
                                     // Moving before scaling keeps the sink at exactly `dy` units,
                                     // whatever the scale. `face` is captured by value because the
                                     // caller's function may be a temporary.
                                     cairo_translate(cr, 0, dy);
                                     cairo_scale(cr, s, s);
                                     face(cr);
                                 }));
    }
}

void defineVoiceToggle(engine::Library& lib, engine::Symbol& root) {
    const double r = kToggleRadius + 3;
    const Rect box{-r, -r, 2 * r, 2 * r};
    lib.define("VoiceToggleOn", 1).art(1, engine::drawing("voice_on", box, [](cairo_t* cr) {
                                           disc(cr, kToggleRadius, 0xD9C9FF, 0xA98BFA, 0x7A57D1);
                                           talkingBubble(cr);
                                       }));
    lib.define("VoiceToggleOff", 1).art(1, engine::drawing("voice_off", box, [](cairo_t* cr) {
                                            disc(cr, kToggleRadius, 0xE4E0EA, 0xB9B3C4, 0x8A8396);
                                            talkingBubble(cr);
                                            // Crossed out, as the sound toggles are when off.
                                            rgb(cr, 0xE2457E);
                                            cairo_set_line_width(cr, 5);
                                            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                                            cairo_move_to(cr, -15, -15);
                                            cairo_line_to(cr, 15, 15);
                                            cairo_stroke(cr);
                                        }));
    engine::Symbol& t = lib.define("VoiceToggle", 2);
    // Both icons carry one name on separate frames, so the same path finds whichever is showing.
    t.child(std::string(kVoiceToggleIcon), "VoiceToggleOn", {}, 1, 1);
    t.child(std::string(kVoiceToggleIcon), "VoiceToggleOff", {}, 2, 2);
    t.stopAt(1).childrenClickable(true);
    // Spans root frames 1 to 9, so the look-book on frame 10 has no voice toggle.
    root.child(std::string(kVoiceToggle), "VoiceToggle", engine::at(kVoiceTogglePlace.x, kVoiceTogglePlace.y),
               kFrameStartPage, kFrameInstPage);
}

// The card: a veil over the title that keeps taps from it, the ten languages each in its own
// words, and a close button.
constexpr Rect kCard{190, 110, 420, 400};
constexpr double kPillW = 180, kPillH = 56;

// Fills two columns row by row; the integer division picks the row. Index 5 lands in column 1, row
// 2, at (500, 314). Ten pills end with centres at y = 446; an eleventh would be centred at 512,
// below the card's edge at 510.
engine::Point pillCentre(size_t i) { return {kCard.x + 110 + double(i % 2) * 200, kCard.y + 72 + double(i / 2) * 66}; }

void defineLanguageCard(engine::Library& lib, engine::Symbol& root) {
    for (const Language& l : kLanguages) {
        // The language the game speaks now stands out, filled in pink.
        const bool current = textsInUse().language() == l.code;
        engine::Symbol& b = lib.define("LanguageChoice_" + std::string(l.code), 3).button();
        for (int f = 1; f <= 3; ++f) {
            double dy = f == 3 ? 2 : 0;
            // The current language keeps its pink on all three frames, so it shows no change under
            // the finger and only sinks when pressed.
            uint32_t fill = current ? 0xFF7AA8 : f == 2 ? 0xFFE3EE : 0xFFFFFF;
            // The name carries the two things the pill's picture depends on, the frame and whether
            // it is current. The languages not in use therefore share names, and their words are
            // added as separate art. The box is 2 units deeper below than above, for the sunk
            // frame.
            b.art(f,
                  engine::drawing("language_pill" + std::to_string(f) + (current ? "_current" : ""),
                                  {-kPillW / 2 - 3, -kPillH / 2 - 3, kPillW + 6, kPillH + 8}, [dy, fill](cairo_t* cr) {
                                      roundedBox(cr, {-kPillW / 2, -kPillH / 2 + dy, kPillW, kPillH}, kPillH / 2);
                                      rgb(cr, fill);
                                      cairo_fill_preserve(cr);
                                      rgb(cr, 0xFF7AA8);
                                      cairo_set_line_width(cr, 3);
                                      cairo_stroke(cr);
                                  }));
            // Centring the line on `dy` makes the words sink with their pill; 12 units are kept
            // free at each end.
            b.art(f, words(l.name, -kPillW / 2 + 12, lineTopCentredOn(dy, 24), kPillW - 24, 24,
                           current ? 0xFFFFFF : 0x5B2A4E));
        }
    }
    roundButton(lib, "LanguageCloseButton", 20, [](cairo_t* cr) {
        disc(cr, 20, 0xFFB3CD, 0xFF7AA8, 0xD04E7E);
        rgb(cr, 0xFFFFFF);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, -6, -6);
        cairo_line_to(cr, 6, 6);
        cairo_move_to(cr, 6, -6);
        cairo_line_to(cr, -6, 6);
        cairo_stroke(cr);
    });

    engine::Symbol& panel = lib.define("LanguagePanel", 2).stopAt(kPanelClosed);
    // The closed frame has no art, children or hit area, so moving the panel between its two
    // frames is all it takes to show or hide the card.
    panel.hitArea(kPanelOpen, {0, 0, 800, 600});
    panel.art(kPanelOpen, engine::drawing("language_card", {0, 0, 800, 600}, [](cairo_t* cr) {
                  rgb(cr, 0x5B2A4E, 0.35);
                  cairo_paint(cr);
                  roundedBox(cr, kCard, 28);
                  rgb(cr, 0xFFF6FA);
                  cairo_fill_preserve(cr);
                  rgb(cr, 0xFF7AA8);
                  cairo_set_line_width(cr, 4);
                  cairo_stroke(cr);
              }));
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        engine::Point c = pillCentre(i);
        // The symbol name must match the one defined in the loop above, and the child name must
        // come from languageButton(), which languageButtonPath() also uses.
        panel.child(languageButton(kLanguages[i].code), "LanguageChoice_" + std::string(kLanguages[i].code),
                    engine::at(c.x, c.y), kPanelOpen, kPanelOpen);
    }
    panel.child(std::string(kLanguageClose), "LanguageCloseButton", engine::at(kCard.x + kCard.w - 34, kCard.y + 34),
                kPanelOpen, kPanelOpen);

    roundButton(lib, "GlobeButton", kGlobeRadius, [](cairo_t* cr) { globe(cr, kGlobeRadius); });
    root.child(std::string(kGlobeButton), "GlobeButton", engine::at(kGlobePlace.x, kGlobePlace.y), kFrameStartPage,
               kFrameStartPage);
    // Laid out after the globe, the voice toggle and the title's other clips, so the open card
    // lies over them. The held tools that follow it on the root appear on other frames.
    root.child(std::string(kLanguagePanel), "LanguagePanel", {}, kFrameStartPage, kFrameStartPage);
}

}  // namespace

void defineSayAgainButton(engine::Library& lib) {
    roundButton(lib, "SayAgainButton", kSayAgainRadius, [](cairo_t* cr) {
        disc(cr, kSayAgainRadius, 0xFFE6A3, 0xFFC23D, 0xD99A12);
        // At 0.95 the outer wave reaches about 15 units from the centre, inside the disc's white
        // ring, which begins at 17.75.
        speaker(cr, 0.95);
    });
}

// The toggle goes first because the card has to cover it on the title.
void defineLanguagePicker(engine::Library& lib, engine::Symbol& root) {
    defineVoiceToggle(lib, root);
    defineLanguageCard(lib, root);
}

}  // namespace model
