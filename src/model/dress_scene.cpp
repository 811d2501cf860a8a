// The dress-up scene (root frame 7): the wardrobe panel with a frame per open category, the
// drawer cabinet with the five category buttons, reset, back and finish, the carrier of the
// panel's slide-in, and the proxy that carries an item to the client.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "model/buttons.h"
#include "model/dress_scene.h"
#include "model/library.h"
#include "model/words.h"

namespace model {

namespace {

using engine::ArtItem;
using engine::placed;
using engine::svg;
using namespace model::dress;

constexpr const char* kArt = "dress.svg";

// How big each item's picture is (measured from client.svg and salon.svg). Every item is drawn
// centred on its layer's anchor, the origin of its picture, so the picture is centred in its
// cell and under the finger; the size decides how much it is scaled to fill its cell.
struct ItemSize {
    double w, h;
};
constexpr ItemSize kItemSizes[5][kItems] = {
    {{228, 220}, {184, 203}, {196, 208}, {200, 209}, {231, 255}, {214, 215}},
    {{143, 68}, {70, 62}, {304, 97}, {192, 67}, {93, 150}, {205, 156}},
    {{102, 29}, {113, 34}, {103, 68}, {100, 26}, {102, 29}, {106, 75}},
    {{76, 76}, {66, 96}, {64, 138}, {80, 109}, {73, 139}, {72, 199}},
    {{91, 70}, {91, 126}, {91, 71}, {91, 73}, {91, 70}, {91, 70}},  // the cells' side-by-side pairs
};
// The pictures in the cells: the items themselves, but for the gloves, whose pair stands a whole
// child apart on her hands, the pair side by side (client.svg gloves_cell_*).
constexpr const char* kCellArtStems[5] = {"dress_", "cap_", "shoe_", "handthing_", "gloves_cell_"};
// A carried item is shown at the size it has on the client in this scene.
constexpr double kCarryScale[5] = {kModelScale, kModelScale, kModelScale, 1.0, kModelScale};
// In its cell each picture is scaled to fill the cell, but small ones no more than this.
constexpr double kCellBox = 70, kMaxCellScale = 0.6;

// Panel layout (panel units): two columns, three rows, the close button in the title band.
constexpr double kCellX[2] = {-52, 52};
constexpr double kCellY[3] = {-75, 15, 105};
// The title band runs from x -102 to 102, y -177 to -125; the title starts a little in from its
// left end and ends clear of the close button (its hover look reaches x 42): "Hand things",
// the longest, ends near x 32.
constexpr double kCloseX = 78, kCloseY = -151;
constexpr double kTitleSize = 18, kTitleX = -90, kTitleY = lineTopCentredOn(kCloseY, kTitleSize);

// The cabinet's column of category buttons, right of the panel; the bottom row of buttons.
constexpr double kCategoryX = 745, kCategoryY0 = 132, kCategoryStep = 80;
constexpr double kBackX = 60, kResetX = 600, kFinishX = 740, kNavY = 548;

int indexOf(const Category& c) { return static_cast<int>(&c - kCategories.data()); }

ArtItem itemPicture(const Category& c, int item, double scale, double dy = 0) {
    return placed(svg(std::string(c.artFile), itemArtId(c, item)), 0, dy, scale);
}

ArtItem cellPicture(const Category& c, int item, double scale, double dy = 0) {
    return placed(svg(std::string(c.artFile), kCellArtStems[indexOf(c)] + std::to_string(item)), 0, dy, scale);
}

double cellScale(const Category& c, int item) {
    const ItemSize& size = kItemSizes[indexOf(c)][item - 1];
    return std::min({kCellBox / size.w, kCellBox / size.h, kMaxCellScale});
}

void defineItemButton(engine::Library& lib, const Category& c, int item) {
    engine::Symbol& b = lib.define("WardrobeItem_" + itemName(c, item), 3).button();
    const char* looks[3] = {"dr_cell_up", "dr_cell_over", "dr_cell_down"};
    double s = cellScale(c, item);
    for (int f = 1; f <= 3; ++f) {
        b.art(f, svg(kArt, looks[f - 1]));
        b.art(f, f == 3 ? cellPicture(c, item, s * 0.93, 2) : cellPicture(c, item, s));
    }
}

void defineCategoryButton(engine::Library& lib, const Category& c) {
    const char* icons[5] = {"dr_icon_dress", "dr_icon_cap", "dr_icon_shoe", "dr_icon_handthing", "dr_icon_gloves"};
    defineIconButton(lib, std::string(c.buttonSymbol),
                     {svg(kArt, "dr_cat_up"), svg(kArt, "dr_cat_over"), svg(kArt, "dr_cat_down")},
                     svg(kArt, icons[indexOf(c)]), 1.3, 1.2);
}

void defineCloseButton(engine::Library& lib) {
    engine::Symbol& b = lib.define("WardrobeCloseButton", 3).button();
    b.art(1, svg(kArt, "dr_closedisc_up"))
        .art(2, svg(kArt, "dr_closedisc_over"))
        .art(3, svg(kArt, "dr_closedisc_down"));
    b.art(1, svg(kArt, "dr_close_icon")).art(2, svg(kArt, "dr_close_icon"));
    b.art(3, placed(svg(kArt, "dr_close_icon"), 0, 2, 0.9));
}

engine::ArtItem title(std::string_view id) {
    return engine::text(engine::TextArt{.text = text(id),
                                        .x = kTitleX,
                                        .y = kTitleY,
                                        .width = 122,  // up to the close button, outline and all
                                        .size = kTitleSize,
                                        .color = 0xFFFFFF,
                                        .align = engine::TextAlign::Left,
                                        .outline = 0x1F6A9E,
                                        .outlineWidth = 4,
                                        .maxLines = 1});
}

void definePanel(engine::Library& lib) {
    defineCloseButton(lib);
    engine::Symbol& panel = lib.define(kPanelSymbol, 1 + static_cast<int>(kCategories.size())).stopAt(1);
    panel.art(kClosedFrame, svg(kArt, "dr_panel"));
    panel.art(kClosedFrame, svg(kArt, "dr_panel_closed"));
    panel.art(kClosedFrame, engine::text(engine::TextArt{.text = text("dress.tap_drawer"),
                                                         .x = -92,
                                                         .y = lineTopCentredOn(kCloseY, 22),
                                                         .width = 184,
                                                         .size = 22,
                                                         .color = 0xFFFFFF,
                                                         .outline = 0x1F6A9E,
                                                         .outlineWidth = 4,
                                                         .maxLines = 1}));
    for (const Category& c : kCategories) {
        int f = c.panelFrame;
        panel.art(f, svg(kArt, "dr_tongue_" + std::to_string(f - 1)));
        panel.art(f, svg(kArt, "dr_panel"));
        panel.art(f, title(c.title));
        for (int k = 1; k <= kItems; ++k) {
            defineItemButton(lib, c, k);
            panel.child(itemName(c, k), "WardrobeItem_" + itemName(c, k),
                        engine::at(kCellX[(k - 1) % 2], kCellY[(k - 1) / 2]), f, f);
        }
    }
    panel.child(kClose, "WardrobeCloseButton", engine::at(kCloseX, kCloseY), 2, 0);
}

// The proxy: one frame per item, each the item's picture centred on the proxy's origin (the
// pointer while carried). It rests on frame 7, the first cap, out of view. Frame 1 is also the
// first dress; the station attaches the proxy before it puts it on an item's frame, so arriving
// on frame 1 unattached happens only when the scene creates the proxy.
void defineProxy(engine::Library& lib) {
    engine::Symbol& proxy = lib.define(kProxySymbol, kProxyFrames);
    for (const Category& c : kCategories)
        for (int k = 1; k <= kItems; ++k) proxy.art(c.proxyBase + k - 1, itemPicture(c, k, kCarryScale[indexOf(c)]));
    proxy.script(1, [](engine::Clip& self) {
        if (!self.stage().isAttached(self)) self.gotoAndStop(kProxyRestFrame);
    });
    for (int f = 2; f <= kProxyFrames; ++f) proxy.stopAt(f);
}

// The drag hint, in stage units: after a pause that lets a sliding drawer arrive, the finger
// presses on the drawer's first cell, carries a dress along a low arc to the client's middle,
// lets it go and fades, then starts again. It passes the pointer through, so it never keeps a
// press from the items under it.
void defineDragHint(engine::Library& lib) {
    constexpr engine::Point from{kPanelX + kCellX[0], kPanelY + kCellY[0]}, to{kModelX + 5, kModelY + 50};
    constexpr int kWait = 18, kPress = kWait + 8, kArrive = kWait + 44, kLetGo = kWait + 56, kEnd = kDragHintFrames;
    // Where the finger is on frame f, eased in and out along the arc.
    auto along = [=](int f) {
        double t = std::clamp((f - kPress) / double(kArrive - kPress), 0.0, 1.0);
        t = t * t * (3 - 2 * t);
        return engine::Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t - 40 * std::sin(M_PI * t)};
    };
    auto fade = [=](int f) {
        if (f < kPress) return std::max(0.0, (f - kWait) / double(kPress - kWait));
        if (f > kLetGo) return std::max(0.0, 1 - (f - kLetGo) / double(kEnd - kLetGo));
        return 1.0;
    };
    engine::Symbol& hint = lib.define(kDragHintSymbol, kDragHintFrames).passesPointer();
    for (int dot = 1; dot <= 3; ++dot) {  // the trail, a few frames behind the finger
        hint.art(kPress, kLetGo, [=](int f) {
            engine::Point p = along(f - 5 * dot);
            double a = f - 5 * dot > kPress ? 0.9 - 0.2 * dot : 0;
            return placed(svg(kArt, "dr_hint_dot"), p.x, p.y, 1 - 0.15 * dot, 0, a);
        });
    }
    hint.art(1, kDragHintFrames, [=](int f) {  // the dress under the finger, left behind at the end
        engine::Point p = along(f);
        double a = f < kArrive ? fade(f) : std::max(0.0, 1 - (f - kArrive) / double(kLetGo - kArrive));
        return placed(svg(kArt, "dr_icon_dress"), p.x, p.y, 1.3, 0, a);
    });
    hint.art(1, kDragHintFrames, [=](int f) {  // the hand; it presses down as it takes the dress
        engine::Point p = along(f);
        double press = f <= kPress ? 1.15 - 0.15 * std::max(0, f - kWait) / (kPress - kWait) : 1.0;
        return placed(svg(kArt, "dr_hint_hand"), p.x + 4, p.y + 4, press, 0, fade(f));
    });
}

}  // namespace

void defineDress(engine::Library& lib, engine::Symbol& root) {
    for (const Category& c : kCategories) defineCategoryButton(lib, c);
    definePanel(lib);
    defineProxy(lib);
    defineDragHint(lib);
    lib.define("WardrobeCabinet", 1).art(1, svg(kArt, "dr_cabinet"));
    // The carrier of the slide-in: it reaches frame 2 one tick after the scene is shown and
    // stops there; the station's script on that frame slides the panel in.
    lib.define(kSlideInSymbol, 2).stopAt(2);

    const int f = kFrameLevel5;
    root.child(kSlideIn, kSlideInSymbol, engine::at(0, 0), f, f);
    root.child("", "WardrobeCabinet", engine::at(kCategoryX, kCategoryY0 + 2 * kCategoryStep), f, f);
    root.child(kPanel, kPanelSymbol, engine::at(kPanelX, kPanelY), f, f);
    for (const Category& c : kCategories)
        root.child(std::string(c.button), std::string(c.buttonSymbol),
                   engine::at(kCategoryX, kCategoryY0 + kCategoryStep * (c.panelFrame - 2)), f, f);
    root.child(kBack, kBackSymbol, engine::at(kBackX, kNavY), f, f);
    root.child(kReset, kResetSymbol, engine::at(kResetX, kNavY), f, f);
    root.child(kFinish, kFinishSymbol, engine::at(kFinishX, kNavY), f, f);
    root.child(kDragHint, kDragHintSymbol, engine::at(0, 0), f, f);
}

}  // namespace model
