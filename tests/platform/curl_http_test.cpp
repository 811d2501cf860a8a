#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/real/curl_http.h"
#include "support/local_http_server.h"

namespace {

using namespace std::chrono_literals;

// The server's answers by path:
//   /hello      200 "hello world"
//   /big        200 with 100 000 bytes, length announced
//   /stream     200 with 100 000 bytes, no length announced (ends when the connection closes)
//   /missing    404
//   /to-file    302 to a file:// address
//   /to-hello   302 to /hello
//   /silent     reads the request and never answers
class TinyServer : public testing_support::LocalHttpServer {
public:
    // The /to-hello route calls url() in this body, which works because the base class is fully
    // constructed before it runs.
    TinyServer() {
        route("/hello", {"hello world"});
        // Both long bodies lie above fetch()'s default cap of 64 * 1024 = 65 536 bytes and below
        // the 200000 that one test asks for.
        route("/big", {std::string(100000, 'b')});
        route("/stream", {.body = std::string(100000, 's'), .announceLength = false});
        route("/missing", {"nope", 404});
        route("/to-file", {.status = 302, .headers = "Location: file:///etc/hostname\r\n"});
        route("/to-hello", {.status = 302, .headers = "Location: " + url("/hello") + "\r\n"});
        route("/silent", {.hold = true});
    }
};

// Polls until the request's completion has run, or a deadline passes.
std::optional<platform::HttpClient::Result> fetch(platform::CurlHttp& http, const std::string& url,
                                                  size_t maxBytes = 64 * 1024,
                                                  std::vector<std::pair<uint64_t, uint64_t>>* progress = nullptr) {
    // Stays empty if the deadline passes, so callers can tell a request that never ended from one
    // that ended with ok false.
    std::optional<platform::HttpClient::Result> got;
    platform::HttpClient::Progress onProgress;
    if (progress) onProgress = [progress](uint64_t l, uint64_t t) { progress->emplace_back(l, t); };
    http.get(
        url, [&](const platform::HttpClient::Result& r) { got = r; }, onProgress, maxBytes);
    // The steady clock is used because a change of the system time cannot stretch or cut the wait.
    auto deadline = std::chrono::steady_clock::now() + 8s;
    while (!got && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
        http.poll();
    }
    return got;
}

// What this process holds open: sockets of any kind, and threads.
int openSockets() {
    int n = 0;
    // Each entry is a symbolic link, and a socket's target reads "socket:[number]", so rfind() at
    // position 0 tests for that prefix. The error_code overload returns an empty path instead of
    // throwing if a descriptor has gone by the time it is read.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        n += std::filesystem::read_symlink(fd.path(), ec).string().rfind("socket:", 0) == 0;
    }
    return n;
}
int threads() {
    // The kernel keeps one directory here for each thread of the process, so the number of entries
    // is the number of threads.
    return int(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

TEST(CurlHttp, AClientAskedForNothingHoldsNoSocketAndNoThread) {
    // Counted before the client exists, so whatever the test program already holds open cancels
    // out in the comparison.
    const int sockets = openSockets(), running = threads();
    {
        platform::CurlHttp http;
        http.poll();
        http.get("file:///etc/hostname", [](const platform::HttpClient::Result&) {});  // refused at once
        http.poll();
        EXPECT_EQ(openSockets(), sockets);
        EXPECT_EQ(threads(), running);
    }
    TinyServer server;  // and the first real request still gets its answer
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    auto r = fetch(http, server.url("/hello"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->body, "hello world");
}

TEST(CurlHttp, DeliversTheBodyOnPollWithProgress) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    auto r = fetch(http, server.url("/hello"), 64 * 1024, &progress);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->ok);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello world");
    ASSERT_FALSE(progress.empty());
    // "hello world" is 11 bytes, so the last notice must report 11 loaded of 11.
    EXPECT_EQ(progress.back(), std::make_pair(uint64_t{11}, uint64_t{11}));
    EXPECT_FALSE(http.busy());
}

TEST(CurlHttp, CompletionsRunOnlyInsidePoll) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    bool done = false;
    http.get(server.url("/hello"), [&](const auto&) { done = true; });
    EXPECT_TRUE(http.busy());
    while (server.served() == 0) std::this_thread::sleep_for(5ms);
    // Gives the reply time to arrive in full. Without the wait, done could be false merely because
    // the transfer was still running, and the single poll() below might come too early.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(done);
    http.poll();
    EXPECT_TRUE(done);
}

// A request that must end with ok false. The status is still reported: a reply refused for its
// size keeps its 200, and a refused redirect keeps its own 302.
struct FailCase {
    const char* path;
    size_t maxBytes;
    long status;
};

TEST(CurlHttp, OversizeRepliesErrorsAndForbiddenRedirectsFail) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    // The 100 000 byte bodies exceed 65 536, and the 11 bytes of /hello exceed a cap of 5.
    const FailCase cases[] = {
        {"/big", 64 * 1024, 200},     // announced too long
        {"/stream", 64 * 1024, 200},  // grows too long while arriving
        {"/hello", 5, 200},          {"/missing", 64 * 1024, 404}, {"/to-file", 64 * 1024, 302},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.path);
        auto r = fetch(http, server.url(c.path), c.maxBytes);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->status, c.status);
    }
    // The same client is used again, so this also shows that the failures above did not spoil it.
    auto big = fetch(http, server.url("/stream"), 200000);
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->ok) << "the same reply fits a larger cap";
    EXPECT_EQ(big->body.size(), 100000u);
    auto redirected = fetch(http, server.url("/to-hello"));
    ASSERT_TRUE(redirected);
    EXPECT_TRUE(redirected->ok);
    EXPECT_EQ(redirected->body, "hello world");
}

// A reply must not make the game reach a service on the player's machine: a redirect from the
// advert server to another local port, by address or by a name that resolves to it, is refused
// before that port sees a request.
TEST(CurlHttp, RedirectsToOtherLocalServicesAreRefused) {
    TinyServer server;
    testing_support::LocalHttpServer local;
    local.route("/secret", {"the local service's reply"});
    // Takes the digits after the last colon; stoi stops at the first character that is not a
    // digit, so an address ending in ":8123/" gives 8123.
    std::string port = std::to_string(std::stoi(local.url("").substr(local.url("").rfind(':') + 1)));
    server.route("/to-local", {.status = 302, .headers = "Location: " + local.url("/secret") + "\r\n"});
    server.route("/to-name", {.status = 302, .headers = "Location: http://localhost:" + port + "/secret\r\n"});
    // The policy names only the first server, so the second one is outside it although both run on
    // this machine.
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    for (const char* path : {"/to-local", "/to-name"}) {
        SCOPED_TRACE(path);
        auto r = fetch(http, server.url(path));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        EXPECT_EQ(r->body.find("local service"), std::string::npos);
    }
    // Asked directly, the same service is refused without a connection too.
    auto direct = fetch(http, local.url("/secret"));
    ASSERT_TRUE(direct);
    EXPECT_FALSE(direct->ok);
    // Covers all three attempts, the two redirects and the direct request.
    EXPECT_EQ(local.served(), 0);
    // The server the policy trusts is reachable, redirects within it included.
    auto own = fetch(http, server.url("/to-hello"));
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->ok);
}

TEST(CurlHttp, NonWebAddressesFailWithoutTouchingTheNetwork) {
    platform::CurlHttp http;
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "", "http://a b/"}) {
        SCOPED_TRACE(url);
        auto r = fetch(http, url);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok);
        // Zero means that no HTTP reply was ever received.
        EXPECT_EQ(r->status, 0);
    }
}

TEST(CurlHttp, AServerThatNeverAnswersTimesOut) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    // Far shorter than the 8 s that fetch() waits, so a result shows that the client ended the
    // request itself.
    http.setTimeouts({300ms, 300ms});
    auto r = fetch(http, server.url("/silent"));
    ASSERT_TRUE(r) << "the request must end by itself";
    EXPECT_FALSE(r->ok);
}

TEST(CurlHttp, CancelledRequestsNeverCallBackEvenWhenAlreadyFinished) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    // Counts progress notices of the first request as well as completions, since cancelling must
    // silence both.
    int calls = 0;
    int early = http.get(
        server.url("/hello"), [&](const auto&) { ++calls; }, [&](uint64_t, uint64_t) { ++calls; });
    http.cancel(early);
    int late = http.get(server.url("/hello"), [&](const auto&) { ++calls; });
    while (server.served() < 1) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(300ms);  // the reply is waiting in the queue by now
    http.cancel(late);
    EXPECT_FALSE(http.busy());
    // About 200 ms of polling, so that a callback wrongly left in the queue would have its chance
    // to run.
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

// Either request may finish first: each callback cancels the other, so whichever reply is
// handed over first, the other is never delivered, even when its reply had already come in.
TEST(CurlHttp, ACallbackMayCancelAnotherRequest) {
    TinyServer server;
    platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
    int first = 0, second = 0, calls = 0;
    first = http.get(server.url("/hello"), [&](const auto&) {
        ++calls;
        http.cancel(second);
    });
    second = http.get(server.url("/hello"), [&](const auto&) {
        ++calls;
        http.cancel(first);
    });
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (server.served() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);  // both replies in before either is handed over
    while (calls == 0 && std::chrono::steady_clock::now() < deadline) {
        http.poll();
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(100ms);
    http.poll();
    EXPECT_EQ(calls, 1);
}

TEST(CurlHttp, DestroyingWithRequestsInFlightJoinsWithoutCallbacks) {
    TinyServer server;
    int calls = 0;
    {
        // The inner scope destroys the client while the server is still holding its requests, so
        // the destructor has to return without waiting for a reply. The counter lives outside the
        // scope and can be checked afterwards.
        platform::CurlHttp http{platform::NetworkPolicy(server.url("/"))};
        http.get(server.url("/silent"), [&](const auto&) { ++calls; });
        http.get(server.url("/silent"), [&](const auto&) { ++calls; });
        while (server.served() < 1) std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(calls, 0);
}

}  // namespace
