// The cut-and-style station, scene level2: five tools on a tray cut, restyle and put up the ten
// hair sections of the client; a reset control and a next control close the station.
#pragma once

#include "engine/events.h"
#include "shell/refusal_cue.h"
#include "shell/salon_game.h"
#include "stations/style/hair_sections.h"
#include "stations/style/strand_transitions.h"
#include "stations/style/styling_effects.h"
#include "stations/style/tool_tray.h"

namespace stations {

class StyleStation : public shell::Scene {
public:
    explicit StyleStation(shell::SalonGame& game);

    // Arrival on level2.
    void enter() override;
    std::vector<shell::EntryChange> entryChanges() const override;

    // Stage handlers.
    void mousemove02(const engine::PointerEvent& e) { sections_.mousemove02(e); }
    void overFun2(const engine::PointerEvent& e) { tray_.overFun2(e); }
    void mouseclick02(const engine::PointerEvent& e);

    void removefilters() { sections_.removefilters(); }

private:
    void putOnStartingLook();
    void reset();
    void leave();
    void pointToTheBows();

    shell::SalonGame& game_;
    style::HairSections sections_;
    style::ToolTray tray_;
    style::StylingEffects effects_;
    style::StrandTransitions strands_;
    shell::RefusalCue refusal_;
};

}  // namespace stations
