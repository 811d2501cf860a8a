/*
 * Runs hair colouring as a small state machine spread over stage events and shared game state.
 * Pointer moves keep glowval at the section under the pointer, a press on a pot loads the brush
 * and sets colorvalue, and a release combines the two into a filter or tint on that section's hair
 * layer. Whether the brush is loaded is read from its clip's frame, not from colorvalue, which
 * outlives a put-back. enter() registers the handlers that drive all this, and back() and next()
 * unregister them before changing scene.
 */
#include "stations/colour/colour_station.h"

#include <string>

#include "model/colour_scene.h"
#include "model/hair_layout.h"
#include "model/salon_layout.h"

namespace stations {

namespace {

using engine::EventKind;
using engine::PointerEvent;
namespace scene = model::colour;
namespace hair = model::hair;
namespace recipes = stations::colour;
namespace salon = model::salon;

constexpr int kBackdropFrame = 1;
// Layers of the client and the salon the station shows and hides on entry.
constexpr std::string_view kShownLayers[] = {salon::kCapePath, salon::kDropZonePath};
// enter() and entryChanges() both read these two lists, so a layer added here is switched on entry
// and reported without further edits.
constexpr std::string_view kHiddenLayers[] = {salon::kHandsPath, salon::kGlovesPath, salon::kHandThingsPath,
                                              salon::kDressPath, salon::kCapPath,    salon::kShoePath};

}  // namespace

ColourStation::ColourStation(shell::SalonGame& game) : game_(game), links_(game), refusal_(game) {}

engine::Clip& ColourStation::brush() { return game_.clip(scene::kBrush); }

engine::Clip& ColourStation::hairLayer(int section) { return game_.clip(hair::hairLayerPath(section)); }

// Tests the brush's hot spot clip, not the whole brush, so a handle lying across a pot or zone
// does not count.
bool ColourStation::brushOverlaps(const char* path) {
    return game_.clip(scene::kBrushHotSpotPath).hitTestObject(game_.clip(path));
}

// ---------------------------------------------------------------------------------------------
// Entry
// ---------------------------------------------------------------------------------------------

void ColourStation::enter() {
    shell::GameState& s = game_.state();
    game_.root().stop();
    game_.clip(salon::kFacePath).gotoAndStop(1);
    s.bool2 = true;  // coming back here re-arms the make-up station's starting look

    engine::Clip& model = game_.clip(salon::kModelPath);
    model.setScale(scene::kModelScale);
    model.setY(scene::kModelY);
    model.setX(scene::kModelX);

    for (std::string_view layer : kShownLayers) game_.clip(layer).setVisible(true);
    for (std::string_view layer : kHiddenLayers) game_.clip(layer).setVisible(false);

    for (std::string_view layer : {salon::kBlushPath, salon::kEyeshadowPath, salon::kLipsPath})
        game_.clip(layer).gotoAndStop(7);
    for (std::string_view layer : {salon::kEyebrowPath, salon::kLeftLensPath, salon::kRightLensPath})
        game_.clip(layer).gotoAndStop(1);

    game_.clip(salon::kBackdropPath).gotoAndStop(kBackdropFrame);

    game_.entryIris();
    s.glowval = 0;

    // Only the first zone is moved away; wronghit01() repeats the move and keeps it hidden while
    // it shows the others.
    game_.clip(scene::kZones[0]).setX(scene::kZoneAwayX);
    for (const char* z : scene::kZones) game_.clip(z).setVisible(false);

    game_.clip(scene::kCaption).gotoAndStop(scene::kCaptionFrame);

    // Only the working tints restart here. The hair layers are not touched, so entry itself does
    // not clear colour already on them.
    myColor1_ = engine::ColorTransform{};
    myColor2_ = engine::ColorTransform{};

    for (const scene::Swatch& sw : scene::kSwatches) game_.clip(sw.name).setClickable(true);

    auto rollsound = [this](const PointerEvent& e) { game_.sound().rollsound(&e); };
    game_.onClip(scene::kReset, EventKind::RollOver, "rollsound", rollsound);
    game_.onClip(scene::kNext, EventKind::RollOver, "rollsound", rollsound);
    links_.registerMoreGames();

    // These names are the keys removeHandlers() uses to unregister, so a name changed here must
    // change there too.
    game_.onStage(EventKind::Down, "mousedown1", [this](const PointerEvent& e) { mousedown1(e); });
    game_.onStage(EventKind::Up, "mouseup1", [this](const PointerEvent& e) { mouseup1(e); });
    game_.onStage(EventKind::Move, "mousemove1", [this](const PointerEvent& e) { mousemove1(e); });
    game_.onStage(EventKind::Over, "overFun3", [this](const PointerEvent& e) { overFun3(e); });
}

// Reports the scale, backdrop frame and visibility changes that enter() makes, and must be kept in
// step with it. In each row 0 stands for no scale or frame change and -1 for visibility left
// alone. The frames set on the face and make-up layers are not listed.
std::vector<shell::EntryChange> ColourStation::entryChanges() const {
    std::vector<shell::EntryChange> changes{{salon::kModelPath, scene::kModelScale, 0, -1},
                                            {salon::kBackdropPath, 0, kBackdropFrame, -1}};
    for (std::string_view layer : kShownLayers) changes.push_back({layer, 0, 0, 1});
    for (std::string_view layer : kHiddenLayers) changes.push_back({layer, 0, 0, 0});
    return changes;
}

// ---------------------------------------------------------------------------------------------
// Palette and hair under the pointer
// ---------------------------------------------------------------------------------------------

void ColourStation::overFun3(const PointerEvent& e) {
    // The names are written out by index, so a ninth pot would need adding here, while the loops
    // over kSwatches would pick it up by themselves.
    game_.applyHoverRule(
        e, {scene::kSwatches[0].name, scene::kSwatches[1].name, scene::kSwatches[2].name, scene::kSwatches[3].name,
            scene::kSwatches[4].name, scene::kSwatches[5].name, scene::kSwatches[6].name, scene::kSwatches[7].name});
}

// The first section, 1 to 10, whose drawn shape holds the pointer; no highlight in this station.
void ColourStation::mousemove1(const PointerEvent& e) {
    // Where sections overlap, the earlier one in kSections wins because the search stops at the
    // first hit.
    for (const hair::Section& section : hair::kSections) {
        if (game_.clip(section.path).hitTestPoint(e.stagePoint)) {
            game_.state().glowval = section.index;
            return;
        }
    }
    removefilters01();
}

void ColourStation::removefilters01() { game_.state().glowval = 0; }

void ColourStation::wronghit01() {
    engine::Clip& away = game_.clip(scene::kZones[0]);
    away.setVisible(false);
    away.setX(scene::kZoneAwayX);
    for (size_t i = 1; i < scene::kZones.size(); ++i) game_.clip(scene::kZones[i]).setVisible(true);
}

// ---------------------------------------------------------------------------------------------
// Pointer down: R1..R8 pick independently, R9 only when R8 did not, R10..R12 independently.
// ---------------------------------------------------------------------------------------------

void ColourStation::mousedown1(const PointerEvent& e) {
    // A copy: the back and next controls change the scene, which frees the target clip.
    const std::string target = e.targetName();
    bool lastPicked = false;
    // Each call overwrites the result, so only the last pot's outcome survives. If the brush
    // touches two pots, both are picked in turn and the later colour stays.
    for (size_t i = 0; i < scene::kSwatches.size(); ++i) lastPicked = pickIfChosen(int(i), target);
    // After a pick of any pot but the last, this still runs against the brush just loaded.
    if (!lastPicked) putBackIfOnZone();
    pointToTheWaterIfOnAControl(e.stagePoint);
    if (target == scene::kReset) reset();
    if (target == scene::kBack && game_.exitOpen()) back();
    if (target == scene::kNext && game_.exitOpen()) next();
}

bool ColourStation::pickIfChosen(int swatchIndex, const std::string& target) {
    const scene::Swatch& sw = scene::kSwatches[size_t(swatchIndex)];
    // The name catches a press directly on the pot; the overlap catches one where the hot spot
    // lies on the pot, whatever clip was the target.
    if (target != sw.name && !brushOverlaps(sw.name)) return false;
    wronghit01();
    game_.state().colorvalue = sw.colour;
    game_.clip(sw.name).gotoAndStop(scene::kSwatchInUse);
    // The frame and colorvalue must be set as a pair: colorvalcheck() works out a recipe only when
    // both name the same colour.
    game_.take(brush(), scene::brushFrameOf(sw.colour), true);
    return true;
}

void ColourStation::putBackIfOnZone() {
    if (brush().currentFrame() == scene::kBrushEmpty) return;
    bool onZone = false;
    for (const char* z : scene::kZones) onZone = onZone || brushOverlaps(z);
    if (!onZone) return;
    game_.sound().rollsound();
    game_.state().glowval = 0;
    for (const char* z : scene::kZones) game_.clip(z).setVisible(false);
    for (const scene::Swatch& sw : scene::kSwatches) game_.clip(sw.name).gotoAndStop(scene::kSwatchIdle);
    // colorvalue stays: the brush's empty frame alone says nothing is held.
    game_.park(brush(), scene::kBrushEmpty, true);
}

// Uses the controls' bounds instead of the event target, since the brush may be the clip that was
// hit. A brush just put back is already empty and gives no cue.
void ColourStation::pointToTheWaterIfOnAControl(engine::Point p) {
    if (brush().currentFrame() == scene::kBrushEmpty) return;
    bool onControl = false;
    for (const char* control : {scene::kReset, scene::kBack, scene::kNext})
        onControl = onControl || game_.clip(control).stageBounds().contains(p);
    if (!onControl) return;
    const engine::Rect& jar = scene::kZoneAreas[size_t(scene::kWaterJar)];
    // The cue points at the jar's x and half its height: y 100 and h 40 give 120.
    refusal_.show({scene::kZones[size_t(scene::kWaterJar)]}, {jar.x, jar.y + jar.h / 2}, 0, 6);
}

void ColourStation::reset() {
    game_.sound().rollsound();
    for (const char* z : scene::kZones) game_.clip(z).setVisible(false);
    game_.state().colorvalue = 0;
    game_.state().glowval = 0;
    game_.park(brush(), scene::kBrushEmpty, true);
    clearHairColour();
}

// Leaving backwards always takes the colour off the hair.
void ColourStation::back() {
    reset();
    removeHandlers();
    game_.gotoScene("level2");
}

// Leaving forwards keeps the colour on the client for the later scenes.
void ColourStation::next() {
    game_.sound().rollsound();
    // Unlike back(), this path does not park the brush through reset(), so the cursor is turned on
    // directly.
    game_.stage().setCursorVisible(true);
    game_.state().glowval = 0;
    removeHandlers();
    game_.gotoScene("level4");
}

void ColourStation::removeHandlers() {
    game_.offStage(EventKind::Down, "mousedown1");
    game_.offStage(EventKind::Up, "mouseup1");
    game_.offStage(EventKind::Move, "mousemove1");
    game_.offStage(EventKind::Over, "overFun3");
}

// ---------------------------------------------------------------------------------------------
// Colouring
// ---------------------------------------------------------------------------------------------

void ColourStation::mouseup1(const PointerEvent&) {
    // At most one pass acts: glowval 4 colours section 4 only, and glowval 0 matches no section,
    // so a release off the hair does nothing.
    for (int n = 1; n <= hair::kSectionCount; ++n)
        if (game_.state().glowval == n && brush().currentFrame() != scene::kBrushEmpty) colourSection(n);
}

void ColourStation::colourSection(int section) {
    // Must come first, as it refreshes the filter and tints applied below.
    colorvalcheck();
    engine::Clip& layer = hairLayer(section);
    const int colour = game_.state().colorvalue;
    // A matrix colour needs identity transforms, or a tint from an earlier stroke would stay on
    // the layer beneath the new filter.
    if (!recipes::isTint(colour)) {
        resetcolors();
        layer.setColorTransform(myColor1_);
        layer.setColorTransform(myColor2_);
        layer.setFilters(filterBW_);
    }
    // A tint is the reverse case: the filter list is emptied so an earlier matrix colour does not
    // mix with it.
    if (colour == 7) {
        layer.setFilters({});
        layer.setColorTransform(myColor1_);
    }
    if (colour == 8) {
        layer.setFilters({});
        layer.setColorTransform(myColor2_);
    }
}

void ColourStation::colorvalcheck() {
    game_.sound().rollsound();
    const int frame = brush().currentFrame();
    for (int k = 1; k <= scene::kColourCount; ++k) {
        // If colorvalue and the frame disagree, no recipe is worked out and the members keep their
        // previous values.
        if (game_.state().colorvalue == k && frame == scene::brushFrameOf(k)) {
            resetcolors();
            coloroption(k);
        }
    }
}

void ColourStation::resetcolors() {
    myColor1_ = engine::ColorTransform{};
    myColor2_ = engine::ColorTransform{};
}

void ColourStation::coloroption(int k) {
    // Colours 1 to 6 use settings slots 0 to 5, while 7 and 8 return before the array is reached.
    // A new colour 9 falling through would index slot 8 of six, so raising kColourCount needs a
    // larger array or another branch.
    if (k < 1 || k > scene::kColourCount) return;
    if (k == 7) {
        recipes::writeTint(recipes::tintRecipe(7), myColor1_);
        return;
    }
    if (k == 8) {
        recipes::writeTint(recipes::tintRecipe(8), myColor2_);
        return;
    }
    // A fresh settings object each time; the matrix is worked out again on every stroke.
    recipes::AdjustSettings& settings = settings_[size_t(k - 1)];
    settings = recipes::adjustRecipe(k);
    matrix_ = engine::adjustColor(settings.brightness, settings.contrast, settings.saturation, settings.hue);
    colorMatrix_ = engine::ColorMatrixFilter{matrix_};
    filterBW_ = engine::FilterList{colorMatrix_};
}

void ColourStation::clearHairColour() {
    for (int n = 1; n <= hair::kSectionCount; ++n) hairLayer(n).setFilters({});
    // The tints must be identity before the loops below copy them to the layers, otherwise
    // clearing would paint the last tint on every section.
    resetcolors();
    for (int n = 1; n <= hair::kSectionCount; ++n) hairLayer(n).setColorTransform(myColor1_);
    for (int n = 1; n <= hair::kSectionCount; ++n) hairLayer(n).setColorTransform(myColor2_);
}

}  // namespace stations
