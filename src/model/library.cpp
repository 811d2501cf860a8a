#include "model/library.h"

#include "engine/symbol.h"
#include "model/colour_scene.h"
#include "model/dress_scene.h"
#include "model/language_picker.h"
#include "model/style_scene.h"
#include "model/wash_scene.h"

namespace model {

namespace {

// A held tool hangs under the finger over everything of its scene, the cover and the sound
// toggles included, so it is laid out after them. Each waits parked, off the stage to the right.
void placeHeldTools(engine::Symbol& root) {
    root.child("dragClip", wash::kProxy, engine::at(wash::kProxyParkedX, wash::kProxyY), kFrameLevel6, kFrameLevel6);
    root.child(style::kProxy, style::kProxySymbol, engine::at(style::kProxyParkedX, style::kProxyY), kFrameLevel2,
               kFrameLevel2);
    root.child(colour::kBrush, colour::kBrushSymbol, engine::at(colour::kBrushParked.x, colour::kBrushParked.y),
               kFrameLevel3, kFrameLevel3);
    root.child(dress::kProxy, dress::kProxySymbol, engine::at(dress::kProxyRestX, dress::kProxyY), kFrameLevel5,
               kFrameLevel5);
}

}  // namespace

engine::Symbol& defineLibrary(engine::Library& lib, const Texts& texts) {
    UsingTexts words(texts);
    const char* labels[] = {"startPage", "level1", "level6", "level2",   "level3",
                            "level4",    "level5", "final",  "instPage", "lookBook"};
    engine::Symbol& root = lib.define("SalonGame", kFrameLookBook);
    for (int f = 1; f <= kFrameLookBook; ++f) root.label(f, labels[f - 1]);

    defineSalon(lib);
    defineClient(lib);
    // Bottom of every station scene: the salon tree, alive from level1 to final.
    root.child("bgMc", kSalonTree, {}, kFrameLevel1, kFrameFinal);
    placeStationProps(root);

    defineScreens(lib, root);
    defineSteam(lib, root);
    defineWash(lib, root);
    defineStyle(lib, root);
    defineColour(lib, root);
    defineMakeup(lib, root);
    defineDress(lib, root);
    defineFinish(lib, root);
    defineLookBook(lib, root);
    defineOverlays(lib, root);
    defineLanguagePicker(lib, root);
    placeHeldTools(root);
    defineParentsGate(lib);
    return root;
}

}  // namespace model
