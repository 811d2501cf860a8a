// How the 800×600 stage sits in a window of any size: scaled to fit with its aspect kept,
// centred, with bars on the two sides that are left over.
#pragma once

#include <optional>

#include "engine/geometry.h"

namespace platform {

struct StageMapping {
    // The smallest scale the mapping gives, so that a 1×1 or minimised window still has a
    // drawable stage and no division by zero.
    static constexpr double kMinScale = 0.01;

    double scale = 1;      // window pixels per stage unit
    int frameWidth = 800;  // the stage's size in window pixels, as the frame is rendered
    int frameHeight = 600;
    int offsetX = 0;  // top left of the stage in window pixels
    int offsetY = 0;

    // The mapping for a window whose drawable area is pixelWidth × pixelHeight pixels.
    static StageMapping forWindow(int pixelWidth, int pixelHeight);

    // The stage point under a window pixel position; none in the bars or outside the stage.
    std::optional<engine::Point> toStage(double pixelX, double pixelY) const;
    // The stage point nearest a window pixel position: on the stage's edge for one outside it.
    std::optional<engine::Point> toStageEdge(double pixelX, double pixelY) const;
};

// One pointer (the mouse, or the finger that drives the game) as the stage sees it. A press
// counts only on the stage. A pointer pressed there stays the stage's until it is released:
// its moves and its release reach the stage wherever they happen (over the bars, outside the
// window), at the nearest point of the stage's edge, so that a garment dragged off the stage
// is still dropped. Any other move or release counts only over the stage.
class StagePointer {
public:
    std::optional<engine::Point> press(const StageMapping& m, double pixelX, double pixelY);
    std::optional<engine::Point> move(const StageMapping& m, double pixelX, double pixelY) const;
    std::optional<engine::Point> release(const StageMapping& m, double pixelX, double pixelY);
    bool pressedOnStage() const { return pressedOnStage_; }

private:
    bool pressedOnStage_ = false;
};

}  // namespace platform
