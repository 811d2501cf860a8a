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
};

}  // namespace platform
