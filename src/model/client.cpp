// The client model (modelMc): body, head, face with its make-up layers, clothes, the salon cape
// and the slots where the stations' own layers (hair, wash head, towel and make-up effects) go.
#include <string>

#include "engine/art.h"
#include "engine/clip.h"
#include "model/client_layout.h"
#include "model/library.h"

namespace model {

namespace {

using engine::at;
using engine::svg;

constexpr const char* kArt = "client.svg";

engine::Placement hidden(engine::Point p) {
    engine::Placement pl = at(p.x, p.y);
    pl.visible = false;
    return pl;
}

engine::Placement atPoint(engine::Point p) { return at(p.x, p.y); }

// Choice k's picture, put back from its centred drawing to its place in the layer.
engine::ArtItem picture(std::string_view artStem, int k) {
    const client::PictureCentre c = client::pictureCentre(artStem, k);
    return engine::placed(svg(kArt, std::string(artStem) + std::to_string(k)), c.x, c.y);
}

// A layer whose frames 1..6 are the choices (and 7 nothing, where it has a none frame). It
// never plays: its frame is the player's choice.
void defineChoiceLayer(engine::Library& lib, const client::ChoiceLayer& layer) {
    engine::Symbol& s = lib.define(std::string(layer.symbol), layer.hasNone ? client::kNone : client::kChoices);
    for (int k = 1; k <= client::kChoices; ++k) s.art(k, picture(layer.artStem, k));
    s.stopAt(1);
    if (!client::isAccessory(layer.instance)) return;
    // Empty, an accessory layer still has a box: the place of its items, drawn hidden, so a
    // drop on the layer finds it whether or not it shows something.
    engine::Symbol& area = lib.define(std::string(layer.symbol) + "Area", 1);
    for (int k = 1; k <= client::kChoices; ++k) area.art(1, picture(layer.artStem, k));
    s.child("", area.name(), hidden({0, 0}), client::kNone, client::kNone);
}

// The twinkle in an eye: at rest on frame 1, a short sparkle from frame 2, clear and stopped at the end.
void defineEyeStar(engine::Library& lib) {
    engine::Symbol& s = lib.define(std::string(client::kEyeStarSymbol), client::kEyeStarFrames);
    const int first = 2, last = client::kEyeStarFrames - 1;
    s.art(first, last, [](int f) {
        double t = double(f - first) / (last - first);
        double bump = t < 0.35 ? t / 0.35 : (1 - t) / 0.65;
        return engine::placed(svg(kArt, "eyestar"), 7, -8, 0.3 + 0.9 * bump, 90 * t, bump);
    });
    s.stopAt(1).stopAt(client::kEyeStarFrames);
}

// An eye lens. Each look holds its own twinkle, so arriving on a look creates it afresh; the
// look's script starts it, which makes the eye sparkle when it is first shown and on every change.
void defineEyeLens(engine::Library& lib) {
    engine::Symbol& s = lib.define(std::string(client::kLensSymbol), client::kChoices);
    for (int k = 1; k <= client::kChoices; ++k) {
        s.art(k, picture(client::kLensArtStem, k));
        s.child("eyestar_mc", std::string(client::kEyeStarSymbol), {}, k, k);
        s.script(k, [](engine::Clip& self) {
            if (engine::Clip* star = self.child("eyestar_mc")) star->gotoAndPlay(2);
        });
    }
    s.stopAt(1);
}

const client::ChoiceLayer& layerNamed(std::string_view instance) {
    for (const auto& layer : client::kChoiceLayers)
        if (layer.instance == instance) return layer;
    return client::kChoiceLayers.front();
}

void addLayer(engine::Symbol& parent, std::string_view instance) {
    const client::ChoiceLayer& layer = layerNamed(instance);
    parent.child(std::string(layer.instance), std::string(layer.symbol), atPoint(layer.anchor));
}

// The face: eye whites, nose and mouth per reaction, the make-up layers and the lenses.
void defineFace(engine::Library& lib) {
    lib.define("ClientLashes", 1).art(1, svg(kArt, "lashes"));
    lib.define("ClientFaceJoy", 1).art(1, svg(kArt, "face_joy"));
    lib.define("ClientFaceWow", 1).art(1, svg(kArt, "face_wow"));

    engine::Symbol& face = lib.define(std::string(client::kFaceSymbol), client::kFaceFrames);
    for (int f = 1; f <= client::kFaceFrames; ++f) face.art(f, svg(kArt, "face_" + std::to_string(f)));
    addLayer(face, "eyeshadowMc");
    face.child("eyelenseMc1", std::string(client::kLensSymbol), atPoint(client::kLeftEye));
    face.child("eyelenseMc2", std::string(client::kLensSymbol), atPoint(client::kRightEye));
    face.child("", "ClientLashes");
    // The style station's reactions close or star the eyes, so they lie over the lenses.
    face.child("", "ClientFaceJoy", {}, 2, 2);
    face.child("", "ClientFaceWow", {}, 4, 4);
    addLayer(face, "eyebrowMc");
    addLayer(face, "blushesMc");
    addLayer(face, "lipsMc");
    face.stopAt(1);
}

// The first look of a new client: nothing to wear but the cape, no make-up. (The layers are
// created on their frame 1, the first choice, so the model puts the empty ones on "none".)
void putOnFirstLook(engine::Clip& model) {
    for (const auto& layer : client::kChoiceLayers) {
        if (!layer.hasNone) continue;
        std::string path = layer.onFace ? "faceMc." + std::string(layer.instance) : std::string(layer.instance);
        if (engine::Clip* c = model.find(path)) c->gotoAndStop(client::kNone);
    }
}

}  // namespace

void defineClient(engine::Library& lib) {
    for (const auto& layer : client::kChoiceLayers) defineChoiceLayer(lib, layer);
    defineEyeStar(lib);
    defineEyeLens(lib);
    defineFace(lib);
    lib.define("ClientBody", 1).art(1, svg(kArt, "body"));
    lib.define("ClientHead", 1).art(1, svg(kArt, "head"));
    lib.define("ClientHands", 1).art(1, svg(kArt, "hands"));
    lib.define("SalonCape", 1).art(1, svg(kArt, "cape"));
    lib.define("ClientDropZone", 1).hitArea(1, client::kDropZone);

    // Back to front. The hands and the drop zone start hidden: the steam and wash scenes show
    // the client in the cape, and the stations that need them show them.
    engine::Symbol& m = lib.define(kClientModel, 1);
    m.child("backhair_mc", kBackHair);
    m.child("", "ClientBody");
    addLayer(m, "shoeMc");
    addLayer(m, "dressMc");
    m.child("clothMc", "SalonCape");
    m.child("handMc", "ClientHands", hidden({0, 0}));
    addLayer(m, "glovesMc");  // over the hands
    m.child("", "ClientHead");
    m.child("faceMc", std::string(client::kFaceSymbol));
    // The wash station's wet, lather and dryer layers lie over the hair the other stations style.
    m.child("hairMC_mc", kStyleHair);
    m.child("hairMc", kWashHair);
    addLayer(m, "capMc");
    m.child("headMc", kWashHead);
    for (int i = 1; i <= 10; ++i) m.child("h" + std::to_string(i), std::string(kTowelFx) + std::to_string(i));
    m.child("eyebrowAnim", "EyebrowAnim");
    m.child("eyeshadowAnim", "EyeshadowAnim");
    m.child("blushesAnim", "BlushesAnim");
    m.child("lipsAnim", "LipsAnim");
    m.child("hitMc", "ClientDropZone", hidden({0, 0}));
    m.script(1, [](engine::Clip& self) { putOnFirstLook(self); });
}

}  // namespace model
