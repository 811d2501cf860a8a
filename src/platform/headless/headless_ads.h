// The interstitial-advert service without an advert network: whether a load fills is set by
// fill(), and every call is counted.
#pragma once

#include <string>

#include "platform/services.h"

namespace platform {

class HeadlessAds final : public AdService {
public:
    // Whether later loads succeed (off at first).
    void fill(bool on) { fill_ = on; }

    void initialise(const std::string& adUnitId) override;
    void load() override;
    bool isReady() const override { return ready_; }
    // Shows the pending advert, if one is ready; with none ready nothing is shown or counted.
    void show() override;

    int initialised() const { return initialised_; }
    int loads() const { return loads_; }
    int shown() const { return shown_; }
    const std::string& adUnitId() const { return adUnitId_; }

private:
    bool fill_ = false;
    bool ready_ = false;
    int initialised_ = 0;
    int loads_ = 0;
    int shown_ = 0;
    std::string adUnitId_;
};

}  // namespace platform
