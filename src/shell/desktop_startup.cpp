/*
 * Starts the desktop game and holds the sound start-up that the script tools share. openAudio
 * decodes everything at once and hands the audio to its caller, while runGame checks the files
 * first and leaves decoding to a callback it gives runLoop. An exception in runGame ends as a
 * message and exit code 1.
 */
#include "shell/desktop_startup.h"

#include <iostream>

#include "platform/real/asset_dir.h"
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
    audio.loadAll(soundDir(), kSoundAssets);
    // The music belongs to the title, so it is not started if the game has moved to another scene.
    if (game.scene() == "startPage") game.sound().bgsoundChannel();
}

int runGame() {
    try {
        requireSoundFiles();
        RealServices real;
        platform::Window window;
        SalonGame game(real.services, platform::gameAssetsDir().string());
        return runLoop(window, game, {}, {}, [&] { loadSoundsAndStartMusic(*real.audio, game); });
    } catch (const std::exception& e) {
        std::cerr << "quillaby-salon: " << e.what() << "\n";
        return 1;
    }
}

}  // namespace shell
