#include "platform/headless/headless_ads.h"

namespace platform {

void HeadlessAds::initialise(const std::string& adUnitId) {
    ++initialised_;
    adUnitId_ = adUnitId;
}

// A failed load leaves an advert already pending in place, as a real network would.
void HeadlessAds::load() {
    ++loads_;
    if (fill_) ready_ = true;
}

void HeadlessAds::show() {
    if (!ready_) return;
    ready_ = false;
    ++shown_;
}

}  // namespace platform
