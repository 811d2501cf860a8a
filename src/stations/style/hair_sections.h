// The ten hair sections on the client model, as the cut-and-style station reaches them, and
// the hover highlight that names the section a tool acts on.
#pragma once

#include <string>
#include <vector>

#include "engine/clip.h"
#include "engine/events.h"
#include "engine/filters.h"
#include "model/hair_layout.h"
#include "shell/salon_game.h"

namespace stations::style {

class HairSections {
public:
    explicit HairSections(shell::SalonGame& game) : game_(game) {}

    engine::Clip& section(int s) { return game_.clip(model::hair::section(s).path); }
    engine::Clip& hairLayer(int s) { return game_.clip(model::hair::hairLayerPath(s)); }
    engine::Clip& styleLayer(int s) { return game_.clip(model::hair::styleLayerPath(s)); }
    engine::Clip& putUpLayer(int s) { return game_.clip(model::hair::putUpLayerPath(s)); }
    static int steps(int s) { return model::hair::section(s).steps; }

    // A fresh highlight for this visit: yellow outer glow, blur 10, strength 2.
    void makeGlow();
    // Hover selection: the first section (1 to 10) whose drawn shape holds the pointer glows.
    void mousemove02(const engine::PointerEvent& e);
    // No section highlighted: glowval 0 and every section's filter list empty.
    void removefilters();

    // No section put up and none being put up.
    bool noneUp();
    // The first section (1 to 10) put up or being put up; 0 for none.
    int firstUp();
    // Paths of the release bows on show, section 1 first (a section being put up has none yet).
    std::vector<std::string> shownBows();

private:
    shell::SalonGame& game_;
    engine::GlowFilter myGlow_;
};

}  // namespace stations::style
