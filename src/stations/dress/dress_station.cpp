#include "stations/dress/dress_station.h"

#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "model/salon_layout.h"

namespace stations {

using engine::EventKind;
using engine::PointerEvent;
using model::dress::Category;
using model::dress::kCategories;

namespace salon = model::salon;

namespace {
constexpr const char* kDownHandler = "mousedown4";
constexpr const char* kUpHandler = "mouseup4";
constexpr std::string_view kDressLayer = salon::kDressPath;
constexpr std::string_view kCapLayer = salon::kCapPath;
constexpr std::string_view kShoeLayer = salon::kShoePath;
constexpr std::string_view kGlovesLayer = salon::kGlovesPath;
constexpr std::string_view kHandthingsLayer = salon::kHandThingsPath;
constexpr int kBackdropFrame = 2;
// Layers of the client the station shows on entry.
constexpr std::string_view kShownLayers[] = {salon::kHandsPath, kHandthingsLayer, kDressLayer,
                                             kCapLayer,         kShoeLayer,       kGlovesLayer};

bool within(int frame, int first, int last) { return frame >= first && frame <= last; }
}  // namespace

DressStation::DressStation(shell::SalonGame& game) : game_(game) {
    game_.library().get(model::dress::kSlideInSymbol).script(2, [this](engine::Clip& carrier) {
        panelSlideIn(carrier);
    });
}

void DressStation::enter() {
    pannelTween_.forget();

    game_.clip(salon::kCapePath).setVisible(false);
    game_.clip(salon::kBackdropPath).gotoAndStop(kBackdropFrame);
    engine::Clip& model = game_.clip(salon::kModelPath);
    model.setScale(model::dress::kModelScale);
    model.setY(model::dress::kModelY);
    model.setX(model::dress::kModelX);
    for (std::string_view layer : kShownLayers) game_.clip(layer).setVisible(true);
    game_.clip(salon::kFacePath).gotoAndStop(1);
    dressedThisVisit_ = false;
    showDragHint();
    game_.entryIris();
    game_.onStage(EventKind::Down, kDownHandler, [this](const PointerEvent& e) { mousedown4(e); });
    game_.onStage(EventKind::Up, kUpHandler, [this](const PointerEvent& e) { mouseup4(e); });
}

std::vector<shell::EntryChange> DressStation::entryChanges() const {
    std::vector<shell::EntryChange> changes{{salon::kCapePath, 0, 0, 0},
                                            {salon::kBackdropPath, 0, kBackdropFrame, -1},
                                            {salon::kModelPath, model::dress::kModelScale, 0, -1}};
    for (std::string_view layer : kShownLayers) changes.push_back({layer, 0, 0, 1});
    return changes;
}

// Once per entry, one tick after the scene is shown, the wardrobe slides in from the right.
void DressStation::panelSlideIn(engine::Clip& carrier) {
    carrier.stop();
    slidePanel();
}

// The panel jumps out of view to the right and comes back.
void DressStation::slidePanel() { pannelTween_.start(game_.stage(), game_.clip(model::dress::kPanel)); }

// The rules test distinct names, so at most one of them acts on a press.
void DressStation::mousedown4(const PointerEvent& e) {
    const std::string target = e.targetName();  // a copy: leaving the scene destroys the target
    for (const Category& c : kCategories) {
        if (target == c.button) {
            game_.sound().rollsound1();
            slidePanel();
            openCategory(c.panelFrame);
        }
    }
    if (target == model::dress::kClose) {
        game_.sound().rollsound1();
        slidePanel();
        openCategory(model::dress::kClosedFrame);
    }
    if (target == model::dress::kReset) {
        game_.sound().rollsound1();
        resetClothes();
    }
    for (const Category& c : kCategories)
        for (int item = 1; item <= model::dress::kItems; ++item)
            if (target == model::dress::itemName(c, item)) takeItem(c.proxyBase + item - 1);
    if (target == model::dress::kBack && game_.exitOpen()) leave("level4");
    if (target == model::dress::kFinish && game_.exitOpen()) leave("final");
}

// Decided by the proxy's frame and overlaps alone; the first rule that holds is applied.
void DressStation::mouseup4(const PointerEvent&) {
    int f = game_.clip(model::dress::kProxy).currentFrame();
    if (within(f, 1, 6) && proxyOver(kDressLayer)) {
        putOn(kDressLayer, f);
    } else if (f == 7 && proxyOver(kCapLayer)) {
        putOn(kCapLayer, 1);
    } else if (within(f, 7, 12) && proxyOver(model::dress::kDropZone)) {
        putOn(kCapLayer, f - 6);
    } else if (within(f, 13, 18) && proxyOver(model::dress::kDropZone)) {
        putOn(kShoeLayer, f - 12);
    } else if (within(f, 19, 24) && (proxyOver(model::dress::kDropZone) || proxyOver(kHandthingsLayer))) {
        putOn(kHandthingsLayer, f - 18);
    } else if (within(f, 25, 30) && proxyOver(model::dress::kDropZone)) {
        putOn(kGlovesLayer, f - 24);
    } else {
        putProxyToRest();
    }
}

void DressStation::openCategory(int panelFrame) {
    game_.clip(model::dress::kPanel).gotoAndStop(panelFrame);
    showDragHint();
}

// The item stays in the panel: the proxy carries its picture, with the cursor still shown.
void DressStation::takeItem(int proxyFrame) {
    engine::Clip& proxy = game_.clip(model::dress::kProxy);
    game_.stage().attach(proxy);  // first: frame 1's script sends an unattached proxy to rest
    proxy.gotoAndStop(proxyFrame);
    showDragHint();
}

void DressStation::resetClothes() {
    game_.clip(kDressLayer).gotoAndStop(model::dress::kResetDressFrame);
    for (std::string_view layer : {kCapLayer, kGlovesLayer, kShoeLayer, kHandthingsLayer})
        game_.clip(layer).gotoAndStop(model::dress::kNoneFrame);
}

void DressStation::putOn(std::string_view layer, int frame) {
    dressedThisVisit_ = true;
    game_.sound().rollsound();
    engine::Clip& clip = game_.clip(layer);
    clip.gotoAndStop(frame);
    game_.stage().tweens().fadeIn(clip, model::dress::kFadeInSeconds);
    putProxyToRest();
}

void DressStation::putProxyToRest() {
    game_.park(game_.clip(model::dress::kProxy), model::dress::kProxyRestFrame, false);
    showDragHint();
}

// The finger shows the drag while a drawer is open and nothing is carried, until the first item
// of the visit is put on; hidden, it rests on its first frame, so it costs no redraws.
void DressStation::showDragHint() {
    engine::Clip& hint = game_.clip(model::dress::kDragHint);
    bool show = !dressedThisVisit_ && game_.clip(model::dress::kPanel).currentFrame() != model::dress::kClosedFrame &&
                !game_.stage().isAttached(game_.clip(model::dress::kProxy));
    if (show == hint.visible() && (show || !hint.isPlaying())) return;
    hint.setVisible(show);
    if (show)
        hint.gotoAndPlay(1);
    else
        hint.gotoAndStop(1);
}

bool DressStation::proxyOver(std::string_view path) {
    return game_.clip(model::dress::kProxy).hitTestObject(game_.clip(path));
}

void DressStation::leave(std::string_view scene) {
    game_.sound().rollsound1();
    game_.offStage(EventKind::Down, kDownHandler);
    game_.offStage(EventKind::Up, kUpHandler);
    game_.gotoScene(scene);
}

}  // namespace stations
