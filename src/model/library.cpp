#include "model/library.h"

namespace model {

engine::Symbol& defineLibrary(engine::Library& lib) {
    engine::Symbol& root = lib.define("SalonGame", 9);
    const char* labels[] = {"startPage", "level1", "level6", "level2", "level3", "level4", "level5", "final", "instPage"};
    for (int f = 1; f <= 9; ++f) root.label(f, labels[f - 1]);

    defineSalon(lib);
    defineClient(lib);
    // Bottom of every station scene: the salon tree, alive from level1 to final.
    root.child("bgMc", kSalonTree, {}, kFrameLevel1, kFrameFinal);

    defineScreens(lib, root);
    defineSteam(lib, root);
    defineWash(lib, root);
    defineStyle(lib, root);
    defineColour(lib, root);
    defineMakeup(lib, root);
    defineDress(lib, root);
    defineFinish(lib, root);
    defineOverlays(lib, root);
    defineParentsGate(lib);
    return root;
}

}  // namespace model
