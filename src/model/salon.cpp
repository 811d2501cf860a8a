// The salon tree (bgMc): the backdrop, the chair, the steam and wash stations' props, the client
// and the hand-held things beside her.
#include <string>

#include "engine/art.h"
#include "engine/clip.h"
#include "model/client_layout.h"
#include "model/hand_things.h"
#include "model/library.h"
#include "model/salon_layout.h"

namespace model {

namespace {

using engine::at;
using engine::svg;

constexpr const char* kArt = "salon.svg";

// The backdrop: 1 the salon, 2 the dress-up and finish stage, 3 the make-up vanity. The stage and
// the vanity also hide the salon furniture, which stays in the tree: the cover above the
// furniture follows the backdrop's frame.
void defineBackdrop(engine::Library& lib) {
    engine::Symbol& cover = lib.define("SalonCover", salon::kBackdropFrames);
    for (int f = 2; f <= salon::kBackdropFrames; ++f) cover.art(f, svg(kArt, "backdrop_" + std::to_string(f)));
    cover.stopAt(1);

    engine::Symbol& backdrop = lib.define("SalonBackdrop", salon::kBackdropFrames);
    for (int f = 1; f <= salon::kBackdropFrames; ++f) {
        backdrop.art(f, svg(kArt, "backdrop_" + std::to_string(f)));
        backdrop.script(f, [f](engine::Clip& self) {
            engine::Clip* tree = self.parent();
            if (engine::Clip* c = tree ? tree->child(salon::kCoverInstance) : nullptr) c->gotoAndStop(f);
        });
    }
    backdrop.stopAt(1);
}

// What the client holds: frames 1..6 the six things, 7 nothing. Each picture is centred; the
// offsets put its grip on the symbol's origin, which stands in the client's hand. Holding
// nothing, the layer keeps the place of the six, drawn hidden, as its box for the drop rules.
void defineHandThings(engine::Library& lib) {
    engine::Symbol& s = lib.define("HandThings", client::kNone);
    engine::Symbol& area = lib.define("HandThingsArea", 1);
    for (int k = 1; k <= client::kChoices; ++k) {
        const salon::Offset& o = salon::kHandThingCentre[k - 1];
        engine::ArtItem thing = engine::placed(svg(kArt, "handthing_" + std::to_string(k)), o.x, o.y);
        s.art(k, thing);
        area.art(1, thing);
    }
    engine::Placement hidden;
    hidden.visible = false;
    s.child("", area.name(), hidden, client::kNone, client::kNone);
    s.stopAt(1);
}

}  // namespace

void defineSalon(engine::Library& lib) {
    defineBackdrop(lib);
    defineHandThings(lib);
    lib.define("SalonChair", 1).art(1, svg(kArt, "chair"));

    engine::Symbol& tree = lib.define(kSalonTree, 1);
    tree.child("bgMc1", "SalonBackdrop");
    tree.child("chairMc", "SalonChair", at(salon::kChair.x, salon::kChair.y));
    tree.child("steamMc", kSteamer, at(salon::kSteamer.x, salon::kSteamer.y));
    for (int i = 1; i <= 4; ++i) {
        const engine::Point& p = salon::kWashTools[i - 1];
        tree.child("toolMc" + std::to_string(i), std::string(kWashTool) + std::to_string(i), at(p.x, p.y));
    }
    // The towel waits at the left, where the client's long hair does not hide it.
    tree.child("towelMc", kTowel, at(salon::kTowel.x, salon::kTowel.y));
    tree.child(salon::kCoverInstance, "SalonCover");
    tree.child("modelMc", kClientModel, at(salon::kModel.x, salon::kModel.y, salon::kModelScale));
    tree.child("handthingsMc", "HandThings", at(salon::kHandThings.x, salon::kHandThings.y));
    // A new client holds nothing.
    tree.script(1, [](engine::Clip& self) {
        if (engine::Clip* things = self.child("handthingsMc")) things->gotoAndStop(client::kNone);
    });
}

void placeStationProps(engine::Symbol& root) {
    for (int scene = kFrameLevel1; scene <= kFrameFinal; ++scene) {
        root.script(scene, [scene](engine::Clip& self) {
            engine::Clip* tree = self.child("bgMc");
            if (!tree) return;
            for (const salon::StationProp& prop : salon::kStationProps)
                if (engine::Clip* c = tree->child(prop.instance))
                    c->setX(prop.scene == scene ? prop.at.x : prop.at.x + salon::kPropAway);
        });
    }
}

}  // namespace model
