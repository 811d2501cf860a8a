#include "shell/art_ahead.h"

#include <iterator>
#include <utility>
#include <string_view>

#include "shell/salon_game.h"

namespace shell {

namespace {
// A changing tree (a hint bobbing, the client being styled) is looked at again at most this often.
constexpr uint64_t kRecollectTicks = engine::kTicksPerSecond;
// A scene a back control leads to is got ready, and kept, only while the cache holds at most
// this share of its budget: at a tablet's scale, three stations' art would not fit beside each
// other, and the station ahead comes first.
constexpr double kBackShare = 0.5;

int frameOf(const char* label) {
    for (int i = 0; i < int(std::size(kSceneLabels)); ++i)
        if (std::string_view(kSceneLabels[i]) == label) return i + 1;
    return 0;
}
}  // namespace

std::vector<int> scenesAfter(int frame) {
    // The order of play: title, instructions, steam, wash, style, colour, make-up, dress-up,
    // finish, title again; colour, make-up and dress-up have a back control to the station before.
    // Beside it the look-book, opened from the title and left back to it.
    static const char* const kFlow[][3] = {
        {"startPage", "instPage", "lookBook"}, {"lookBook", "startPage", nullptr}, {"instPage", "level1", nullptr},
        {"level1", "level6", nullptr},         {"level6", "level2", nullptr},      {"level2", "level3", nullptr},
        {"level3", "level4", "level2"},        {"level4", "level5", "level3"},     {"level5", "final", "level4"},
        {"final", "startPage", nullptr},
    };
    std::vector<int> after;
    for (const auto& row : kFlow) {
        if (frameOf(row[0]) != frame) continue;
        for (int i = 1; i < 3 && row[i]; ++i) after.push_back(frameOf(row[i]));
    }
    return after;
}

ArtAhead::ArtAhead(engine::Stage& stage, std::function<std::vector<EntryChange>(int frame)> entryChanges)
    : stage_(stage), entryChanges_(std::move(entryChanges)) {}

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
    const std::vector<int> after = scenesAfter(frame_);
    for (size_t k = 0; k < after.size(); ++k) {
        const int frame = after[k];
        if (k == 1) backNeeds_ = needs_.size();  // the next in the order of play comes first
        std::vector<std::pair<const engine::Clip*, engine::LookAhead>> changed;
        if (entryChanges_)
            for (const EntryChange& e : entryChanges_(frame))
                if (const engine::Clip* c = stage_.find(e.path)) changed.push_back({c, {e.scale, e.frame, e.visible}});
        auto lookOf = [&](const engine::Clip& c) {
            for (const auto& [clip, look] : changed)
                if (clip == &c) return look;
            return engine::LookAhead{};
        };
        for (const auto& child : root->childrenOn(frame)) engine::collectRasterNeeds(*child, dev, needs_, lookOf);
        auto shown = lastShown_.find(frame);
        if (shown != lastShown_.end()) needs_.insert(needs_.end(), shown->second.begin(), shown->second.end());
    }
    if (after.size() < 2) backNeeds_ = needs_.size();
}

size_t ArtAhead::limitAt(size_t need) const {
    size_t budget = stage_.art().rasterBudget();
    return need < backNeeds_ ? budget : size_t(double(budget) * kBackShare);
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
        if (art.cachedRasterBytes() + size_t(size) * 4 > limitAt(next_)) continue;  // made when it shows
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
    for (size_t i = 0; i < needs_.size(); ++i)
        if (i < backNeeds_ || stage_.art().cachedRasterBytes() <= limitAt(i))
            stage_.art().keep(*needs_[i].kind, needs_[i].scale);
}

double ArtAhead::shownSceneReadiness() {
    if (scale_ <= 0 || shownNeeds_ == 0) return scale_ > 0 ? 1 : 0;
    size_t cached = 0;
    for (size_t i = 0; i < shownNeeds_; ++i) cached += stage_.art().keep(*needs_[i].kind, needs_[i].scale);
    return double(cached) / double(shownNeeds_);
}

}  // namespace shell
