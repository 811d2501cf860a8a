#include "shell/house_ads.h"

namespace shell {

platform::AdSource HouseAds::forEachGame(int readyAfterTicks) {
    return platform::AdSource(
        [readyAfterTicks](engine::Stage& stage) { return std::make_unique<HouseAds>(stage, readyAfterTicks); });
}

void HouseAds::initialise(const std::string&) { initialised_ = true; }

uint64_t HouseAds::now() const { return stage_.tickCount(); }

void HouseAds::load() {
    discardClosed();
    if (!initialised_ || pending_) return;  // a pending advert keeps its place in the queue
    pending_ = true;
    loadTick_ = now();
}

bool HouseAds::isReady() const { return pending_ && !showing() && now() >= loadTick_ + uint64_t(readyAfterTicks_); }

void HouseAds::show() {
    engine::Clip* root = stage_.root();
    if (!isReady() || !root) return;
    discardClosed();
    std::shared_ptr<engine::Clip> card = stage_.instantiate(kCardSymbol, kCardName);
    if (!card) return;
    pending_ = false;
    if (engine::Clip* closeButton = card->find(kCloseName)) {
        closeButton->setClickable(true);
        closeButton->listeners().add(engine::EventKind::Click, "closeAd",
                                     [this](const engine::PointerEvent&) { close(); });
    }
    root->addChild(card);  // runtime children stand above every authored clip
    card_ = card;
}

bool HouseAds::showing() const {
    auto card = card_.lock();
    return card && card->parent() && card->visible();
}

void HouseAds::close() {
    // Hidden at once, so the next event already reaches the scene; removed at the next advert
    // call, since the tap that closes it is still being delivered to its button.
    if (auto card = card_.lock()) card->setVisible(false);
}

void HouseAds::discardClosed() {
    auto card = card_.lock();
    if (!card || card->visible()) return;
    if (engine::Clip* parent = card->parent()) parent->removeChild(card.get());
    card_.reset();
}

}  // namespace shell
