#include "stations/style/strand_transitions.h"

#include <set>
#include <string>

#include "engine/stage.h"
#include "model/hair_layout.h"

namespace stations::style {

using namespace model::hair;

namespace {

// The section's hair layer, seen from a clip standing on one of the section's layers.
engine::Clip* hairOf(engine::Clip& clip) {
    // Climbs from transition clip to layer to section, and gives null if a link is missing, so
    // callers test the result.
    engine::Clip* layer = clip.parent();
    engine::Clip* section = layer ? layer->parent() : nullptr;
    return section ? section->child(kHairLayer) : nullptr;
}

// The clip ends by moving its layer from the transition frame 2j - 1 to the rest frame 2j.
void restLayer(engine::Clip& clip) {
    // For example, a style layer on frame 7 moves to frame 8, whose script then puts the hair on
    // frame 4.
    if (engine::Clip* layer = clip.parent()) layer->gotoAndStop(layer->currentFrame() + 1);
}

}  // namespace

void StrandTransitions::attachScripts(engine::Library& lib) {
    std::set<std::string> styleClips, putUpClips;
    for (const Section& sec : kSections) {
        const int s = sec.index, n = sec.steps;
        engine::Symbol& style = lib.get(styleLayerSymbol(s));
        for (int j = 1; j <= 4 * n; ++j) {
            style.script(2 * j, [j](engine::Clip& layer) {
                engine::Clip* section = layer.parent();
                if (engine::Clip* hair = section ? section->child(kHairLayer) : nullptr) hair->gotoAndStop(j);
            });
        }
        engine::Symbol& up = lib.get(putUpLayerSymbol(s));
        std::string hotSpot(sec.hotSpot);
        for (int j = 1; j <= 3 * n; ++j) {
            up.script(2 * j, [hotSpot](engine::Clip& layer) {
                if (engine::Clip* spot = layer.child(hotSpot)) spot->setClickable(true);
            });
        }

        for (int track : kBlockTracks) {
            std::string name = styleTransitionSymbol(s, track);
            if (!styleClips.insert(name).second) continue;
            StyleTiming t = styleTiming(s, track);
            engine::Symbol& clip = lib.get(name);
            clip.script(t.fadeOut, [this](engine::Clip& self) {
                if (engine::Clip* hair = hairOf(self)) fade(*hair, 1, 0);
            });
            clip.script(t.fadeIn, [this](engine::Clip& self) {
                if (engine::Clip* hair = hairOf(self)) fade(*hair, 0, 1);
            });
            clip.script(t.end(), [](engine::Clip& self) {
                self.stop();
                restLayer(self);
            });
        }
        for (int track : kPutUpTracks) {
            std::string name = putUpTransitionSymbol(s, track);
            if (!putUpClips.insert(name).second) continue;
            engine::Symbol& clip = lib.get(name);
            clip.script(kPutUpHideFrame, [](engine::Clip& self) {
                if (engine::Clip* hair = hairOf(self)) hair->gotoAndStop(hair->totalFrames());  // the put-up frame
            });
            clip.script(clip.frameCount(), [](engine::Clip& self) {
                self.stop();
                restLayer(self);
            });
        }
    }
}

// A fade-out runs from opaque to clear and a fade-in from clear to opaque, whatever a fade cut
// short left: each restyle shows the old hair going and the new one coming whole.
void StrandTransitions::fade(engine::Clip& hair, double from, double to) {
    std::erase_if(fades_, [&](const Fade& f) {
        auto clip = f.hair.lock();
        if (clip.get() == &hair && f.tween) f.tween->cancel();
        return !clip || clip.get() == &hair || !f.tween || !f.tween->running();
    });
    auto tween = stage_.tweens().tween(hair, engine::TweenProp::Alpha, from, to, kFadeSeconds, engine::Ease::StrongOut);
    fades_.push_back({hair.weak(), tween});
}

// Sets no alpha itself. StyleStation::reset does that afterwards, since a fade still running would
// overwrite the value.
void StrandTransitions::cancelFades() {
    for (Fade& f : fades_)
        if (f.tween) f.tween->cancel();
    fades_.clear();
}

}  // namespace stations::style
