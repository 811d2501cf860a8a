// HTTP GETs with libcurl on one background thread, started by the first request. The game's
// thread only queues requests and, in poll(), runs the callbacks of what has happened meanwhile;
// no callback ever runs elsewhere.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/services.h"

namespace platform {

class CurlHttp final : public HttpClient {
public:
    struct Timeouts {
        std::chrono::milliseconds connect{5000};
        std::chrono::milliseconds total{10000};
    };

    // Requests and their redirects go where `policy` allows (by default: public addresses only).
    explicit CurlHttp(NetworkPolicy policy = {});
    // Stops the worker; transfers still running are aborted and their callbacks never run.
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Applies to requests made afterwards (tests use short ones).
    void setTimeouts(Timeouts timeouts);

    // Only http and https, at most 3 redirects, within the timeouts and the network policy; a
    // reply beyond maxBytes fails.
    int get(const std::string& url, Done done, Progress progress = {}, size_t maxBytes = 64 * 1024) override;
    // The request's callbacks never run after this, even if it has already finished.
    void cancel(int requestId) override;
    void poll() override;
    bool busy() const override { return !callbacks_.empty(); }

    // What the worker hands to the game's thread.
    struct Notice {
        int id = 0;
        bool finished = false;  // false: a progress notice
        uint64_t loaded = 0, total = 0;
        Result result;
    };
    struct Job {
        int id;
        std::string url;
        size_t maxBytes;
        bool wantsProgress;
        Timeouts timeouts;
    };

private:
    void start();  // the worker and libcurl, on the first request
    void work();
    void post(Notice notice);

    // Game thread only.
    struct Callbacks {
        Done done;
        Progress progress;
    };
    std::map<int, Callbacks> callbacks_;
    int nextId_ = 1;
    Timeouts timeouts_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::deque<Job> jobs_;
    std::vector<int> cancelled_;
    std::deque<Notice> notices_;
    bool stopping_ = false;

    bool started_ = false;        // game thread only
    const NetworkPolicy policy_;  // read by the worker's transfers; never changes
    void* multi_ = nullptr;       // CURLM*, owned by the worker once it runs; woken from any thread
    std::thread worker_;
};

}  // namespace platform
