/*
 * Fits the stage into a window's pixels and turns pointer positions back into stage units. The
 * scale, frame size and offsets from forWindow are what toStage and toStageEdge undo. StagePointer
 * chooses between those two by whether its latest press hit the stage.
 */
#include "platform/sdl/stage_mapping.h"

#include <algorithm>
#include <cmath>

namespace platform {

StageMapping StageMapping::forWindow(int pixelWidth, int pixelHeight) {
    StageMapping m;
    int w = std::max(1, pixelWidth), h = std::max(1, pixelHeight);
    // The tighter side decides: 1000×600 gives min(1.25, 1) = 1, an 800×600 frame and offsetX 100.
    // At 1×1 the minimum scale gives an 8×6 frame, so offsets can be negative.
    m.scale = std::max(kMinScale, std::min(w / engine::kStageWidth, h / engine::kStageHeight));
    m.frameWidth = std::max(1, static_cast<int>(std::lround(engine::kStageWidth * m.scale)));
    m.frameHeight = std::max(1, static_cast<int>(std::lround(engine::kStageHeight * m.scale)));
    // Whole pixels, so the frame is copied one to one and stays crisp.
    m.offsetX = (w - m.frameWidth) / 2;
    m.offsetY = (h - m.frameHeight) / 2;
    return m;
}

std::optional<engine::Point> StageMapping::toStage(double pixelX, double pixelY) const {
    // NaN fails every comparison, so it would slip past the range test below.
    if (!std::isfinite(pixelX) || !std::isfinite(pixelY)) return std::nullopt;
    double x = (pixelX - offsetX) / frameWidth * engine::kStageWidth;
    double y = (pixelY - offsetY) / frameHeight * engine::kStageHeight;
    if (x < 0 || y < 0 || x >= engine::kStageWidth || y >= engine::kStageHeight) return std::nullopt;
    return engine::Point{x, y};
}

std::optional<engine::Point> StageMapping::toStageEdge(double pixelX, double pixelY) const {
    if (!std::isfinite(pixelX) || !std::isfinite(pixelY)) return std::nullopt;
    double x = (pixelX - offsetX) / frameWidth * engine::kStageWidth;
    double y = (pixelY - offsetY) / frameHeight * engine::kStageHeight;
    // The last point inside, as toStage counts it: the right and bottom edges are outside.
    double right = std::nextafter(engine::kStageWidth, 0.0), bottom = std::nextafter(engine::kStageHeight, 0.0);
    return engine::Point{std::clamp(x, 0.0, right), std::clamp(y, 0.0, bottom)};
}

std::optional<engine::Point> StagePointer::press(const StageMapping& m, double pixelX, double pixelY) {
    auto p = m.toStage(pixelX, pixelY);
    pressedOnStage_ = p.has_value();
    return p;
}

std::optional<engine::Point> StagePointer::move(const StageMapping& m, double pixelX, double pixelY) const {
    return pressedOnStage_ ? m.toStageEdge(pixelX, pixelY) : m.toStage(pixelX, pixelY);
}

std::optional<engine::Point> StagePointer::release(const StageMapping& m, double pixelX, double pixelY) {
    // Mapped before the flag is cleared, so a drag released over the bars still yields an edge
    // point.
    auto p = move(m, pixelX, pixelY);
    pressedOnStage_ = false;
    return p;
}

}  // namespace platform
