// A whole game on headless services, driven like a player would drive it.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/runner.h"
#include "shell/salon_game.h"

namespace testing_support {

// The settings of a stock build, whatever this build was configured with: the parents' gate on
// and no advert server.
inline shell::Settings stockSettings() {
    shell::Settings s = shell::Settings::fromBuild();
    s.parentsGate = true;
    s.promoServer.clear();
    return s;
}

// Answers the parents' gate on screen with taps, as a grown-up would (pass) or by closing it.
inline void answerGate(shell::SalonGame& game, bool pass) {
    for (engine::Point p : shell::automation::ScriptRunner::gateTaps(game, pass)) {
        game.stage().pointerMove(p);
        game.stage().pointerDown(p);
        game.stage().pointerUp(p);
    }
}

// Drops the stations' stage handlers and goes straight to each scene in turn. A test's shortcut
// past the stations' own exits, which drop their handlers; without it a handler left behind
// would look for its clips in a scene that has none.
inline void jumpTo(shell::SalonGame& game, std::initializer_list<const char*> scenes) {
    for (const char* scene : scenes) {
        game.stage().listeners().clear();
        game.gotoScene(scene);
    }
}

// The log lines of clip lookups that found nothing.
inline std::vector<std::string> missingClipLines(const platform::MemoryLog& log) {
    std::vector<std::string> misses;
    for (const auto& line : log.lines())
        if (line.rfind("no clip at ", 0) == 0) misses.push_back(line);
    return misses;
}

class GameFixture : public ::testing::Test {
protected:
    // A handler that asked for a clip the scene does not have fails the test.
    void TearDown() override {
        for (const auto& line : missingClipLines(services.log)) ADD_FAILURE() << line;
    }

    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, stockSettings()};

    engine::Stage& stage() { return game.stage(); }
    engine::Clip& clip(const std::string& path) { return game.clip(path); }
    bool has(const std::string& path) { return game.has(path); }

    // A point where the clip at `path` takes the pointer's events.
    engine::Point pointOf(const std::string& path) {
        return shell::automation::ScriptRunner::pointFor(stage(), game.clip(path));
    }
    void move(engine::Point p) { stage().pointerMove(p); }
    void tap(engine::Point p) {
        stage().pointerMove(p);
        stage().pointerDown(p);
        stage().pointerUp(p);
    }
    void tap(const std::string& path) { tap(pointOf(path)); }
    void press(const std::string& path) {
        engine::Point p = pointOf(path);
        stage().pointerMove(p);
        stage().pointerDown(p);
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) game.tick();
    }
    // Arrives at the colour station the way a new game does and lets its entry play `settle` ticks.
    void newGameAtColour(int settle) {
        game.gotoScene("instPage");
        game.gotoScene("level1");
        game.gotoScene("level3");
        ticks(settle);
    }
    // Taps the button at `button`, which must lead on to `scene`; the new scene's entry plays for
    // `settle` ticks and the sounds so far are forgotten.
    void goOnBy(const std::string& button, const std::string& scene, int settle) {
        tap(button);
        ASSERT_EQ(game.scene(), scene);
        ticks(settle);
        effects();
    }
    // The centre of the clip's bounds on the stage.
    engine::Point centreOf(const std::string& path) {
        engine::Rect b = clip(path).stageBounds();
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // How many stage handlers of this kind carry the name.
    int handlerCount(engine::EventKind kind, const std::string& name) {
        auto names = stage().listeners().names(kind);
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    static int count(const std::vector<std::string>& sounds, const std::string& name) {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    // The stage as the window would show it now.
    using Picture = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    Picture picture() { return Picture(game.renderer().renderStage(game.root(), 1.0), &cairo_surface_destroy); }
    // One pixel of a picture as 0xAARRGGBB.
    static uint32_t pixelAt(const Picture& p, engine::Point at) {
        const unsigned char* data = cairo_image_surface_get_data(p.get());
        int stride = cairo_image_surface_get_stride(p.get());
        return *reinterpret_cast<const uint32_t*>(data + size_t(at.y) * stride + size_t(at.x) * 4);
    }
    uint32_t pixelAt(engine::Point at) { return pixelAt(picture(), at); }
    static int differingPixels(const Picture& a, const Picture& b) {
        int n = 0;
        for (double y = 0; y < 600; ++y)
            for (double x = 0; x < 800; ++x) n += pixelAt(a, {x, y}) != pixelAt(b, {x, y});
        return n;
    }
    // Effects started since the last call, by asset name.
    std::vector<std::string> effects() { return game.sound().takeEffectsLog(); }
};

}  // namespace testing_support
