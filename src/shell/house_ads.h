// The game's own interstitial adverts: a bundled full-screen card for more Quillaby games over a
// dimmed stage, shown above everything until the player taps its big round close button. There
// is no advert network: a load is ready a moment after it is asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/services.h"

namespace shell {

class HouseAds final : public platform::AdService {
public:
    static constexpr const char* kCardSymbol = "HouseAdCard";
    static constexpr const char* kCardName = "houseAdMc";
    static constexpr const char* kCloseName = "adCloseBut";
    static constexpr int kDefaultReadyTicks = engine::kTicksPerSecond;

    // Adverts on `stage`, the game's (its library has the card's symbol). A load is ready
    // `readyAfterTicks` frame-loop ticks after it is asked for (0: at once).
    explicit HouseAds(engine::Stage& stage, int readyAfterTicks = kDefaultReadyTicks)
        : stage_(stage), readyAfterTicks_(readyAfterTicks) {}

    // The house adverts for the platform's services: each game gets its own, made for its stage
    // when the game is built.
    static platform::AdSource forEachGame(int readyAfterTicks = kDefaultReadyTicks);

    void initialise(const std::string& adUnitId) override;
    void load() override;
    bool isReady() const override;
    // Puts the card on top of the whole stage; it takes every pointer event until closed.
    void show() override;

    bool showing() const;
    // What the close button does.
    void close();

private:
    uint64_t now() const;
    // Removes a card closed earlier (never from inside the close button's own tap).
    void discardClosed();

    engine::Stage& stage_;
    int readyAfterTicks_;
    bool initialised_ = false;
    bool pending_ = false;  // a load was asked for and not shown yet
    uint64_t loadTick_ = 0;
    std::weak_ptr<engine::Clip> card_;
};

}  // namespace shell
