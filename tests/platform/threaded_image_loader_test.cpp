// The windowed game's picture loader: the decode runs on a worker, never inside a poll.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/cairo_string_stream.h"
#include "platform/headless/headless_http.h"
#include "platform/real/threaded_image_loader.h"

namespace {

using namespace std::chrono_literals;

// A decoder that holds each decode until the test lets it go, and says where it ran.
class HeldDecoder {
public:
    // Runs on the loader's worker. It notes the start and the thread, wakes awaitStart(), and then
    // blocks until release().
    cairo_surface_t* decode(const std::string& bytes, platform::ImageLoader::Fit fit) {
        std::unique_lock lock(mutex_);
        started_ = true;
        thread_ = std::this_thread::get_id();
        changed_.notify_all();
        // Waiting gives up the mutex, so the test's thread can still call release() and thread()
        // during a held decode.
        changed_.wait(lock, [&] { return released_; });
        // The surface's width is the number of bytes received, which lets a callback tell which
        // reply was decoded: "12345" gives 5.
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(bytes.size()), fit.height);
    }
    // Stays in force: decodes that begin later go straight through.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    bool awaitStart() {
        std::unique_lock lock(mutex_);
        // Tests the flag and not just the wake-up, so a decode that began before this call counts
        // as well. Gives false after ten seconds.
        return changed_.wait_for(lock, 10s, [&] { return started_; });
    }
    // Call it after awaitStart(); before a decode has begun it returns the id of no thread.
    std::thread::id thread() {
        std::lock_guard lock(mutex_);
        return thread_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    // Written by one thread and read by another, so both are touched under mutex_, as is thread_.
    bool started_ = false, released_ = false;
    std::thread::id thread_;
};

class ThreadedImages : public ::testing::Test {
protected:
    platform::HeadlessHttp http;
    HeldDecoder decoder;
    // Declared last so that it is destroyed first, while the http and decoder it refers to still
    // exist.
    platform::ThreadedImageLoader images{
        http, [this](const std::string& b, platform::ImageLoader::Fit f) { return decoder.decode(b, f); }};

    // Polls like the game's ticks until `done` holds (or ten seconds pass).
    bool pollUntil(const std::function<bool()>& done) {
        // The fetch is polled before the loader, so a reply that arrives in this round can be
        // passed on at once.
        for (auto until = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < until;) {
            http.poll();
            images.poll();
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return false;
    }
};

TEST_F(ThreadedImages, ADecodeThatNeverEndsHoldsUpNoPoll) {
    http.reply("http://img.test/a.png", "12345");
    int width = -1;
    images.load("http://img.test/a.png", {}, [&](cairo_surface_t* img) { width = cairo_image_surface_get_width(img); },
                {300, 250});
    // Delivers the reply, and with it the bytes that the worker starts to decode.
    http.poll();
    ASSERT_TRUE(decoder.awaitStart());
    for (int tick = 0; tick < 5; ++tick) images.poll();  // each returns while the decoder is busy
    EXPECT_EQ(width, -1);
    // Were the decode run inside a poll, this thread would have blocked there and never reached
    // these checks.
    EXPECT_NE(decoder.thread(), std::this_thread::get_id());

    decoder.release();
    ASSERT_TRUE(pollUntil([&] { return width != -1; }));
    EXPECT_EQ(width, 5);  // the bytes and the fit reached the decoder
}

TEST_F(ThreadedImages, ACancelledLoadNeverCallsBackEvenOnceDecoded) {
    http.reply("http://img.test/a.png", "12345");
    http.reply("http://img.test/b.png", "123");
    bool firstCalled = false;
    int second = -1;
    int first = images.load("http://img.test/a.png", {}, [&](cairo_surface_t*) { firstCalled = true; }, {1, 1});
    images.load("http://img.test/b.png", {}, [&](cairo_surface_t* img) { second = cairo_image_surface_get_width(img); },
                {1, 1});
    http.poll();
    // From here a decode is under way but cannot finish, so the cancel is sure to come before any
    // result.
    ASSERT_TRUE(decoder.awaitStart());
    images.cancel(first);
    decoder.release();
    // The second picture's arrival shows that the loader went on working, so the first one's
    // silence is not just a stall.
    ASSERT_TRUE(pollUntil([&] { return second != -1; }));
    EXPECT_FALSE(firstCalled);
    EXPECT_EQ(second, 3);
}

TEST_F(ThreadedImages, AFailedFetchIsHandedOverAsNothingWithoutDecoding) {
    bool called = false, gotNull = false;
    // No reply is registered for this address, so the fetch fails.
    images.load("http://img.test/missing.png", {},
                [&](cairo_surface_t* img) {
                    called = true;
                    gotNull = !img;
                },
                {});
    // The callback arrives during this poll, with images.poll() never called and the decoder still
    // held, so the answer cannot have come through a decode.
    http.poll();
    EXPECT_TRUE(called);
    EXPECT_TRUE(gotNull);
    // Should a decode have started after all, this lets the worker finish before the fixture is
    // torn down.
    decoder.release();
}

// With the real decoder: a picture that does not fit arrives shrunk, a damaged one as nothing.
TEST(ThreadedImageLoader, DecodesAndFitsWithTheRealDecoder) {
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 1000);
    std::string png;
    cairo_surface_write_to_png_stream(src, platform::appendToString, &png);
    cairo_surface_destroy(src);
    platform::HeadlessHttp http;
    http.reply("http://img.test/big.png", png);
    // Half of the file: it begins as a proper PNG and breaks off.
    http.reply("http://img.test/bad.png", png.substr(0, png.size() / 2));
    platform::ThreadedImageLoader images{http};
    int w = -1, h = -1;
    bool badDone = false, badNull = false;
    images.load("http://img.test/big.png", {},
                [&](cairo_surface_t* img) {
                    w = cairo_image_surface_get_width(img);
                    h = cairo_image_surface_get_height(img);
                },
                {300, 250});
    images.load("http://img.test/bad.png", {},
                [&](cairo_surface_t* img) {
                    badDone = true;
                    badNull = !img;
                },
                {300, 250});
    http.poll();
    // Ends when both callbacks have come or ten seconds have passed. After a timeout the starting
    // values are still there and make the checks below fail.
    for (auto until = std::chrono::steady_clock::now() + 10s;
         (w < 0 || !badDone) && std::chrono::steady_clock::now() < until;) {
        images.poll();
        std::this_thread::sleep_for(1ms);
    }
    // The smaller of 300 / 600 and 250 / 1000 decides: 0.25 turns 600 by 1000 into 150 by 250.
    EXPECT_EQ(w, 150);
    EXPECT_EQ(h, 250);
    EXPECT_TRUE(badDone);
    EXPECT_TRUE(badNull);
}

}  // namespace
