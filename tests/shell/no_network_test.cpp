// A stock build has no advert server: the banners show their own art and the game asks nothing of
// the network. Setting a server brings the banners' requests back as they always were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "shell/automation/runner.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"
#include "support/game_fixture.h"

namespace {

TEST(NoNetwork, TitleAndFinishAskForTheAdvertOnlyWhenAServerIsSet) {
    const struct {
        const char* server;
        int titleRequests, finishRequests;  // one per banner of the scene
    } cases[] = {{"", 0, 0}, {"http://ads.test/md.request.php", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
        shell::Settings settings = testing_support::stockSettings();
        settings.promoServer = c.server;
        shell::SalonGame game(h.services, SALON_ASSETS_DIR, settings);
        const std::string advert =
            shell::PromoBanner::advertRequest(c.server, settings.promoSiteId, settings.promoSecondId);
        auto ticks = [&](int n) {
            for (int i = 0; i < n; ++i) game.tick();
        };
        ticks(engine::kTicksPerSecond + 5);
        EXPECT_EQ(h.http.requested(), std::vector<std::string>(c.titleRequests, advert));
        game.gotoScene("instPage");
        game.gotoScene("final");
        ticks(engine::kTicksPerSecond + 5);
        for (const auto& child : game.root().children()) {
            if (child->name() != "cross") continue;
            engine::Point p = shell::automation::ScriptRunner::pointFor(game.stage(), *child);
            game.stage().pointerMove(p);
            game.stage().pointerDown(p);
            game.stage().pointerUp(p);
        }
        game.gotoScene("startPage");
        ticks(5);
        EXPECT_EQ(h.http.requested(),
                  std::vector<std::string>(c.titleRequests + c.finishRequests + c.titleRequests, advert));
        EXPECT_TRUE(h.urls.opened().empty());
    }
}

}  // namespace
