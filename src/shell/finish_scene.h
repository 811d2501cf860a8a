// The finish scene (final): the client as the six stations left her, a clap, and three things to
// do — save the picture as a JPEG, print it, or play again from the title.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/events.h"
#include "engine/tween.h"
#include "platform/services.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"
#include "shell/title_scene.h"

namespace shell {

class FinishScene : public Scene {
public:
    static constexpr const char* kPictureName = "quillaby.jpg";
    static constexpr int kPictureWidth = 800, kPictureHeight = 600;
    static constexpr int kJpegQuality = 100;

    explicit FinishScene(SalonGame& game);
    void enter() override;
    std::vector<EntryChange> entryChanges() const override;

    void replaybutbtn(const engine::PointerEvent&);
    void onSavePictureButtonClicked(const engine::PointerEvent&);
    void printFunc(const engine::PointerEvent&);

private:
    // The saved picture: bgMc in its own coordinates on white, 800 x 600, as JPEG bytes (empty
    // when it cannot be made).
    std::vector<uint8_t> picture();
    // The finished look goes into the look-book as the same picture, without asking.
    void keepLook();
    // "Saved!" or "Not saved" for a moment beside the buttons; nothing for a cancelled dialog or
    // a picture only offered to a share sheet.
    void showSaveNotice(platform::SaveOutcome outcome);
    // "Not printed" for a print confirmed but not made; a print that went, or was cancelled,
    // shows nothing.
    void showPrintNotice(platform::PrintOutcome outcome);
    void showNotice(int frame);
    void registerButton(std::string_view button, const char* handler,
                        void (FinishScene::*click)(const engine::PointerEvent&));

    SalonGame& game_;
    StoreLinks links_;
    PromoBanner banners_;
    engine::TweenHandle
        notice_;  // the notice's stay, then its fade  // every scene's banners: built with the scenes, before the first banner
};

}  // namespace shell
