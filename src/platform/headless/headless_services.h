// Every platform service in its headless form, bundled for tests and automation.
#pragma once

#include <string>
#include <vector>

#include "platform/headless/headless_ads.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_http.h"
#include "platform/headless/headless_speech.h"
#include "platform/headless/headless_url_opener.h"
#include "platform/headless/memory_log.h"
#include "platform/http_image_loader.h"
#include "platform/services.h"

namespace platform {

// Owns the stand-ins; `services` refers to them, so the bundle never moves.
struct HeadlessServices {
    HeadlessAudio audio;
    HeadlessUrlOpener urls;
    HeadlessDialogs dialogs;
    HeadlessHttp http;
    HttpImageLoader images{http};
    HeadlessAds ads;
    MemoryLog log;
    MemoryLookShelf memoryLooks;
    HeadlessSpeech speech;
    HeadlessDevice device;
    Services services;

    // The audio plays no sound at all; the look-book lives as long as the services.
    HeadlessServices() : services{audio, urls, dialogs, http, images, ads, log, memoryLooks, speech, device} {}
    // The audio plays `sounds`, each of which has a file under `soundDir`; the look-book is kept
    // on `looks` when given.
    HeadlessServices(const std::string& soundDir, const std::vector<std::string>& sounds, LookShelf* looks = nullptr)
        : services{audio, urls, dialogs, http, images, ads, log, looks ? *looks : memoryLooks, speech, device} {
        audio.loadAll(soundDir, sounds);
    }
    HeadlessServices(const HeadlessServices&) = delete;
    HeadlessServices& operator=(const HeadlessServices&) = delete;
};

}  // namespace platform
