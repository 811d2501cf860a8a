#include "shell/finish_scene.h"

#include "engine/clip.h"
#include "model/finish_scene.h"
#include "model/salon_layout.h"
#include "shell/picture_jpeg.h"

namespace shell {

using engine::EventKind;
using engine::PointerEvent;
namespace salon = model::salon;

namespace {

constexpr double kModelScale = 0.8;
constexpr double kModelY = 350;

// The save notice: its frames, how long it stays, and how long it takes to go.
constexpr int kNoticeNone = 1, kNoticeSaved = 2, kNoticeFailed = 3, kNoticeNotPrinted = 4;
constexpr double kNoticeStaySeconds = 2.5, kNoticeFadeSeconds = 0.5;

}  // namespace

FinishScene::FinishScene(SalonGame& game) : game_(game), links_(game), banners_(game) {}

std::vector<EntryChange> FinishScene::entryChanges() const {
    return {{salon::kCapePath, 0, 0, 0}, {salon::kModelPath, kModelScale, 0, -1}};
}

void FinishScene::enter() {
    links_.applyCrossParameters();
    game_.playIntroClip();
    game_.advertShowAndLoad();
    game_.clip(salon::kCapePath).setVisible(false);
    engine::Clip& model = game_.clip(salon::kModelPath);
    model.setScale(kModelScale);  // x stays where the dress-up station put it (350)
    model.setY(kModelY);
    keepLook();
    game_.sound().clapsound();
    links_.registerMoreGames();
    game_.entryIris();
    registerButton(model::finish::kReplayButton, "replaybutbtn", &FinishScene::replaybutbtn);
    registerButton(model::finish::kSaveButton, "onSavePictureButtonClicked", &FinishScene::onSavePictureButtonClicked);
    registerButton(model::finish::kPrintButton, "printFunc", &FinishScene::printFunc);
}

void FinishScene::registerButton(std::string_view button, const char* handler,
                                 void (FinishScene::*click)(const PointerEvent&)) {
    game_.onClip(button, EventKind::Click, handler, [this, click](const PointerEvent& e) { (this->*click)(e); });
    game_.onClip(button, EventKind::RollOver, "rollsound",
                 [this](const PointerEvent& e) { game_.sound().rollsound(&e); });
}

void FinishScene::replaybutbtn(const PointerEvent&) {
    if (!game_.exitOpen()) return;
    game_.sound().rollsound1();
    game_.gotoScene("startPage");
}

std::vector<uint8_t> FinishScene::picture() {
    cairo_surface_t* image = game_.renderer().capture(game_.clip(salon::kTreePath), kPictureWidth, kPictureHeight);
    std::vector<uint8_t> jpeg = encodeJpeg(image, kJpegQuality);
    if (image) cairo_surface_destroy(image);
    return jpeg;
}

void FinishScene::keepLook() {
    cairo_surface_t* image = game_.renderer().capture(game_.clip(salon::kTreePath), kPictureWidth, kPictureHeight);
    if (!image) return;
    game_.looks().keep(image);
    cairo_surface_destroy(image);
}

void FinishScene::onSavePictureButtonClicked(const PointerEvent&) {
    game_.sound().rollsound1();
    std::vector<uint8_t> jpeg = picture();
    // A picture that cannot be made is a save that failed.
    showSaveNotice(jpeg.empty() ? platform::SaveOutcome::Failed
                                : game_.services().dialogs.saveFile(kPictureName, jpeg));
}

void FinishScene::showSaveNotice(platform::SaveOutcome outcome) {
    int frame = outcome == platform::SaveOutcome::Saved    ? kNoticeSaved
                : outcome == platform::SaveOutcome::Failed ? kNoticeFailed
                                                           : kNoticeNone;
    showNotice(frame);
}

void FinishScene::showPrintNotice(platform::PrintOutcome outcome) {
    if (outcome == platform::PrintOutcome::Failed) showNotice(kNoticeNotPrinted);
}

void FinishScene::showNotice(int frame) {
    if (frame == kNoticeNone) return;
    if (notice_) notice_->cancel();
    engine::Clip& notice = game_.clip(model::finish::kSaveNotice);
    notice.gotoAndStop(frame);
    notice.setAlpha(1);
    notice.setVisible(true);
    // It stays a moment (a tween that holds the alpha), then fades away.
    notice_ = game_.stage().tweens().tween(notice, engine::TweenProp::Alpha, 1, 1, kNoticeStaySeconds,
                                           engine::Ease::Linear, [this, shown = notice.weak()] {
                                               if (auto clip = shown.lock())
                                                   notice_ = game_.stage().tweens().fadeOut(*clip, kNoticeFadeSeconds);
                                           });
}

void FinishScene::printFunc(const PointerEvent&) {
    game_.sound().rollsound1();
    engine::Clip& backdrop = game_.clip(salon::kTreePath);
    const double scaleX = backdrop.scaleX(), scaleY = backdrop.scaleY();
    const platform::PrintOutcome outcome = game_.services().dialogs.print([&](cairo_t* cr, double pageWidth, double) {
        // The page holds what the saved picture holds: the salon from bgMc's origin to 800 x 600.
        // Its art bleeds past the stage edges, so the picture's own width is what must fit the page
        // (one stage pixel is one point), and the bleed is cut off.
        if (kPictureWidth * backdrop.scaleX() > pageWidth) {
            backdrop.setScaleX(pageWidth / kPictureWidth);
            backdrop.setScaleY(backdrop.scaleX());
        }
        cairo_rectangle(cr, 0, 0, kPictureWidth * backdrop.scaleX(), kPictureHeight * backdrop.scaleY());
        cairo_clip(cr);
        game_.renderer().drawVector(backdrop, cr);
    });
    // The fitting is for the page only: the finish picture on screen keeps its size.
    if (backdrop.scaleX() != scaleX) backdrop.setScaleX(scaleX);
    if (backdrop.scaleY() != scaleY) backdrop.setScaleY(scaleY);
    showPrintNotice(outcome);
}

}  // namespace shell
