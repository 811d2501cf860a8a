// What a tap does to the client's hair: the cut, the three restyles, the put-up, the release
// from a bun, and the client's face reacting to the styling.
#pragma once

#include <string_view>

#include "model/style_scene.h"
#include "shell/salon_game.h"
#include "stations/style/hair_sections.h"

namespace stations::style {

class StylingEffects {
public:
    StylingEffects(shell::SalonGame& game, HairSections& sections) : game_(game), sections_(sections) {}

    // The held tool's rules for section s; they apply while the tool is held and s glows.
    void applyTool(const model::style::Tool& tool, int s);
    // A tap on section s's release bow lets its hair down into track 2.
    void release(std::string_view target, int s);

    void hairfunc();   // the cutting sound
    void dreamtext();  // one more styling tap in the face cycle of four
    void dream01();    // the face for the cycle: frame 2 three times, then frame 4

private:
    void cut(int s);
    void restyle(int s, int track);
    void putUp(int s);

    shell::SalonGame& game_;
    HairSections& sections_;
};

}  // namespace stations::style
