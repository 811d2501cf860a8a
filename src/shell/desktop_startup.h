// The game in a real window on the desktop: its real services, its sounds, and the start-up
// that puts them together.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/look_folder.h"
#include "platform/real/curl_http.h"
#include "platform/real/data_dir.h"
#include "platform/real/desktop_device.h"
#include "platform/real/desktop_url_opener.h"
#include "platform/real/gtk_dialogs.h"
#include "platform/real/speech_dispatcher.h"
#include "platform/real/stderr_log.h"
#include "platform/real/threaded_image_loader.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/services.h"
#include "shell/house_ads.h"
#include "shell/salon_game.h"

namespace shell {

// Real services for a windowed game; the ads and dialogs may be swapped for scripted ones.
struct RealServices {
    std::unique_ptr<platform::SdlAudio> audio = std::make_unique<platform::SdlAudio>();
    platform::DesktopUrlOpener urls;
    platform::GtkDialogs dialogs;
    // The advert server may be on a local address in a developer's build; nothing else may.
    platform::CurlHttp http{platform::NetworkPolicy(Settings::fromBuild().promoServer)};
    platform::ThreadedImageLoader images{http};
    platform::StderrLog log;
    std::unique_ptr<platform::LookShelf> looks = platform::lookShelfIn(platform::lookBookDir());
    platform::SpeechDispatcher speech;
    platform::DesktopDevice device;
    platform::Services services{*audio, urls,   dialogs, http,  images, HouseAds::forEachGame(),
                                log,    *looks, speech,  device};
};

// SDL's audio with every sound decoded up front, so a missing file stops start-up.
std::unique_ptr<platform::SdlAudio> openAudio();

// The game's window shows its first frame before the sounds are decoded (tens of milliseconds);
// a missing file still stops start-up at once, an undecodable one right after the first frame.
void requireSoundFiles();

// The title's music could not start before its sound was decoded: it starts now, from its beginning.
void loadSoundsAndStartMusic(platform::SdlAudio& audio, SalonGame& game);
void loadSoundsAndStartMusic(platform::SdlAudio& audio, SalonGame& game, const std::string& soundDir);

// Plays the game in a window until it is closed; returns the process exit code. A problem that
// stops it (a missing or damaged sound, picture or font, no display) goes to standard error and
// to a message box.
int runGame();

// The same with its seams: where the assets are, and how a parent is told of a problem.
using TellParent = std::function<void(const std::string& message)>;
int runGame(const std::function<std::filesystem::path()>& findAssets, const TellParent& tellParent);

}  // namespace shell
