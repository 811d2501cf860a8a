#include "stations/style/style_station.h"

#include <string>

#include "model/hair_layout.h"
#include "model/salon_layout.h"
#include "model/style_scene.h"

namespace stations {

using namespace model::hair;
using namespace model::style;

namespace salon = model::salon;

namespace {
constexpr double kModelScale = 1.15, kModelY = 444.8;
constexpr double kCoverFadeSeconds = 1.0;
// Parts of the client and the salon the station hides on entry.
constexpr std::string_view kHiddenParts[] = {salon::kHandThingsPath, salon::kGlovesPath, salon::kHandsPath,
                                             salon::kDropZonePath};
constexpr double kBowArrowGap = 30;  // the arrow's tip stops at the bow's edge
}  // namespace

StyleStation::StyleStation(shell::SalonGame& game)
    : game_(game), sections_(game), tray_(game), effects_(game, sections_), strands_(game.stage()), refusal_(game) {
    strands_.attachScripts(game.library());
    style::ToolTray::attachScripts(game.library());
}

std::vector<shell::EntryChange> StyleStation::entryChanges() const {
    std::vector<shell::EntryChange> changes{{salon::kCapePath, 0, 0, 1}, {salon::kModelPath, kModelScale, 0, -1}};
    for (std::string_view part : kHiddenParts) changes.push_back({part, 0, 0, 0});
    return changes;
}

void StyleStation::enter() {
    engine::Clip& model = game_.clip(salon::kModelPath);
    game_.clip(salon::kCapePath).setVisible(true);
    model.setScale(kModelScale);
    model.setY(kModelY);
    game_.state().dreamval = 0;
    game_.state().glowval = 0;
    sections_.makeGlow();
    tray_.armButtons();
    for (std::string_view part : kHiddenParts) game_.clip(part).setVisible(false);
    game_.entryIris();
    game_.clip(kZones[0]).setVisible(true);
    game_.clip(kZones[0]).setX(kZoneX);
    for (int z = 1; z <= 3; ++z) game_.clip(kZones[z]).setVisible(true);
    if (game_.state().bool_) {
        game_.state().bool_ = false;
        putOnStartingLook();
    }
    game_.onStage(engine::EventKind::Move, "mousemove02", [this](const engine::PointerEvent& e) { mousemove02(e); });
    game_.onStage(engine::EventKind::Over, "overFun2", [this](const engine::PointerEvent& e) { overFun2(e); });
    game_.onStage(engine::EventKind::Click, "mouseclick02", [this](const engine::PointerEvent& e) { mouseclick02(e); });
}

// Nothing worn, and every section resting; hair layers and style tracks are already at their
// start (the title set the tracks, the model was built with the hair on frame 1).
void StyleStation::putOnStartingLook() {
    for (std::string_view part : {salon::kDressPath, salon::kCapPath, salon::kShoePath})
        game_.clip(part).gotoAndStop(7);
    game_.clip(salon::kHandThingsPath).gotoAndStop(7);
    game_.clip(salon::kGlovesPath).gotoAndStop(7);
    for (std::string_view part : {salon::kBlushPath, salon::kEyeshadowPath, salon::kLipsPath})
        game_.clip(part).gotoAndStop(7);
    for (int s = 1; s <= 9; ++s) sections_.putUpLayer(s).gotoAndStop(noneFrame(section(s).steps));
    for (int s = 1; s <= 9; ++s) sections_.styleLayer(s).gotoAndStop(idleFrame(section(s).steps));
    sections_.styleLayer(10).gotoAndStop(idleFrame(section(10).steps));
    sections_.putUpLayer(10).gotoAndStop(noneFrame(section(10).steps));
}

// One chain of independent tests, in this order: each tool's pick-up-or-return pair directly
// before its rules for the ten sections, then the release bows, the reset and the exit.
void StyleStation::mouseclick02(const engine::PointerEvent& e) {
    // By name: a release removes the bow that was tapped.
    const std::string target = e.targetName();
    for (const Tool& tool : kTools) {
        tray_.pickUpOrReturn(target, tool);
        for (int s = 1; s <= kSectionCount; ++s) effects_.applyTool(tool, s);
    }
    for (int s = 1; s <= kSectionCount; ++s) effects_.release(target, s);
    if (target == kReset) reset();
    if (target == kNext && game_.exitOpen()) leave();
}

void StyleStation::reset() {
    game_.sound().rollsound();
    game_.stage().setCursorVisible(true);
    removefilters();
    game_.fadeOutCover(kCoverFadeSeconds);
    for (int s = 1; s <= kSectionCount; ++s) game_.state().hairvalOf(s) = 0;
    for (int s = 1; s <= 9; ++s) sections_.putUpLayer(s).gotoAndStop(noneFrame(section(s).steps));
    for (int s = 1; s <= kSectionCount; ++s) sections_.styleLayer(s).gotoAndStop(idleFrame(section(s).steps));
    sections_.putUpLayer(10).gotoAndStop(noneFrame(section(10).steps));
    sections_.hairLayer(10).gotoAndStop(1);
    for (int s = 1; s <= 9; ++s) sections_.hairLayer(s).gotoAndStop(1);
    // A restyle cut off between its fade-out and fade-in would leave its hair invisible:
    // the starting look is opaque everywhere.
    strands_.cancelFades();
    for (int s = 1; s <= kSectionCount; ++s) sections_.hairLayer(s).setAlpha(1);
}

// Only with every section down; otherwise a reminder and the cover's fade.
void StyleStation::leave() {
    if (sections_.noneUp()) {
        game_.sound().rollsound();
        game_.stage().setCursorVisible(true);
        game_.offStage(engine::EventKind::Click, "mouseclick02");
        game_.offStage(engine::EventKind::Move, "mousemove02");
        game_.offStage(engine::EventKind::Over, "overFun2");
        game_.gotoScene("level3");
        return;
    }
    game_.clip(kReminder).gotoAndPlay(2);
    game_.fadeOutCover(kCoverFadeSeconds);
    pointToTheBows();
}

// The reminder's words are for a grown-up; the child sees the bows to tap light up, and an
// arrow at the first, coming from the outer side of the head.
void StyleStation::pointToTheBows() {
    std::vector<std::string> bows = sections_.shownBows();
    int up = sections_.firstUp();
    if (up == 0) return;
    engine::Rect at = bows.empty() ? sections_.putUpLayer(up).stageBounds() : game_.clip(bows.front()).stageBounds();
    engine::Point centre{at.x + at.w / 2, at.y + at.h / 2};
    double headX = game_.clip(salon::kModelPath).localToStage({0, 0}).x;
    refusal_.show(bows, centre, centre.x < headX ? 0 : 180, kBowArrowGap);
}

}  // namespace stations
