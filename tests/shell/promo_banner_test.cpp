// The cross-promotion banners of the finish scene against a real advert server on 127.0.0.1,
// fetched with the game's real HTTP client.
#include <arpa/inet.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cairo_string_stream.h"
#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/http_image_loader.h"
#include "platform/real/curl_http.h"
#include "platform/real/threaded_image_loader.h"
#include "shell/automation/runner.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"
#include "support/game_fixture.h"
#include "support/local_http_server.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using AdvertServer = testing_support::LocalHttpServer;

// Paints one flat colour and encodes it to PNG in memory: cairo hands each piece of output to
// appendToString together with the address of bytes, so no temporary file is needed.
std::string png(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.4);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// An address where nothing listens.
std::string deadServerUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port is left at zero, so bind takes a free one from the kernel and getsockname reads
    // back which. Once the socket is closed the number has no listener behind it, and a connection
    // is refused rather than left hanging.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/md.request.php";
}

// Members are built from top to bottom and lean on those before them: the HTTP client's policy
// needs the server's address, the image loader needs the client, and services bundles them. The
// game comes after these, so it is destroyed while everything it was given still exists. Keep that
// order when adding a member.
class Banner : public ::testing::Test {
protected:
    AdvertServer server;
    platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    platform::CurlHttp curl{platform::NetworkPolicy(server.url("/md.request.php"))};
    platform::ThreadedImageLoader images{curl};
    platform::Services services{h.audio, h.urls, h.dialogs,     curl,     images,
                                h.ads,   h.log,  h.memoryLooks, h.speech, h.device};
    std::unique_ptr<shell::SalonGame> game;
    const std::string picture = png(300, 250);

    // Short limits let a silent or slow server fail well inside the five seconds that pumpUntil
    // allows; a test that needs a longer wait sets its own before the game starts.
    void SetUp() override { curl.setTimeouts({500ms, 1500ms}); }

    // The game on its title, the title's own banner requests (if it shows one) settled and forgotten.
    void startGame(const std::string& advertServer = "") {
        shell::Settings settings = testing_support::stockSettings();
        settings.promoServer = advertServer.empty() ? server.url("/md.request.php") : advertServer;
        game = std::make_unique<shell::SalonGame>(services, SALON_ASSETS_DIR, settings);
        // The order matters: only when the title's requests are over can the server's record and
        // the log be wiped, or a late one would be counted among those of the finish scene.
        settle();
        server.forget();
        h.log.clear();
    }
    // The finish scene with its two banners just made.
    void goToFinish() {
        game->gotoScene("instPage");
        game->gotoScene("final");
    }
    // Past the entry iris, which covers the scene for a second, and until the way out opens.
    void openScene() {
        // The ticks follow one another without sleeping, so two seconds of game time pass with no
        // real time set aside for the network. A delayed reply may still be on its way when this
        // returns.
        for (int i = 0; i < 2 * engine::kTicksPerSecond; ++i) game->tick();
    }
    void enterFinish(const std::string& advertServer = "") {
        startGame(advertServer);
        goToFinish();
        openScene();
    }
    // A reply of three fields (and a fourth) with the click link and the picture's address.
    void serveAdvert(const std::string& imagePath = "/ad.png") {
        // The fields are split at -qx-: first a plain A, then the click link, then the picture's
        // address, then a fourth that must not disturb the other three.
        server.route("/md.request.php",
                     {"A-qx-" + server.url("/click?ad=7") + "-qx-" + server.url(imagePath) + "-qx-ignored"});
        server.route("/ad.png", {picture});
    }

    // Each round ticks the game before it asks, then sleeps two real milliseconds so that the
    // server and the loaders can get on. The limit is in real time, but every round also moves the
    // scene on by a tick.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5s) {
        auto deadline = Clock::now() + limit;
        while (Clock::now() < deadline) {
            game->tick();
            if (done()) return true;
            std::this_thread::sleep_for(2ms);
        }
        return done();
    }
    // Until every request has finished (or timed out).
    void settle() {
        // A fatal assertion in a helper returns from the helper alone: on a timeout the test is
        // marked as failed, but its caller carries on with the next line.
        ASSERT_TRUE(pumpUntil([&] { return !curl.busy(); }));
    }

    std::vector<engine::Clip*> banners() {
        std::vector<engine::Clip*> out;
        for (const auto& c : game->root().children())
            if (c->name() == "cross") out.push_back(c.get());
        return out;
    }
    engine::Clip* shownImage(engine::Clip& banner) { return banner.child("myLoader"); }
    // True at once when there is no banner at all, so a test that relies on it has to check
    // separately that banners() is not empty.
    bool allShowImages() {
        for (engine::Clip* b : banners())
            if (!shownImage(*b)) return false;
        return true;
    }
    void tap(engine::Clip& clip) {
        engine::Point p = shell::automation::ScriptRunner::pointFor(game->stage(), clip);
        game->stage().pointerMove(p);
        game->stage().pointerDown(p);
        game->stage().pointerUp(p);
    }
    // A grown-up answers the gate that the click-through brought up (if any) and passes it.
    void passGate() { testing_support::answerGate(*game, true); }
    bool gateShowing() { return game->gate().showing(); }
    // Taken from the build's settings while the game runs on stockSettings, so the expected query
    // holds only as long as the two carry the same ids.
    std::string site() const { return shell::Settings::fromBuild().promoSiteId; }
    std::string second() const { return shell::Settings::fromBuild().promoSecondId; }
};

TEST_F(Banner, EachBannerSendsTheAdvertQueryAsItStands) {
    serveAdvert();
    enterFinish();
    ASSERT_EQ(banners().size(), 2u);
    ASSERT_TRUE(pumpUntil([&] { return server.requests("/md.request.php").size() == 2; }));
    const std::string expected = "GET /md.request.php?s=" + site() + "&o=" + second() +
                                 "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1"
                                 "&sdk=banner&u_wv=MozillaAndroid HTTP/1.1";
    for (const std::string& line : server.requests("/md.request.php")) EXPECT_EQ(line, expected);
    for (const std::string& raw : server.rawRequests()) EXPECT_EQ(raw.find("Content-Length"), std::string::npos);
    EXPECT_EQ(shell::PromoBanner::advertRequest("http://h/md.request.php", "S", "O"),
              "http://h/md.request.php?s=S&o=O&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads="
              "&c.mraid=1&sdk=banner&u_wv=MozillaAndroid");
}

TEST_F(Banner, ThreeFieldReplyShowsThePictureAndATapOpensTheClickThrough) {
    serveAdvert();
    server.route("/click", {"  https://store.example/quillaby?from=banner \r\n"});
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    for (engine::Clip* b : banners()) {
        engine::Clip* image = shownImage(*b);
        EXPECT_EQ(b->children().back().get(), image);  // topmost
        ASSERT_NE(image->image(), nullptr);
        EXPECT_EQ(cairo_image_surface_get_width(image->image()), 300);
        EXPECT_DOUBLE_EQ(image->x(), 0);
        EXPECT_DOUBLE_EQ(image->y(), 0);
        EXPECT_DOUBLE_EQ(image->scaleX(), 1);
    }
    // One log line per progress notice: loaded and total bytes; the last of each load is whole.
    const std::string whole = std::to_string(picture.size()) + " " + std::to_string(picture.size());
    ASSERT_FALSE(h.log.lines().empty());
    for (const std::string& line : h.log.lines())
        EXPECT_TRUE(std::regex_match(line, std::regex("[0-9]+ [0-9]+"))) << line;
    EXPECT_GE(std::count(h.log.lines().begin(), h.log.lines().end(), whole), 2);

    tap(*banners().front());
    // The click-through is asked for at once; the address waits for a grown-up.
    ASSERT_TRUE(pumpUntil([&] { return gateShowing(); }));
    // The link /click?ad=7 already has a query, so givelink=1 is joined to it with an ampersand.
    EXPECT_EQ(server.requests("/click"), std::vector<std::string>{"GET /click?ad=7&givelink=1 HTTP/1.1"});
    EXPECT_TRUE(h.urls.opened().empty());
    passGate();
    ASSERT_EQ(h.urls.opened().size(), 1u);
    EXPECT_EQ(h.urls.opened().front(), "https://store.example/quillaby?from=banner");
    EXPECT_EQ(game->scene(), "final");
}

// The banner takes its clicks without being armed: a desktop pointer over it keeps the arrow.
TEST_F(Banner, NoBannerIsArmedSoNoneShowsTheHandCursor) {
    serveAdvert();
    startGame();
    openScene();
    for (const char* scene : {"startPage", "final"}) {
        SCOPED_TRACE(scene);
        if (game->scene() != scene) {
            goToFinish();
            openScene();
        }
        ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
        ASSERT_FALSE(banners().empty());
        for (engine::Clip* b : banners()) {
            game->stage().pointerMove(shell::automation::ScriptRunner::pointFor(game->stage(), *b));
            EXPECT_FALSE(b->clickable());
            EXPECT_FALSE(game->stage().handCursor());
        }
    }
}

// Shrunk once, as it arrives: drawn at its own size, a large picture costs nothing per frame.
TEST_F(Banner, PictureLargerThanTheBannerIsShrunkToFitItOnce) {
    serveAdvert("/big.png");
    server.route("/big.png", {png(600, 1000)});
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    engine::Clip* image = shownImage(*banners().front());
    ASSERT_TRUE(image->image());
    // The height decides the size: 250 / 1000 = 0.25, and 600 * 0.25 = 150. The scale of 1 then
    // shows that the surface itself was made smaller, not the clip that draws it.
    EXPECT_EQ(cairo_image_surface_get_width(image->image()), 150);
    EXPECT_EQ(cairo_image_surface_get_height(image->image()), 250);
    EXPECT_DOUBLE_EQ(image->scaleX(), 1);
    EXPECT_DOUBLE_EQ(image->scaleY(), 1);
}

TEST_F(Banner, ReplyWithoutTheDelimiterShowsNothingAndTapsDoNothing) {
    server.route("/md.request.php", {"just-some text " + server.url("/ad.png")});
    server.route("/ad.png", {picture});
    enterFinish();
    settle();
    tap(*banners().front());
    // Settled again so that a request started by the tap would have reached the server before its
    // absence is checked.
    settle();
    EXPECT_FALSE(shownImage(*banners().front()));
    EXPECT_TRUE(server.requests("/ad.png").empty());
    EXPECT_TRUE(server.requests("/click").empty());
    EXPECT_TRUE(h.urls.opened().empty());
}

TEST_F(Banner, TapBeforeTheReplyDoesNothingAndTheReplyStillWorks) {
    // The reply below is held back for 1500 ms, as long as the fixture's own limit, so the request
    // needs more room to succeed.
    curl.setTimeouts({500ms, 6000ms});
    serveAdvert();
    server.route("/md.request.php",
                 {"A-qx-" + server.url("/click?ad=7") + "-qx-" + server.url("/ad.png"), 200, 1500ms});
    server.route("/click", {"https://store.example/"});
    enterFinish();
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    EXPECT_TRUE(server.requests("/click").empty());
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return gateShowing(); }));
    passGate();
    EXPECT_EQ(h.urls.opened(), std::vector<std::string>{"https://store.example/"});
}

TEST_F(Banner, TwoQuickTapsMakeTwoRequestsAndOpenOneWindow) {
    serveAdvert();
    server.route("/click", {"https://store.example/", 200, 100ms});
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    tap(*banners().front());
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return server.requests("/click").size() == 2; }));
    // Both answers have to be in before the gate is passed, or the second could still bring up a
    // gate after the checks.
    settle();
    passGate();
    EXPECT_EQ(h.urls.opened(), std::vector<std::string>{"https://store.example/"});
    EXPECT_EQ(game->gate().shownCount(), 1);
}

TEST_F(Banner, AddressesThatAreNotWebAddressesAreNeverFetchedOrOpened) {
    serveAdvert();
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    for (const char* reply : {"file:///etc/passwd", "javascript:alert(1)", "fb://profile/100012345678901",
                              "https://store.example/a b", "ftp://store.example/", "", "   "}) {
        server.route("/click", {reply});
        // The record of requests grows over the loop, so the wait is for one more than before.
        // Seeing the click request arrive proves that the reply was refused, not that the tap went
        // astray.
        size_t before = server.requests("/click").size();
        tap(*banners().front());
        ASSERT_TRUE(pumpUntil([&] { return server.requests("/click").size() == before + 1; })) << reply;
        settle();
        EXPECT_FALSE(gateShowing()) << reply;
        // Answered even though no gate shows, so that an address waiting behind it would come out
        // and fail the next check.
        passGate();
        EXPECT_TRUE(h.urls.opened().empty()) << reply;
    }
}

TEST_F(Banner, NonWebLinkOrPictureInTheReplyIsNotFollowed) {
    server.route("/md.request.php", {"A-qx-javascript:go()?x=1-qx-file:///etc/hostname"});
    enterFinish();
    settle();
    tap(*banners().front());
    settle();
    EXPECT_FALSE(shownImage(*banners().front()));
    EXPECT_EQ(server.rawRequests().size(), 2u);  // the two advert requests, nothing else
    EXPECT_TRUE(h.urls.opened().empty());
}

TEST_F(Banner, FailuresLeaveTheBannersOwnArtAndTheSceneWorking) {
    // Splits into three fields like a good reply, but the last alone is 100 * 1024 = 102,400 bytes
    // long. A lambda in the table holds it by reference, so it must outlive the table.
    const std::string huge = "A-qx-http://127.0.0.1:1/click?x=1-qx-" + std::string(100 * 1024, 'x');
    const struct Case {
        const char* name;
        std::function<void(AdvertServer&)> set;
        bool deadServer;
    } cases[] = {
        {"server down", [](AdvertServer&) {}, true},
        {"server silent",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"", 200, 0ms, true});
         },
         false},
        {"server slower than the timeout",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-B-qx-C", 200, 3000ms});
         },
         false},
        {"huge reply", [&](AdvertServer& s) { s.route("/md.request.php", {huge}); }, false},
        {"advert missing",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"gone", 404});
         },
         false},
        {"corrupt picture",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/ad.png")});
             // Starts with the real eight-byte PNG signature, so the damage shows only once the
             // decoder gets past it.
             s.route("/ad.png", {std::string("\x89PNG\r\n\x1a\n") + std::string(5000, '\x07')});
         },
         false},
        {"picture too large to decode",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/ad.png")});
             // 4000 * 8 is just 32,000 pixels, far fewer than the 600 x 1000 picture accepted in
             // another test, so it is the width that rules this one out.
             s.route("/ad.png", {png(4000, 8)});
         },
         false},
        {"picture missing",
         [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/nothing.png")});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(server);
        enterFinish(c.deadServer ? deadServerUrl() : "");
        settle();
        for (engine::Clip* b : banners()) {
            EXPECT_FALSE(shownImage(*b));
            tap(*b);
        }
        settle();
        EXPECT_TRUE(h.urls.opened().empty());
        // The scene goes on as if there were no banner.
        h.dialogs.answerSaveCancel();
        // The headless services live through all the cases, so the count is compared with its
        // value just before the tap.
        int saves = h.dialogs.saveRequests();
        tap(game->clip("saveBut"));
        EXPECT_EQ(h.dialogs.saveRequests(), saves + 1);
        EXPECT_EQ(game->scene(), "final");
        // Ends this game before the next case makes one: make_unique builds the new game before
        // the old one is released, and the two would share the same services for a while.
        game.reset();
    }
}

TEST_F(Banner, LeavingTheSceneHangsUpOnTheServer) {
    // Far beyond the three seconds waited at the end, so a connection that closes in that time was
    // closed by leaving the scene and not by a time limit.
    curl.setTimeouts({500ms, 20000ms});
    // The title comes and settles before the holding route is set; otherwise its requests would be
    // held too and settle would give up after five seconds.
    startGame();
    server.route("/md.request.php", {"", 200, 0ms, true});
    goToFinish();
    openScene();
    ASSERT_TRUE(pumpUntil([&] { return server.held() >= 2; }));
    int hungUp = server.hungUp();
    tap(game->clip("replayBut"));
    ASSERT_EQ(game->scene(), "startPage");
    EXPECT_TRUE(pumpUntil([&] { return server.hungUp() >= hungUp + 2; }, 3s));
}

}  // namespace
