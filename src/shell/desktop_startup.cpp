/*
 * Puts the windowed game together: finds the assets, checks the sound files, builds services,
 * window and game, then enters the loop with a callback that decodes the sounds and starts the
 * music. A standard exception on the way is printed, told to the parent and turned into exit code
 * 1.
 */
#include "shell/desktop_startup.h"

#include <iostream>

#include "platform/real/asset_dir.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/window.h"
#include "platform/sound_files.h"
#include "shell/sound_board.h"
#include "shell/window_loop.h"

namespace shell {

namespace {

std::string soundDir() { return (platform::gameAssetsDir() / "sounds").string(); }

}  // namespace

std::unique_ptr<platform::SdlAudio> openAudio() {
    auto audio = std::make_unique<platform::SdlAudio>();
    audio->loadAll(soundDir(), kSoundAssets);
    return audio;
}

void requireSoundFiles() { platform::requireSoundFiles(soundDir(), kSoundAssets); }

void loadSoundsAndStartMusic(platform::SdlAudio& audio, SalonGame& game) {
    loadSoundsAndStartMusic(audio, game, soundDir());
}

void loadSoundsAndStartMusic(platform::SdlAudio& audio, SalonGame& game, const std::string& dir) {
    audio.loadAll(dir, kSoundAssets);
    // Only the title scene gets this music, so a game that is elsewhere by now is left alone.
    if (game.scene() == "startPage") game.sound().bgsoundChannel();
}

// SDL's box needs fonts of the X server or a helper program that a desktop may lack; GTK's
// dialog, which the game uses for saving anyway, is the second way.
int runGame() {
    return runGame(platform::gameAssetsDir, [](const std::string& message) {
        if (!platform::showStartUpError(message))
            platform::GtkDialogs().showError(platform::kStartUpErrorTitle, message);
    });
}

int runGame(const std::function<std::filesystem::path()>& findAssets, const TellParent& tellParent) {
    try {
        const std::filesystem::path assets = findAssets();
        const std::string sounds = (assets / "sounds").string();
        // Comes before the window is made, so a missing file is reported without one opening.
        platform::requireSoundFiles(sounds, kSoundAssets);
        RealServices real;
        platform::Window window;
        SalonGame game(real.services, assets.string());
        return runLoop(window, game, {}, {}, [&] { loadSoundsAndStartMusic(*real.audio, game, sounds); });
    } catch (const std::exception& e) {
        // Unwinding has already destroyed the game, window and services here, so the message
        // appears after the game's window has gone.
        std::cerr << "quillaby-salon: " << e.what() << "\n";
        tellParent(e.what());
        return 1;
    }
}

}  // namespace shell
