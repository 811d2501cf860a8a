// The game-state fields of the salon; the title entry sets every one of them.
#pragma once

#include <array>

namespace shell {

struct GameState {
    bool bool_ = true;              // "bool": the style station's starting look is still to be put on
    bool bool2 = true;              // the make-up station's starting look is still to be put on
    int waterCount = 0;             // wash progress: 0 dry, 1 and 2 wetting, 10 wet
    int glowval = 0;                // hair section under the pointer, 0 for none
    std::array<int, 10> hairval{};  // style track of sections 1..10 (hairval01 … hairval010)
    int colorvalue = 0;             // colour held by the brush, 0 for none
    int dreamval = 0;               // the client's face-reaction cycle counter
    bool adsloaded = false;         // the advert service is initialised; never cleared

    int& hairvalOf(int section) { return hairval.at(section - 1); }
    int hairvalOf(int section) const { return hairval.at(section - 1); }
    // The title's reset of the play fields; dreamval is reset by its own later step of the title.
    void resetForTitle() {
        bool_ = true;
        bool2 = true;
        waterCount = 0;
        glowval = 0;
        hairval.fill(0);
        colorvalue = 0;
    }
};

}  // namespace shell
