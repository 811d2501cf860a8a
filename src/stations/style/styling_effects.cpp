#include "stations/style/styling_effects.h"

#include "model/hair_layout.h"
#include "model/salon_layout.h"

namespace stations::style {

using namespace model::hair;
using model::style::Tool;
using model::style::ToolKind;

void StylingEffects::applyTool(const Tool& tool, int s) {
    if (game_.clip(model::style::kProxy).currentFrame() != tool.proxyFrame || game_.state().glowval != s) return;
    switch (tool.kind) {
        case ToolKind::Cut: cut(s); break;
        case ToolKind::Restyle: restyle(s, tool.track); break;
        case ToolKind::PutUp: putUp(s); break;
    }
}

// One step shorter within the section's own track; nothing at the last step, on the put-up
// frame, or while the track and the hair's block disagree.
void StylingEffects::cut(int s) {
    const int n = sections_.steps(s);
    engine::Clip& hair = sections_.hairLayer(s);
    for (int track : kBlockTracks) {
        int frame = hair.currentFrame();
        if (game_.state().hairvalOf(s) != track || frame < frameOf(track, 1, n) || frame >= frameOf(track, n, n))
            continue;
        game_.clip(model::style::kProxy).gotoAndStop(model::style::kProxySnipping);
        hairfunc();
        hair.gotoAndStop(frame + 1);
    }
}

// Into `track` at the same length; the transition clip changes the hair when it ends.
void StylingEffects::restyle(int s, int track) {
    const int n = sections_.steps(s);
    game_.state().hairvalOf(s) = track;
    dreamtext();
    dream01();
    for (int k = 1; k <= n; ++k) {
        auto cell = cellOfHairFrame(sections_.hairLayer(s).currentFrame(), n);
        if (!cell || cell->step != k || cell->track == track) continue;
        game_.sound().rollsound();
        sections_.styleLayer(s).gotoAndStop(transitionFrameOf(track, k, n));
    }
}

// Loose hair of tracks 0, 1 and 3 goes up into a bun of the same track and length.
void StylingEffects::putUp(int s) {
    const int n = sections_.steps(s);
    dreamtext();
    dream01();
    auto cell = cellOfHairFrame(sections_.hairLayer(s).currentFrame(), n);
    if (!cell || cell->track == 2) return;
    game_.state().hairvalOf(s) = cell->track;
    game_.sound().rollsound();
    sections_.putUpLayer(s).gotoAndStop(transitionFrameOf(cell->track, cell->step, n));
}

void StylingEffects::release(std::string_view target, int s) {
    if (target != section(s).hotSpot) return;
    const int n = sections_.steps(s);
    game_.sound().rollsound();
    game_.state().hairvalOf(s) = 2;
    engine::Clip& up = sections_.putUpLayer(s);
    auto cell = cellOfPutUpFrame(up.currentFrame(), n);
    if (!cell || !isRestFrame(up.currentFrame())) return;
    sections_.styleLayer(s).gotoAndStop(transitionFrameOf(2, cell->step, n));
    up.gotoAndStop(noneFrame(n));
}

void StylingEffects::hairfunc() { game_.sound().cuttingsound(); }

void StylingEffects::dreamtext() {
    int& d = game_.state().dreamval;
    d += 1;
    if (d == 4) d = 0;
}

void StylingEffects::dream01() {
    int d = game_.state().dreamval;
    game_.clip(model::salon::kFacePath).gotoAndStop(d >= 1 && d <= 3 ? 2 : 4);
}

}  // namespace stations::style
