#include "shell/art_ahead.h"

#include <iterator>
#include <string_view>

#include "shell/salon_game.h"

namespace shell {

namespace {
// A changing tree (a hint bobbing, the client being styled) is looked at again at most this often.
constexpr uint64_t kRecollectTicks = engine::kTicksPerSecond;

int frameOf(const char* label) {
    for (int i = 0; i < int(std::size(kSceneLabels)); ++i)
        if (std::string_view(kSceneLabels[i]) == label) return i + 1;
    return 0;
}
}  // namespace

std::vector<int> scenesAfter(int frame) {
    // The order of play: title, instructions, steam, wash, style, colour, make-up, dress-up,
    // finish, title again; colour, make-up and dress-up have a back control to the station before.
    static const char* const kFlow[][3] = {
        {"startPage", "instPage", nullptr}, {"instPage", "level1", nullptr}, {"level1", "level6", nullptr},
        {"level6", "level2", nullptr},      {"level2", "level3", nullptr},   {"level3", "level4", "level2"},
        {"level4", "level5", "level3"},     {"level5", "final", "level4"},   {"final", "startPage", nullptr},
    };
    std::vector<int> after;
    for (const auto& row : kFlow) {
        if (frameOf(row[0]) != frame) continue;
        for (int i = 1; i < 3 && row[i]; ++i) after.push_back(frameOf(row[i]));
    }
    return after;
}

ArtAhead::ArtAhead(engine::Stage& stage) : stage_(stage) {}

void ArtAhead::collectIfStale(double deviceScale) {
    engine::Clip* root = stage_.root();
    if (!root) return;
    bool moved = root->revision() != revision_ && stage_.tickCount() >= collectedTick_ + kRecollectTicks;
    if (root->currentFrame() == frame_ && deviceScale == scale_ && (next_ < needs_.size() || !moved)) return;
    bool entered = root->currentFrame() != frame_;
    if (deviceScale != scale_) lastShown_.clear();  // made for another screen
    frame_ = root->currentFrame();
    scale_ = deviceScale;
    revision_ = root->revision();
    collectedTick_ = stage_.tickCount();
    needs_.clear();
    next_ = 0;
    engine::Affine dev = engine::Affine::scale(deviceScale, deviceScale) * root->localTransform();
    for (const auto& child : root->children()) engine::collectRasterNeeds(*child, dev, needs_);
    shownNeeds_ = needs_.size();
    if (entered) lastShown_[frame_].assign(needs_.begin(), needs_.end());  // the entry's look
    // The next scenes as their root frame lays them out (the clips that stay as they are now),
    // and as they were drawn when last shown.
    for (int frame : scenesAfter(frame_)) {
        for (const auto& child : root->childrenOn(frame)) engine::collectRasterNeeds(*child, dev, needs_);
        auto shown = lastShown_.find(frame);
        if (shown != lastShown_.end()) needs_.insert(needs_.end(), shown->second.begin(), shown->second.end());
    }
}

int ArtAhead::prepare(const PrepareSlice& slice) {
    collectIfStale(slice.deviceScale);
    engine::ArtStore& art = stage_.art();
    int made = 0;
    int64_t pixels = 0;
    for (; next_ < needs_.size(); ++next_) {
        const engine::RasterNeed& need = needs_[next_];
        if (art.keep(*need.kind, need.scale)) continue;
        int64_t size = art.rasterPixels(*need.kind, need.scale);
        if (art.cachedRasterBytes() + size_t(size) * 4 > art.rasterBudget()) continue;  // made when it shows
        if (made > 0 && (made >= slice.rasters || (slice.pixels > 0 && pixels + size > slice.pixels) ||
                         (slice.outOfTime && slice.outOfTime())))
            break;
        art.raster(*need.kind, need.scale);
        ++made;
        pixels += size;
    }
    return made;
}

void ArtAhead::keepCached() {
    if (scale_ <= 0) return;  // nothing was ever prepared (a headless run)
    collectIfStale(scale_);
    for (const engine::RasterNeed& need : needs_) stage_.art().keep(*need.kind, need.scale);
}

double ArtAhead::shownSceneReadiness() {
    if (scale_ <= 0 || shownNeeds_ == 0) return scale_ > 0 ? 1 : 0;
    size_t cached = 0;
    for (size_t i = 0; i < shownNeeds_; ++i) cached += stage_.art().keep(*needs_[i].kind, needs_[i].scale);
    return double(cached) / double(shownNeeds_);
}

}  // namespace shell
