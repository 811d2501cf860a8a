// Pictures by address for the windowed game: fetched through an HttpClient, decoded on a worker
// thread of their own, handed to the game in poll(). However long a hostile picture keeps the
// decoder busy, no tick waits for it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services.h"

namespace platform {

class ThreadedImageLoader final : public ImageLoader {
public:
    static constexpr size_t kMaxImageBytes = 4u * 1024u * 1024u;
    using Decode = std::function<cairo_surface_t*(const std::string& bytes, Fit fit)>;

    // `decode` runs on the worker (tests put a slow one in); by default decodePicture.
    explicit ThreadedImageLoader(HttpClient& http, Decode decode = decodePicture);
    // Stops the worker after the decode under way, if any (the work limit bounds it); pictures
    // not yet handed over are dropped and their `done` never runs.
    ~ThreadedImageLoader() override;
    ThreadedImageLoader(const ThreadedImageLoader&) = delete;
    ThreadedImageLoader& operator=(const ThreadedImageLoader&) = delete;

    // `done` gets the picture (null on any failure) inside poll(), and must take its own
    // reference to keep it.
    int load(const std::string& url, HttpClient::Progress progress, Done done, Fit fit) override;
    // The load's `done` never runs after this, even when its picture is already decoded.
    void cancel(int id) override;
    void poll() override;

private:
    void fetched(int id, const HttpClient::Result& result, Fit fit);
    void work();

    HttpClient& http_;
    Decode decode_;

    // Game thread only.
    struct Load {
        int request = 0;  // the fetch under way, 0 once it has finished
        Done done;
    };
    std::map<int, Load> loads_;
    int nextId_ = 1;

    // Shared with the worker, under mutex_.
    struct Job {
        int id = 0;
        std::string bytes;
        Fit fit;
    };
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<std::pair<int, cairo_surface_t*>> decoded_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace platform
