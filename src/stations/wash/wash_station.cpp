#include "stations/wash/wash_station.h"

#include <string>

#include "engine/stage.h"
#include "model/library.h"
#include "model/station_widgets.h"
#include "model/wash_scene.h"

namespace stations {

namespace {

using engine::Clip;
using engine::EventKind;
using engine::PointerEvent;
namespace wash = model::wash;
namespace widgets = model::widgets;

constexpr const char* kProxyPath = "dragClip";
constexpr const char* kHotSpotPath = "dragClip.hitMc";
constexpr const char* kHairPath = "bgMc.modelMc.hairMc.";
constexpr const char* kHeadPath = "bgMc.modelMc.headMc";
constexpr const char* kDropZonePath = "bgMc.modelMc.hitMc";
constexpr const char* kTool1 = "bgMc.toolMc1";
constexpr const char* kTool2 = "bgMc.toolMc2";
constexpr const char* kTool3 = "bgMc.toolMc3";
constexpr const char* kTool4 = "bgMc.toolMc4";

// Tool button looks.
constexpr int kIdle = 1, kInUse = 3;
// Hint frames of this station.
constexpr int kHintNone = 1, kHintTool1 = 2, kHintWork = 3, kHintTool2 = 4, kHintTool3 = 5, kHintExit = 6,
              kHintDropDuck = 7, kHintTool4 = 8;
// Caption frames of this station.
constexpr int kCaptionShower = 1, kCaptionShampoo = 2, kCaptionDry = 3, kCaptionTears = 4, kCaptionDone = 5;

// waterCount: 0 before the wetting, 10 once the hair is wet (the next shower is the rinse).
constexpr int kDry = 0, kWet = 10, kLayersToWet = 3;

std::string hair(const std::string& layer) { return kHairPath + layer; }

}  // namespace

WashStation::WashStation(shell::SalonGame& game) : game_(game) { wireFrameScripts(); }

// Each step ends from a clip's frame script, inside the handler whose advance reached it.
void WashStation::wireFrameScripts() {
    engine::Library& lib = game_.library();
    for (int n = 1; n <= 3; ++n)
        lib.get(std::string(wash::kWetLayer) + std::to_string(n)).script(wash::kWetPeak, [this](Clip&) { stepone1(); });
    lib.get(widgets::kFillShampoo).script(widgets::kShampooEnd, [this](Clip&) { stepone2(); });
    lib.get(widgets::kFillRinse).script(widgets::kRinseEnd, [this](Clip&) { stepone3(); });
    lib.get(widgets::kFillDry).script(widgets::kDryEnd, [this](Clip&) { stepone4(); });
    lib.get(wash::kDuckFx).script(wash::kDuckFxEnd, [this](Clip&) { stepone5(); });

    // The proxy's frames start and stop the tools' sound loops.
    engine::Symbol& proxy = lib.get(wash::kProxy);
    proxy.script(wash::kProxyParked, [this](Clip&) { game_.sound().stopLoops(); });
    proxy.script(wash::kProxyShower, [this](Clip&) { game_.sound().showersound(); });
    proxy.script(wash::kProxyDryer, [this](Clip&) { game_.sound().dryersound(); });
    proxy.script(wash::kProxyRinse, [this](Clip&) { game_.sound().showersound(); });
}

void WashStation::enter() {
    for (int n = 1; n <= 8; ++n) game_.clip(hair("h" + std::to_string(n))).gotoAndStop(wash::kSectionWash);

    game_.clip(kTool1).setClickable(true);
    game_.clip("arrowMc").gotoAndStop(kHintTool1);
    game_.clip(kDropZonePath).setVisible(false);
    game_.clip("txtMc").gotoAndStop(kCaptionShower);

    game_.onStage(EventKind::Down, "downFunc", [this](const PointerEvent& e) { downFunc(e); });
    game_.onStage(EventKind::Up, "upFunc", [this](const PointerEvent& e) { upFunc(e); });
    game_.onStage(EventKind::Over, "overFun", [this](const PointerEvent& e) { overFun(e); });
    game_.onStage(EventKind::Move, "moveFunc", [this](const PointerEvent& e) { moveFunc(e); });
}

void WashStation::removeHandlers() {
    game_.offStage(EventKind::Down, "downFunc");
    game_.offStage(EventKind::Up, "upFunc");
    game_.offStage(EventKind::Over, "overFun");
    game_.offStage(EventKind::Move, "moveFunc");
}

int WashStation::proxyFrame() { return game_.clip(kProxyPath).currentFrame(); }

bool WashStation::hotSpotOver(std::string_view path) {
    engine::Stage& stage = game_.stage();
    Clip* hot = stage.find(kHotSpotPath);
    Clip* other = stage.find(path);
    return hot && other && hot->hitTestObject(*other);
}

// While the bar shows nothing there is no fill, and the advance does nothing.
void WashStation::advanceBarFill() {
    if (Clip* fill = game_.stage().find("barClip.barmc")) fill->nextFrame();
}

void WashStation::takeTool(std::string_view toolPath) {
    Clip& tool = game_.clip(toolPath);
    tool.gotoAndStop(kInUse);
    tool.setClickable(false);
    game_.stage().attach(game_.clip(kProxyPath));
}

void WashStation::parkProxy() { game_.park(game_.clip(kProxyPath), wash::kProxyParked, true); }

// Five independent tests. Only one tool is armed at a time and taking it disarms it.
void WashStation::downFunc(const PointerEvent& e) {
    const std::string& target = e.targetName();
    engine::Stage& stage = game_.stage();

    if (target == "toolMc1" && game_.clip(kTool1).clickable()) {
        takeTool(kTool1);
        stage.setCursorVisible(false);
        game_.clip("arrowMc").gotoAndStop(kHintWork);
        if (game_.state().waterCount == kDry) {
            game_.clip("barClip").gotoAndStop(widgets::kBarWet);
            game_.clip(kProxyPath).gotoAndStop(wash::kProxyShower);
        } else if (game_.state().waterCount == kWet) {
            game_.clip("barClip").gotoAndStop(widgets::kBarRinse);
            game_.clip(kProxyPath).gotoAndStop(wash::kProxyRinse);
        }
    }

    if (target == "toolMc2" && game_.clip(kTool2).clickable()) {
        takeTool(kTool2);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxySpray);
        stage.setCursorVisible(false);
        game_.clip("arrowMc").gotoAndStop(kHintWork);
        game_.clip("barClip").gotoAndStop(widgets::kBarShampoo);
    }

    if (target == "toolMc3" && game_.clip(kTool3).clickable()) {
        takeTool(kTool3);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxyDryer);
        stage.setCursorVisible(false);
        game_.clip("arrowMc").gotoAndStop(kHintWork);
        game_.clip("barClip").gotoAndStop(widgets::kBarDry);
    }

    if (target == "toolMc4" && game_.clip(kTool4).clickable()) {
        takeTool(kTool4);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxyDuck);
        stage.setCursorVisible(false);
        game_.clip("arrowMc").gotoAndStop(kHintDropDuck);
    }

    if (target == "arrowMc" && game_.clip("arrowMc").currentFrame() == kHintExit) {
        game_.sound().rollsound1();
        removeHandlers();
        game_.gotoScene("level2");
    }
}

// Four independent tests: a spray on each lather layer it lands on, then the duck's drop.
void WashStation::upFunc(const PointerEvent&) {
    for (const char* layer : {"b1", "b2", "b3"}) {
        Clip& lather = game_.clip(hair(layer));
        if (lather.currentFrame() < wash::kLatherFull && proxyFrame() == wash::kProxySpray && hotSpotOver(hair(layer))) {
            game_.sound().spraysound();
            lather.nextFrame();
            advanceBarFill();
        }
    }

    if (proxyFrame() == wash::kProxyDuck && hotSpotOver(kDropZonePath)) {
        game_.clip(kHeadPath).gotoAndStop(wash::kHeadDuck);
        parkProxy();
        game_.clip("arrowMc").gotoAndStop(kHintNone);
    }
}

// Nine independent tests: the work counts pointer moves over the hair, not time.
void WashStation::moveFunc(const PointerEvent&) {
    for (const char* layer : {"w1", "w2", "w3"}) {
        Clip& wet = game_.clip(hair(layer));
        if (wet.currentFrame() < wash::kWetPeak && proxyFrame() == wash::kProxyShower && hotSpotOver(hair(layer))) {
            wet.nextFrame();
            advanceBarFill();
        }
    }

    for (const char* layer : {"b1", "b2", "b3"}) {
        Clip& lather = game_.clip(hair(layer));
        if (lather.currentFrame() < wash::kLatherFrames && proxyFrame() == wash::kProxyRinse && hotSpotOver(hair(layer))) {
            lather.nextFrame();
            advanceBarFill();
        }
    }

    // Drying: each test blows its sections before it advances the bar, so the step that ends
    // the drying still leaves every section at rest.
    auto blowAndDry = [this](std::initializer_list<const char*> sections, std::initializer_list<const char*> wetOrder) {
        for (const char* s : sections) game_.clip(hair(s)).gotoAndStop(wash::kSectionBlown);
        advanceBarFill();
        for (const char* w : wetOrder) game_.clip(hair(w)).nextFrame();
    };
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(hair("h4"))) blowAndDry({"h2", "h3", "h4", "h5"}, {"w1", "w2", "w3"});
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(hair("h5"))) blowAndDry({"h6", "h7", "h8", "h9"}, {"w1", "w3", "w2"});
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(hair("h1"))) blowAndDry({"h1"}, {"w1", "w2", "w3"});
}

void WashStation::overFun(const PointerEvent& e) { game_.applyHoverRule(e, {kTool1, kTool2, kTool3, kTool4}); }

void WashStation::stepone1() {
    int& waterCount = game_.state().waterCount;
    waterCount += 1;
    if (waterCount != kLayersToWet) return;
    waterCount = kWet;
    armNextTool(kHintTool2, kTool1, kTool2, kCaptionShampoo);
}

void WashStation::stepone2() { armNextTool(kHintTool1, kTool2, kTool1, kCaptionShower); }

void WashStation::stepone3() { armNextTool(kHintTool3, kTool1, kTool3, kCaptionDry); }

// A step is done and the next tool waits: the hint points at it, the proxy is parked, the bar
// empties, the used tool's button is idle again and the caption names the next step.
void WashStation::armNextTool(int hint, std::string_view doneTool, std::string_view nextTool, int caption) {
    game_.clip("arrowMc").gotoAndStop(hint);
    parkProxy();
    game_.clip("barClip").gotoAndStop(widgets::kBarNone);
    game_.clip(doneTool).gotoAndStop(kIdle);
    game_.clip(nextTool).setClickable(true);
    game_.clip("txtMc").gotoAndStop(caption);
}

void WashStation::stepone4() {
    parkProxy();
    game_.clip("barClip").gotoAndStop(widgets::kBarNone);
    game_.clip(kTool3).gotoAndStop(kIdle);
    game_.clip(kHeadPath).gotoAndStop(wash::kHeadCrying);
    game_.clip(kTool4).setClickable(true);
    game_.clip("txtMc").gotoAndStop(kCaptionTears);
    game_.sound().crysound();
    for (int n = 1; n <= 9; ++n) game_.clip(hair("h" + std::to_string(n))).gotoAndStop(wash::kSectionWash);
    game_.clip("arrowMc").gotoAndStop(kHintTool4);
}

void WashStation::stepone5() {
    Clip& arrow = game_.clip("arrowMc");
    arrow.gotoAndStop(kHintExit);
    arrow.setClickable(true);
    game_.sound().laughsound();
    game_.clip("txtMc").gotoAndStop(kCaptionDone);
    game_.clip(kHeadPath).gotoAndStop(wash::kHeadHappy);
}

}  // namespace stations
