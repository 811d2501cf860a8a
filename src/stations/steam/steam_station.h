// The steam station (scene level1): the steamer is brought to the client's face, switched on,
// steams, is switched off and taken away; then the warm towel goes on and the wash begins.
// The player's part is four taps, each armed only when the step before it has finished.
#pragma once

#include "engine/events.h"
#include "engine/tween.h"
#include "shell/salon_game.h"

namespace stations {

class SteamStation : public shell::Scene {
public:
    explicit SteamStation(shell::SalonGame& game);
    void enter() override;

    // Stage click handler; stays registered for the rest of the run and then finds nothing armed.
    void mouseclick5(const engine::PointerEvent& e);

    // Steps, called only by frame scripts: the steamer at the face, the steaming done, the
    // steamer gone.
    void step1();
    void step2();
    void step3();

private:
    void wireFrameScripts();
    void fadeInClientAndTowel();

    shell::SalonGame& game_;
    // The fade-in tweens of the client and the towel, held until they end.
    engine::TweenHandle modelTween_;
    engine::TweenHandle modelTween01_;
};

}  // namespace stations
