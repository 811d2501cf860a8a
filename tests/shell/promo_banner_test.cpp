// The cross-promotion banners of the finish scene against a real advert server on 127.0.0.1,
// fetched with the game's real HTTP client.
#include <arpa/inet.h>
#include <cairo.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/http_image_loader.h"
#include "platform/real/curl_http.h"
#include "shell/automation/runner.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The advert server: each path (the part before '?') answers with its route, possibly late, or
// holds the connection without answering and counts the clients that hang up on it.
class AdvertServer {
public:
    struct Route {
        std::string body;
        int status = 200;
        std::chrono::milliseconds delay{0};
        bool hold = false;
    };

    AdvertServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~AdvertServer() {
        stop_ = true;
        thread_.join();
        for (auto& l : late_) ::close(l.fd);
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    // Request lines ("GET /path?query HTTP/1.1") whose path is `path`, in arrival order.
    std::vector<std::string> requests(const std::string& path) const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (const auto& [p, line] : lines_)
            if (p == path) out.push_back(line);
        return out;
    }
    std::vector<std::string> rawRequests() const {
        std::lock_guard lock(mutex_);
        return raw_;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        lines_.clear();
        raw_.clear();
    }
    int held() const { return heldCount_; }
    int hungUp() const { return hungUp_; }

private:
    struct Late {
        int fd;
        Clock::time_point due;
        std::string response;
    };

    void serve() {
        while (!stop_) {
            std::vector<pollfd> fds{{listener_, POLLIN, 0}};
            for (int fd : held_) fds.push_back({fd, POLLIN, 0});
            ::poll(fds.data(), fds.size(), 5);
            if (fds[0].revents & POLLIN) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd >= 0) answer(fd);
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char c;
                if (::recv(fds[i].fd, &c, 1, MSG_DONTWAIT) <= 0) {
                    ++hungUp_;
                    ::close(fds[i].fd);
                    std::erase(held_, fds[i].fd);
                }
            }
            for (auto it = late_.begin(); it != late_.end();) {
                if (Clock::now() < it->due) {
                    ++it;
                    continue;
                }
                finish(it->fd, it->response);
                it = late_.erase(it);
            }
        }
    }

    static std::string readRequest(int fd) {
        std::string req;
        char buf[1024];
        while (req.find("\r\n\r\n") == std::string::npos) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 2000) <= 0) break;
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            req.append(buf, size_t(n));
        }
        return req;
    }

    static void finish(int fd, const std::string& response) {
        size_t done = 0;
        while (done < response.size()) {
            ssize_t n = ::send(fd, response.data() + done, response.size() - done, MSG_NOSIGNAL);
            if (n <= 0) break;
            done += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    void answer(int fd) {
        std::string req = readRequest(fd);
        std::string line = req.substr(0, req.find("\r\n"));
        size_t sp = line.find(' '), sp2 = line.find(' ', sp + 1);
        std::string target = sp == std::string::npos ? "" : line.substr(sp + 1, sp2 - sp - 1);
        std::string path = target.substr(0, target.find('?'));
        Route r;
        {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(path, line);
            raw_.push_back(req);
            auto it = routes_.find(path);
            if (it != routes_.end()) r = it->second;
            else r.status = 404;
        }
        if (r.hold) {
            held_.push_back(fd);
            ++heldCount_;
            return;
        }
        std::string response = "HTTP/1.1 " + std::to_string(r.status) + (r.status == 200 ? " OK" : " Not Found") +
                               "\r\nContent-Length: " + std::to_string(r.body.size()) +
                               "\r\nConnection: close\r\n\r\n" + r.body;
        late_.push_back({fd, Clock::now() + r.delay, response});
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> heldCount_{0}, hungUp_{0};
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<std::pair<std::string, std::string>> lines_;
    std::vector<std::string> raw_;
    std::vector<int> held_;     // server thread only
    std::vector<Late> late_;    // server thread only
    std::thread thread_;
};

std::string png(int width, int height) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.9, 0.2, 0.4);
    cairo_paint(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(
        s,
        [](void* out, const unsigned char* data, unsigned int n) {
            static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), n);
            return CAIRO_STATUS_SUCCESS;
        },
        &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

// An address where nothing listens.
std::string deadServerUrl() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/md.request.php";
}

class Banner : public ::testing::Test {
protected:
    AdvertServer server;
    platform::HeadlessServices h;
    platform::CurlHttp curl;
    platform::HttpImageLoader images{curl};
    platform::Services services{h.audio, h.urls, h.dialogs, curl, images, h.ads, h.log};
    std::unique_ptr<shell::SalonGame> game;
    const std::string picture = png(300, 250);

    void SetUp() override { curl.setTimeouts({500ms, 1500ms}); }

    // The game on its title, the title's own banner requests (if it shows one) settled and forgotten.
    void startGame(const std::string& advertServer = "") {
        shell::Settings settings = shell::Settings::fromBuild();
        settings.promoServer = advertServer.empty() ? server.url("/md.request.php") : advertServer;
        game = std::make_unique<shell::SalonGame>(services, SALON_ASSETS_DIR, settings);
        settle();
        server.forget();
        h.log.clear();
    }
    // The finish scene with its two banners just made.
    void goToFinish() {
        game->gotoScene("instPage");
        game->gotoScene("final");
    }
    // Past the entry iris, which covers the scene for a second.
    void openScene() {
        for (int i = 0; i < engine::kTicksPerSecond + 5; ++i) game->tick();
    }
    void enterFinish(const std::string& advertServer = "") {
        startGame(advertServer);
        goToFinish();
        openScene();
    }
    // A reply of three fields (and a fourth) with the click link and the picture's address.
    void serveAdvert(const std::string& imagePath = "/ad.png") {
        server.route("/md.request.php",
                     {"A-qx-" + server.url("/click?ad=7") + "-qx-" + server.url(imagePath) + "-qx-ignored"});
        server.route("/ad.png", {picture});
    }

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
    void settle() { ASSERT_TRUE(pumpUntil([&] { return !curl.busy(); })); }

    std::vector<engine::Clip*> banners() {
        std::vector<engine::Clip*> out;
        for (const auto& c : game->root().children())
            if (c->name() == "cross") out.push_back(c.get());
        return out;
    }
    engine::Clip* shownImage(engine::Clip& banner) { return banner.child("myLoader"); }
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
    for (const std::string& line : h.log.lines()) EXPECT_TRUE(std::regex_match(line, std::regex("[0-9]+ [0-9]+"))) << line;
    EXPECT_GE(std::count(h.log.lines().begin(), h.log.lines().end(), whole), 2);

    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return h.urls.opened().size() == 1; }));
    EXPECT_EQ(server.requests("/click"), std::vector<std::string>{"GET /click?ad=7&givelink=1 HTTP/1.1"});
    EXPECT_EQ(h.urls.opened().front(), "https://store.example/quillaby?from=banner");
    EXPECT_EQ(game->scene(), "final");
}

TEST_F(Banner, PictureLargerThanTheBannerIsShrunkToFitIt) {
    serveAdvert("/big.png");
    server.route("/big.png", {png(600, 1000)});
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    engine::Clip* image = shownImage(*banners().front());
    EXPECT_DOUBLE_EQ(image->scaleX(), 0.25);
    EXPECT_DOUBLE_EQ(image->scaleY(), 0.25);
}

TEST_F(Banner, ReplyWithoutTheDelimiterShowsNothingAndTapsDoNothing) {
    server.route("/md.request.php", {"just-some text " + server.url("/ad.png")});
    server.route("/ad.png", {picture});
    enterFinish();
    settle();
    tap(*banners().front());
    settle();
    EXPECT_FALSE(shownImage(*banners().front()));
    EXPECT_TRUE(server.requests("/ad.png").empty());
    EXPECT_TRUE(server.requests("/click").empty());
    EXPECT_TRUE(h.urls.opened().empty());
}

TEST_F(Banner, TapBeforeTheReplyDoesNothingAndTheReplyStillWorks) {
    curl.setTimeouts({500ms, 6000ms});
    serveAdvert();
    server.route("/md.request.php", {"A-qx-" + server.url("/click?ad=7") + "-qx-" + server.url("/ad.png"), 200, 1500ms});
    server.route("/click", {"https://store.example/"});
    enterFinish();
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    EXPECT_TRUE(server.requests("/click").empty());
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return h.urls.opened().size() == 1; }));
}

TEST_F(Banner, TwoQuickTapsMakeTwoRequestsAndOpenOneWindow) {
    serveAdvert();
    server.route("/click", {"https://store.example/", 200, 100ms});
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    tap(*banners().front());
    tap(*banners().front());
    ASSERT_TRUE(pumpUntil([&] { return server.requests("/click").size() == 2; }));
    settle();
    EXPECT_EQ(h.urls.opened(), std::vector<std::string>{"https://store.example/"});
}

TEST_F(Banner, AddressesThatAreNotWebAddressesAreNeverFetchedOrOpened) {
    serveAdvert();
    enterFinish();
    ASSERT_TRUE(pumpUntil([&] { return allShowImages(); }));
    for (const char* reply : {"file:///etc/passwd", "javascript:alert(1)", "fb://profile/100012345678901",
                              "https://store.example/a b", "ftp://store.example/", "", "   "}) {
        server.route("/click", {reply});
        size_t before = server.requests("/click").size();
        tap(*banners().front());
        ASSERT_TRUE(pumpUntil([&] { return server.requests("/click").size() == before + 1; })) << reply;
        settle();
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
    const std::string huge = "A-qx-http://127.0.0.1:1/click?x=1-qx-" + std::string(100 * 1024, 'x');
    const struct Case {
        const char* name;
        std::function<void(AdvertServer&)> set;
        bool deadServer;
    } cases[] = {
        {"server down", [](AdvertServer&) {}, true},
        {"server silent", [](AdvertServer& s) { s.route("/md.request.php", {"", 200, 0ms, true}); }, false},
        {"server slower than the timeout", [](AdvertServer& s) { s.route("/md.request.php", {"A-qx-B-qx-C", 200, 3000ms}); }, false},
        {"huge reply", [&](AdvertServer& s) { s.route("/md.request.php", {huge}); }, false},
        {"advert missing", [](AdvertServer& s) { s.route("/md.request.php", {"gone", 404}); }, false},
        {"corrupt picture", [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/ad.png")});
             s.route("/ad.png", {std::string("\x89PNG\r\n\x1a\n") + std::string(5000, '\x07')});
         }, false},
        {"picture too large to decode", [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/ad.png")});
             s.route("/ad.png", {png(4000, 8)});
         }, false},
        {"picture missing", [](AdvertServer& s) {
             s.route("/md.request.php", {"A-qx-" + s.url("/click?x=1") + "-qx-" + s.url("/nothing.png")});
         }, false},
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
        int saves = h.dialogs.saveRequests();
        tap(game->clip("saveBut"));
        EXPECT_EQ(h.dialogs.saveRequests(), saves + 1);
        EXPECT_EQ(game->scene(), "final");
        game.reset();
    }
}

TEST_F(Banner, LeavingTheSceneHangsUpOnTheServer) {
    curl.setTimeouts({500ms, 20000ms});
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
