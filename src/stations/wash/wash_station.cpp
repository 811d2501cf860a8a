/*
 * Takes the client through wetting, shampooing, rinsing, drying and the duck, arming one tool per
 * step. A press takes the armed tool and sets the proxy's frame, and that frame decides which
 * tests in the release and move handlers can pass. Those handlers step the layers and the bar fill
 * forward until a clip reaches a scripted frame, whose script calls the stepone method that closes
 * the step. The shared waterCount tells the first shower from the rinse, as both use the first
 * tool. After the duck, the hint becomes the exit arrow to level2.
 */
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

using model::salon::kDropZonePath;
using wash::kHeadPath;
using wash::kHotSpotPath;
using wash::kProxyPath;
using widgets::kBarPath;
using widgets::kCaptionPath;
using widgets::kHintPath;
constexpr std::string_view kTool1 = wash::kToolPaths[0];
constexpr std::string_view kTool2 = wash::kToolPaths[1];
constexpr std::string_view kTool3 = wash::kToolPaths[2];
constexpr std::string_view kTool4 = wash::kToolPaths[3];

// Tool button looks.
constexpr int kIdle = 1, kInUse = 3;
// Hint frames of this station.
constexpr int kHintNone = 1, kHintTool1 = 2, kHintWork = 3, kHintTool2 = 4, kHintTool3 = 5, kHintExit = 6,
              kHintDropDuck = 7, kHintTool4 = 8;
// Caption frames of this station.
constexpr int kCaptionShower = 1, kCaptionShampoo = 2, kCaptionDry = 3, kCaptionTears = 4, kCaptionDone = 5;

// waterCount: 0 before the wetting, 10 once the hair is wet (the next shower is the rinse).
constexpr int kDry = 0, kWet = 10, kLayersToWet = 3;

}  // namespace

// The scripts are attached once, here, and capture this, so the station has to live as long as the
// library can still run them.
WashStation::WashStation(shell::SalonGame& game) : game_(game) { wireFrameScripts(); }

// Each step ends from a clip's frame script, inside the handler whose advance reached it.
void WashStation::wireFrameScripts() {
    engine::Library& lib = game_.library();
    // The three wet layers share one handler that isn't told which layer peaked; stepone1 just
    // counts the calls.
    for (int n = 1; n <= 3; ++n)
        lib.get(std::string(wash::kWetLayer) + std::to_string(n)).script(wash::kWetPeak, [this](Clip&) { stepone1(); });
    lib.get(widgets::kFillShampoo).script(widgets::kShampooEnd, [this](Clip&) { stepone2(); });
    lib.get(widgets::kFillRinse).script(widgets::kRinseEnd, [this](Clip&) { stepone3(); });
    lib.get(widgets::kFillDry).script(widgets::kDryEnd, [this](Clip&) { stepone4(); });
    lib.get(wash::kDuckFx).script(wash::kDuckFxEnd, [this](Clip&) { stepone5(); });

    // The proxy's frames start and stop the tools' sound loops.
    engine::Symbol& proxy = lib.get(wash::kProxy);
    // Parking is what silences a tool, so every way of ending a step has to bring the proxy back
    // to this frame. The spray needs no loop: upFunc plays its sound once for each layer hit.
    proxy.script(wash::kProxyParked, [this](Clip&) { game_.sound().stopLoops(); });
    proxy.script(wash::kProxyShower, [this](Clip&) { game_.sound().showersound(); });
    proxy.script(wash::kProxyDryer, [this](Clip&) { game_.sound().dryersound(); });
    proxy.script(wash::kProxyRinse, [this](Clip&) { game_.sound().showersound(); });
}

void WashStation::enter() {
    for (int n = 1; n <= 8; ++n) game_.clip(wash::sectionPath(n)).gotoAndStop(wash::kSectionWash);

    game_.clip(kTool1).setClickable(true);
    game_.clip(kHintPath).gotoAndStop(kHintTool1);
    game_.clip(kDropZonePath).setVisible(false);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionShower);

    // The names are the keys removeHandlers uses to take these off again, so the two lists must
    // stay in step.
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

// Looks both clips up with find and answers false when either is not on the stage, so callers need
// no check of their own.
bool WashStation::hotSpotOver(std::string_view path) {
    engine::Stage& stage = game_.stage();
    Clip* hot = stage.find(kHotSpotPath);
    Clip* other = stage.find(path);
    return hot && other && hot->hitTestObject(*other);
}

// While the bar shows nothing there is no fill, and the advance does nothing.
void WashStation::advanceBarFill() {
    if (Clip* fill = game_.stage().find(widgets::kBarFillPath)) fill->nextFrame();
}

// Disarming the button here keeps the same tool from being taken twice. The caller picks the proxy
// frame afterwards, since the first tool has two.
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

    // The name alone is not enough: the button keeps its name while disarmed, and the clickable
    // flag is what holds the order of the steps.
    if (target == "toolMc1" && game_.clip(kTool1).clickable()) {
        takeTool(kTool1);
        stage.setCursorVisible(false);
        game_.clip(kHintPath).gotoAndStop(kHintWork);
        // One button serves two steps. With waterCount 0 the bar shows the wetting and the proxy
        // the shower; with 10 they show the rinse. The counts 1 and 2 occur only while the shower
        // is already in hand.
        if (game_.state().waterCount == kDry) {
            game_.clip(kBarPath).gotoAndStop(widgets::kBarWet);
            game_.clip(kProxyPath).gotoAndStop(wash::kProxyShower);
        } else if (game_.state().waterCount == kWet) {
            game_.clip(kBarPath).gotoAndStop(widgets::kBarRinse);
            game_.clip(kProxyPath).gotoAndStop(wash::kProxyRinse);
        }
    }

    if (target == "toolMc2" && game_.clip(kTool2).clickable()) {
        takeTool(kTool2);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxySpray);
        stage.setCursorVisible(false);
        game_.clip(kHintPath).gotoAndStop(kHintWork);
        game_.clip(kBarPath).gotoAndStop(widgets::kBarShampoo);
    }

    if (target == "toolMc3" && game_.clip(kTool3).clickable()) {
        takeTool(kTool3);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxyDryer);
        stage.setCursorVisible(false);
        game_.clip(kHintPath).gotoAndStop(kHintWork);
        game_.clip(kBarPath).gotoAndStop(widgets::kBarDry);
    }

    if (target == "toolMc4" && game_.clip(kTool4).clickable()) {
        takeTool(kTool4);
        game_.clip(kProxyPath).gotoAndStop(wash::kProxyDuck);
        stage.setCursorVisible(false);
        game_.clip(kHintPath).gotoAndStop(kHintDropDuck);
    }

    // The arrow is the hint clip itself, so its frame is checked too: a press on it during an
    // earlier step must not leave the station.
    if (target == "arrowMc" && game_.clip(kHintPath).currentFrame() == kHintExit && game_.exitOpen()) {
        game_.sound().rollsound1();
        removeHandlers();
        game_.gotoScene("level2");
    }
}

// Four independent tests: a spray on each lather layer it lands on, then the duck's drop.
void WashStation::upFunc(const PointerEvent&) {
    for (std::string_view layer : wash::kLatherPaths) {
        Clip& lather = game_.clip(layer);
        // The proxy frame is read again for each layer because advanceBarFill can finish the
        // shampoo and park the proxy halfway through the loop; the remaining layers then fail the
        // test. One release may spray several layers, and each adds a bar step.
        if (lather.currentFrame() < wash::kLatherFull && proxyFrame() == wash::kProxySpray && hotSpotOver(layer)) {
            game_.sound().spraysound();
            lather.nextFrame();
            advanceBarFill();
        }
    }

    if (proxyFrame() == wash::kProxyDuck && hotSpotOver(kDropZonePath)) {
        game_.clip(kHeadPath).gotoAndStop(wash::kHeadDuck);
        parkProxy();
        // With no hint shown, the exit test in downFunc stays shut until stepone5 sets the exit
        // frame.
        game_.clip(kHintPath).gotoAndStop(kHintNone);
    }
}

// Nine independent tests: the work counts pointer moves over the hair, not time.
void WashStation::moveFunc(const PointerEvent&) {
    for (std::string_view layer : wash::kWetPaths) {
        Clip& wet = game_.clip(layer);
        if (wet.currentFrame() < wash::kWetPeak && proxyFrame() == wash::kProxyShower && hotSpotOver(layer)) {
            // When this step brings the third layer to its peak, stepone1 runs inside the call and
            // empties the bar, so the advance below finds no fill and does nothing.
            wet.nextFrame();
            advanceBarFill();
        }
    }

    for (std::string_view layer : wash::kLatherPaths) {
        Clip& lather = game_.clip(layer);
        // The rinse plays the same lather clips onward from where the spray left them, up to
        // kLatherFrames, rather than running them backwards.
        if (lather.currentFrame() < wash::kLatherFrames && proxyFrame() == wash::kProxyRinse && hotSpotOver(layer)) {
            lather.nextFrame();
            advanceBarFill();
        }
    }

    // Drying: each test blows its sections before it advances the bar, so the step that ends
    // the drying still leaves every section at rest.
    // Sections and wet layers by number.
    auto blowAndDry = [this](std::initializer_list<int> sections, std::initializer_list<int> wetOrder) {
        // The sections must be set before the bar moves: its last step runs stepone4, which puts
        // them back to the wash frame, and blowing them afterwards would undo that.
        for (int s : sections) game_.clip(wash::sectionPath(s)).gotoAndStop(wash::kSectionBlown);
        advanceBarFill();
        for (int w : wetOrder) game_.clip(wash::wetPath(w)).nextFrame();
    };
    // The three tests add up. A move with the hot spot over sections 4 and 5 blows sections 2 to 9
    // and advances the bar and each wet layer twice, unless the first test ends the drying; the
    // proxy is then parked and the others fail.
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(wash::sectionPath(4))) blowAndDry({2, 3, 4, 5}, {1, 2, 3});
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(wash::sectionPath(5))) blowAndDry({6, 7, 8, 9}, {1, 3, 2});
    if (proxyFrame() == wash::kProxyDryer && hotSpotOver(wash::sectionPath(1))) blowAndDry({1}, {1, 2, 3});
}

void WashStation::overFun(const PointerEvent& e) { game_.applyHoverRule(e, {kTool1, kTool2, kTool3, kTool4}); }

void WashStation::stepone1() {
    // A reference, so the count lands in the game state. The first two peaks make it 1 and 2 and
    // return; the third makes it 3, which is replaced by 10 so that the next take of the first
    // tool is the rinse.
    int& waterCount = game_.state().waterCount;
    waterCount += 1;
    if (waterCount != kLayersToWet) return;
    waterCount = kWet;
    armNextTool(kHintTool2, kTool1, kTool2, kCaptionShampoo);
}

// Arms the first tool a second time. waterCount is still 10, which turns this take into the rinse.
void WashStation::stepone2() { armNextTool(kHintTool1, kTool2, kTool1, kCaptionShower); }

void WashStation::stepone3() { armNextTool(kHintTool3, kTool1, kTool3, kCaptionDry); }

// A step is done and the next tool waits: the hint points at it, the proxy is parked, the bar
// empties, the used tool's button is idle again and the caption names the next step.
void WashStation::armNextTool(int hint, std::string_view doneTool, std::string_view nextTool, int caption) {
    game_.clip(kHintPath).gotoAndStop(hint);
    parkProxy();
    game_.clip(kBarPath).gotoAndStop(widgets::kBarNone);
    // Only the look goes back to idle. The button stays disarmed from takeTool, leaving the next
    // tool as the one that can be taken.
    game_.clip(doneTool).gotoAndStop(kIdle);
    game_.clip(nextTool).setClickable(true);
    game_.clip(kCaptionPath).gotoAndStop(caption);
}

// Ends like armNextTool, but also starts the crying and returns every section from its blown frame
// to the wash frame.
void WashStation::stepone4() {
    parkProxy();
    game_.clip(kBarPath).gotoAndStop(widgets::kBarNone);
    game_.clip(kTool3).gotoAndStop(kIdle);
    game_.clip(kHeadPath).gotoAndStop(wash::kHeadCrying);
    game_.clip(kTool4).setClickable(true);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionTears);
    game_.sound().crysound();
    for (std::string_view section : wash::kSectionPaths) game_.clip(section).gotoAndStop(wash::kSectionWash);
    game_.clip(kHintPath).gotoAndStop(kHintTool4);
}

// The proxy needs no parking here, as upFunc parked it when the duck was dropped. The exit frame
// set on the hint is the one downFunc looks for before leaving.
void WashStation::stepone5() {
    Clip& arrow = game_.clip(kHintPath);
    arrow.gotoAndStop(kHintExit);
    arrow.setClickable(true);
    game_.sound().laughsound();
    game_.clip(kCaptionPath).gotoAndStop(kCaptionDone);
    game_.clip(kHeadPath).gotoAndStop(wash::kHeadHappy);
}

}  // namespace stations
