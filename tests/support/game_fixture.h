// A whole game on headless services, driven like a player would drive it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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

class GameFixture : public ::testing::Test {
protected:
    platform::HeadlessServices services;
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
    // Effects started since the last call, by asset name.
    std::vector<std::string> effects() { return game.sound().takeEffectsLog(); }
};

}  // namespace testing_support
