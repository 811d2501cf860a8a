// The client as the title shows her, smiling in her pink dress with a bow in her hair, built
// from the client model's own pictures: for the screens around the stations.
#pragma once

#include "engine/geometry.h"
#include "engine/symbol.h"

namespace model {

// Adds her to frame 1 of `s` with her model origin (the base of the neck) at `origin`, scaled by
// `scale`. Waving, her right arm is raised in a wave and she shows from the chest up: whatever
// is drawn over her must cover her below the chest.
void addSmilingClient(engine::Symbol& s, engine::Point origin, double scale, bool waving);

}  // namespace model
