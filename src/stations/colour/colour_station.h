// The colour station (scene level3): a shelf of eight paint pots, a brush that a press on a pot
// loads and hangs on the pointer, and the hair sections it colours on release. A colour is
// never painted into the art: it is one filter list and one colour transform on a section's
// hair layer, so a new colour replaces the old one and clearing restores the art.
#pragma once

#include <array>
#include <string>

#include "engine/clip.h"
#include "engine/events.h"
#include "engine/filters.h"
#include "shell/refusal_cue.h"
#include "shell/salon_game.h"
#include "shell/title_scene.h"
#include "stations/colour/colour_recipes.h"

namespace stations {

class ColourStation : public shell::Scene {
public:
    explicit ColourStation(shell::SalonGame& game);

    // The entry of root frame 5.
    void enter() override;
    std::vector<shell::EntryChange> entryChanges() const override;

    // Stage handlers, registered by the entry and removed by the back and next controls.
    void overFun3(const engine::PointerEvent& e);    // pot hover looks
    void mousemove1(const engine::PointerEvent& e);  // the hair section under the pointer
    void mousedown1(const engine::PointerEvent& e);  // pick, put back, reset, back, next
    void mouseup1(const engine::PointerEvent& e);    // colour the section under the pointer

    void wronghit01();        // the zones that take the brush back come into play
    void removefilters01();   // no section under the pointer
    void colorvalcheck();     // the sound of a stroke, and the recipe of the brush's colour
    void resetcolors();       // both tints back to identity
    void coloroption(int k);  // colour k's recipe, 1..8 (coloroption11 … coloroption18)
    void clearHairColour();   // every hair layer back to its own art

private:
    // R1..R8 for one pot: whether its condition held (and so it was picked).
    bool pickIfChosen(int swatchIndex, const std::string& target);
    void putBackIfOnZone();  // R9
    // A loaded brush covers the controls: a press on one shows where the brush goes first.
    void pointToTheWaterIfOnAControl(engine::Point p);
    void reset();  // R10
    void back();   // R11
    void next();   // R12
    void removeHandlers();
    void colourSection(int section);
    bool brushOverlaps(const char* path);
    engine::Clip& brush();
    engine::Clip& hairLayer(int section);

    shell::SalonGame& game_;
    shell::StoreLinks links_;
    shell::RefusalCue refusal_;

    engine::ColorTransform myColor1_, myColor2_;  // the tints of colours 7 and 8
    engine::FilterList filterBW_;                 // the filter of the last matrix colour
    engine::ColorMatrix matrix_ = engine::identityMatrix();
    engine::ColorMatrixFilter colorMatrix_;
    std::array<colour::AdjustSettings, 6> settings_{};  // color11 … color16, kept after use
};

}  // namespace stations
