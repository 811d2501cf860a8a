/*
 * Fits the stage into a window and maps window pixels back to stage points, using the frame size
 * and offsets that forWindow() worked out.
 */
#include "platform/sdl/stage_mapping.h"

#include <algorithm>
#include <cmath>

namespace platform {

StageMapping StageMapping::forWindow(int pixelWidth, int pixelHeight) {
    StageMapping m;
    int w = std::max(1, pixelWidth), h = std::max(1, pixelHeight);
    // The tighter side decides: a 1000×600 window gives min(1.25, 1) = 1, an 800×600 frame and
    // offsetX 100.
    m.scale = std::max(kMinScale, std::min(w / engine::kStageWidth, h / engine::kStageHeight));
    m.frameWidth = std::max(1, static_cast<int>(std::lround(engine::kStageWidth * m.scale)));
    m.frameHeight = std::max(1, static_cast<int>(std::lround(engine::kStageHeight * m.scale)));
    // Whole pixels, so the frame is copied one to one and stays crisp.
    m.offsetX = (w - m.frameWidth) / 2;
    m.offsetY = (h - m.frameHeight) / 2;
    return m;
}

std::optional<engine::Point> StageMapping::toStage(double pixelX, double pixelY) const {
    if (!std::isfinite(pixelX) || !std::isfinite(pixelY)) return std::nullopt;
    double x = (pixelX - offsetX) / frameWidth * engine::kStageWidth;
    double y = (pixelY - offsetY) / frameHeight * engine::kStageHeight;
    // The far edges are excluded: in that window pixel 100 gives x = 0, while pixel 900 gives 800
    // and no point.
    if (x < 0 || y < 0 || x >= engine::kStageWidth || y >= engine::kStageHeight) return std::nullopt;
    return engine::Point{x, y};
}

}  // namespace platform
