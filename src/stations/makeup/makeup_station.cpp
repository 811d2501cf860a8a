#include "stations/makeup/makeup_station.h"

#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "model/salon_layout.h"

namespace stations {

using engine::EventKind;
using engine::PointerEvent;
using model::makeup::Kind;
using model::makeup::kKinds;
namespace salon = model::salon;

namespace {
constexpr const char* kHandler = "mouseclick3";
constexpr int kBackdropFrame = 3;
// Layers of the client the station shows on entry.
constexpr std::string_view kShownLayers[] = {salon::kHandsPath, salon::kDressPath, salon::kGlovesPath};
}  // namespace

MakeupStation::MakeupStation(shell::SalonGame& game) : game_(game) {
    game_.library().get(model::makeup::kSlideInSymbol).script(2, [this](engine::Clip& carrier) {
        panelSlideIn(carrier);
    });
}

void MakeupStation::enter() {
    makeupTween_.forget();
    game_.playIntroClip();
    game_.advertShowAndLoad();
    game_.clip(salon::kCapePath).setVisible(false);
    engine::Clip& model = game_.clip(salon::kModelPath);
    model.setScale(model::makeup::kModelScale);
    model.setY(model::makeup::kModelY);
    model.setX(model::makeup::kModelX);
    for (std::string_view layer : kShownLayers) game_.clip(layer).setVisible(true);
    game_.clip(salon::kFacePath).gotoAndStop(1);
    game_.entryIris();
    game_.clip(salon::kHandThingsPath).setVisible(false);
    game_.clip(salon::kBackdropPath).gotoAndStop(kBackdropFrame);
    if (game_.state().bool2) {
        game_.state().bool2 = false;
        putOnStartingLook();
    }
    game_.onStage(EventKind::Click, kHandler, [this](const PointerEvent& e) { mouseclick3(e); });
}

std::vector<shell::EntryChange> MakeupStation::entryChanges() const {
    std::vector<shell::EntryChange> changes{{salon::kCapePath, 0, 0, 0},
                                            {salon::kModelPath, model::makeup::kModelScale, 0, -1},
                                            {salon::kHandThingsPath, 0, 0, 0},
                                            {salon::kBackdropPath, 0, kBackdropFrame, -1}};
    for (std::string_view layer : kShownLayers) changes.push_back({layer, 0, 0, 1});
    return changes;
}

void MakeupStation::putOnStartingLook() {
    game_.clip(salon::kDressPath).gotoAndStop(3);
    for (std::string_view layer : {salon::kCapPath, salon::kShoePath, salon::kGlovesPath, salon::kHandThingsPath})
        game_.clip(layer).gotoAndStop(7);
    for (std::string_view layer : {salon::kBlushPath, salon::kEyeshadowPath, salon::kLipsPath})
        game_.clip(layer).gotoAndStop(7);
    for (std::string_view layer : {salon::kEyebrowPath, salon::kLeftLensPath, salon::kRightLensPath})
        game_.clip(layer).gotoAndStop(1);
}

// Once per entry, one tick after the scene is shown: the panel comes down from above to where
// it is laid out.
void MakeupStation::panelSlideIn(engine::Clip& carrier) {
    carrier.stop();
    makeupTween_.start(game_.stage(), game_.clip(model::makeup::kPanel));
}

// Every rule tests a distinct name, so at most one of them acts on a click.
void MakeupStation::mouseclick3(const PointerEvent& e) {
    const std::string target = e.targetName();  // a copy: leaving the scene destroys the target
    for (const Kind& kind : kKinds) {
        if (target == kind.tab) {
            game_.sound().rollsound1();
            showPage(kind);
        }
        for (int choice = 1; choice <= model::makeup::kChoices; ++choice) {
            if (target == model::makeup::choiceName(kind, choice)) {
                game_.sound().rollsound();
                choose(kind, choice, true);
            }
        }
        if (target == model::makeup::clearName(kind)) {
            game_.sound().rollsound();
            choose(kind, kind.clearFrame, false);
        }
    }
    if (target == model::makeup::kNext && game_.exitOpen()) leave("level5");
    if (target == model::makeup::kBack && game_.exitOpen()) leave("level3");
}

void MakeupStation::showPage(const Kind& kind) { game_.clip(model::makeup::kPanel).gotoAndStop(kind.page); }

// A choice fades the eyebrows in (eyebrows only) and plays its kind's effect clip before the
// layer takes its new look; Clear only sets the look.
void MakeupStation::choose(const Kind& kind, int frame, bool withEffect) {
    if (withEffect && kind.browFade) fadeInEyebrows();
    if (withEffect && !kind.effect.empty()) game_.clip(kind.effect).gotoAndPlay(2);
    game_.clip(kind.layer1).gotoAndStop(frame);
    if (!kind.layer2.empty()) game_.clip(kind.layer2).gotoAndStop(frame);
}

// A new fade takes the place of a running one, so the eyebrows always end fully opaque.
void MakeupStation::fadeInEyebrows() {
    engine::Clip& brows = game_.clip(salon::kEyebrowPath);
    if (browTween_) browTween_->cancel();
    brows.setAlpha(model::makeup::kBrowFadeFrom);
    browTween_ = game_.stage().tweens().tween(brows, engine::TweenProp::Alpha, model::makeup::kBrowFadeFrom, 1.0,
                                              model::makeup::kBrowFadeSeconds);
}

void MakeupStation::leave(std::string_view scene) {
    game_.sound().rollsound1();
    game_.offStage(EventKind::Click, kHandler);
    game_.gotoScene(scene);
}

}  // namespace stations
