// A whole game on headless services, driven like a player would drive it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/runner.h"
#include "shell/salon_game.h"

namespace testing_support {

class GameFixture : public ::testing::Test {
protected:
    platform::HeadlessServices services;
    shell::SalonGame game{services.services, SALON_ASSETS_DIR};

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
    // Effects started since the last call, by asset name.
    std::vector<std::string> effects() { return game.sound().takeEffectsLog(); }
};

}  // namespace testing_support
