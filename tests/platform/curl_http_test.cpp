#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/real/curl_http.h"

namespace {

using namespace std::chrono_literals;

// A tiny HTTP server on 127.0.0.1 that answers by path:
//   /hello      200 "hello world"
//   /big        200 with 100 000 bytes, length announced
//   /stream     200 with 100 000 bytes, no length announced (ends when the connection closes)
//   /missing    404
//   /to-file    302 to a file:// address
//   /to-hello   302 to /hello
//   /silent     reads the request and never answers
class TinyServer {
public:
    TinyServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyServer() {
        stop_ = true;
        thread_.join();
        for (int fd : held_) ::close(fd);
        ::close(listener_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int served() const { return served_; }

private:
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd >= 0) answer(fd);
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
            req.append(buf, static_cast<size_t>(n));
        }
        return req;
    }

    static void send(int fd, const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            ssize_t n = ::send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return;
            done += static_cast<size_t>(n);
        }
    }

    static std::string reply(const std::string& status, const std::string& body, const std::string& extra = "") {
        return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
               "Connection: close\r\n\r\n" + body;
    }

    void answer(int fd) {
        std::string req = readRequest(fd);
        size_t sp = req.find(' '), sp2 = req.find(' ', sp + 1);
        std::string path = sp == std::string::npos ? "" : req.substr(sp + 1, sp2 - sp - 1);
        ++served_;
        if (path == "/silent") {
            held_.push_back(fd);
            return;
        }
        if (path == "/hello") send(fd, reply("200 OK", "hello world"));
        else if (path == "/big") send(fd, reply("200 OK", std::string(100000, 'b')));
        else if (path == "/stream") send(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(100000, 's'));
        else if (path == "/to-file") send(fd, reply("302 Found", "", "Location: file:///etc/hostname\r\n"));
        else if (path == "/to-hello") send(fd, reply("302 Found", "", "Location: " + url("/hello") + "\r\n"));
        else send(fd, reply("404 Not Found", "nope"));
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> served_{0};
    std::vector<int> held_;
    std::thread thread_;
};

// Polls until the request's completion has run, or a deadline passes.
std::optional<platform::HttpClient::Result> fetch(platform::CurlHttp& http, const std::string& url,
                                                  size_t maxBytes = 64 * 1024,
                                                  std::vector<std::pair<uint64_t, uint64_t>>* progress = nullptr) {
    std::optional<platform::HttpClient::Result> got;
    platform::HttpClient::Progress onProgress;
    if (progress) onProgress = [progress](uint64_t l, uint64_t t) { progress->emplace_back(l, t); };
    http.get(url, [&](const platform::HttpClient::Result& r) { got = r; }, onProgress, maxBytes);
    auto deadline = std::chrono::steady_clock::now() + 8s;
    while (!got && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        http.poll();
    }
    return got;
}

TEST(CurlHttp, DeliversTheBodyOnPollWithProgress) {
    TinyServer server;
    platform::CurlHttp http;
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    auto r = fetch(http, server.url("/hello"), 64 * 1024, &progress);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello world");
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(uint64_t{11}, uint64_t{11}));
    EXPECT_FALSE(http.busy());
}

TEST(CurlHttp, CompletionsRunOnlyInsidePoll) {
    TinyServer server;
    platform::CurlHttp http;
    bool done = false;
    http.get(server.url("/hello"), [&](const auto&) { done = true; });
    EXPECT_TRUE(http.busy());
    while (server.served() == 0) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(done);
    http.poll();
    EXPECT_TRUE(done);
}

struct FailCase {
    const char* path;
    size_t maxBytes;
    long status;
};

TEST(CurlHttp, OversizeRepliesErrorsAndForbiddenRedirectsFail) {
    TinyServer server;
    platform::CurlHttp http;
    const FailCase cases[] = {
        {"/big", 64 * 1024, 200},     // announced too long
        {"/stream", 64 * 1024, 200},  // grows too long while arriving
        {"/hello", 5, 200},
        {"/missing", 64 * 1024, 404},
        {"/to-file", 64 * 1024, 302},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(http, server.url(c.path), c.maxBytes);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, c.status);
    }
    auto big = fetch(http, server.url("/stream"), 200000);
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->ok) << "the same reply fits a larger cap";
    EXPECT_EQ(big->body.size(), 100000u);
    auto redirected = fetch(http, server.url("/to-hello"));
    ASSERT_TRUE(redirected);
    EXPECT_TRUE(redirected->ok);
    EXPECT_EQ(redirected->body, "hello world");
}

TEST(CurlHttp, NonWebAddressesFailWithoutTouchingTheNetwork) {
    platform::CurlHttp http;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "", "http://a b/"}) {
        SCOPED_TRACE(url);
        auto r = fetch(http, url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, 0);
    }
}

TEST(CurlHttp, AServerThatNeverAnswersTimesOut) {
    TinyServer server;
    platform::CurlHttp http;
    http.setTimeouts({300ms, 300ms});
    auto r = fetch(http, server.url("/silent"));
    ASSERT_TRUE(r) << "the request must end by itself";
    EXPECT_FALSE(r->ok);
}

TEST(CurlHttp, CancelledRequestsNeverCallBackEvenWhenAlreadyFinished) {
    TinyServer server;
    platform::CurlHttp http;
    int calls = 0;
    int early = http.get(server.url("/hello"), [&](const auto&) { ++calls; }, [&](uint64_t, uint64_t) { ++calls; });
    http.cancel(early);
    int late = http.get(server.url("/hello"), [&](const auto&) { ++calls; });
    while (server.served() < 1) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(300ms);  // the reply is waiting in the queue by now
    http.cancel(late);
    EXPECT_FALSE(http.busy());
    for (int i = 0; i < 20; ++i) {
        http.poll();
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(calls, 0);
    // The client goes on working afterwards.
    auto r = fetch(http, server.url("/hello"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
}

TEST(CurlHttp, ACallbackMayCancelAnotherRequest) {
    TinyServer server;
    platform::CurlHttp http;
    int second = 0, secondCalls = 0;
    bool firstDone = false;
    http.get(server.url("/hello"), [&](const auto&) { firstDone = true; http.cancel(second); });
    second = http.get(server.url("/hello"), [&](const auto&) { ++secondCalls; });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!firstDone && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        http.poll();
    }
    std::this_thread::sleep_for(100ms);
    http.poll();
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(secondCalls, 0);
}

TEST(CurlHttp, DestroyingWithRequestsInFlightJoinsWithoutCallbacks) {
    TinyServer server;
    int calls = 0;
    {
        platform::CurlHttp http;
        http.get(server.url("/silent"), [&](const auto&) { ++calls; });
        http.get(server.url("/silent"), [&](const auto&) { ++calls; });
        while (server.served() < 1) std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
