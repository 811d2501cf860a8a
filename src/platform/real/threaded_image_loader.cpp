/*
 * A picture passes from the HTTP fetch begun in load() to the worker's job queue in fetched(),
 * then through decoded_ to its callback in poll(). The id links these steps: once its entry leaves
 * loads_, a late result finds no callback and its surface is just released. The lock covers only
 * the queues and the stop flag, never a decode or a callback.
 */
#include "platform/real/threaded_image_loader.h"

#include <utility>

namespace platform {

// worker_ is declared last, so everything work() touches is already constructed when the thread
// starts.
ThreadedImageLoader::ThreadedImageLoader(HttpClient& http, Decode decode)
    : http_(http), decode_(std::move(decode)), worker_([this] { work(); }) {}

ThreadedImageLoader::~ThreadedImageLoader() {
    for (auto& [id, load] : loads_)
        if (load.request) http_.cancel(load.request);
    {
        // Set under the mutex, so the worker cannot miss the wake-up between testing the flag and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
    for (auto& [id, image] : decoded_)
        if (image) cairo_surface_destroy(image);
}

int ThreadedImageLoader::load(const std::string& url, HttpClient::Progress progress, Done done, Fit fit) {
    int id = nextId_++;
    loads_[id].done = std::move(done);
    // The fetch completes inside the client's poll, never inside get, so the entry exists by then.
    int request = http_.get(
        url, [this, id, fit](const HttpClient::Result& r) { fetched(id, r, fit); }, std::move(progress),
        kMaxImageBytes);
    auto it = loads_.find(id);
    if (it != loads_.end()) it->second.request = request;
    return id;
}

void ThreadedImageLoader::cancel(int id) {
    auto it = loads_.find(id);
    if (it == loads_.end()) return;
    if (it->second.request) http_.cancel(it->second.request);
    loads_.erase(it);  // a picture the worker still makes for it is dropped in poll()
}

void ThreadedImageLoader::fetched(int id, const HttpClient::Result& result, Fit fit) {
    auto it = loads_.find(id);
    if (it == loads_.end()) return;
    // Zero keeps cancel() and the destructor from cancelling a fetch that has already finished.
    it->second.request = 0;
    if (!result.ok) {
        Done done = std::move(it->second.done);
        loads_.erase(it);
        if (done) done(nullptr);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, result.body, fit});
    }
    wake_.notify_one();
}

void ThreadedImageLoader::poll() {
    std::deque<std::pair<int, cairo_surface_t*>> decoded;
    {
        std::lock_guard lock(mutex_);
        decoded.swap(decoded_);
    }
    // A `done` may start or cancel loads; each picture looks its load up afresh.
    for (auto& [id, image] : decoded) {
        auto it = loads_.find(id);
        if (it != loads_.end()) {
            Done done = std::move(it->second.done);
            loads_.erase(it);
            if (done) done(image);
        }
        // Drops the loader's own reference, for cancelled loads too.
        if (image) cairo_surface_destroy(image);
    }
}

void ThreadedImageLoader::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            // Stopping wins over waiting jobs, which are left undecoded.
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        cairo_surface_t* image = decode_(job.bytes, job.fit);
        std::lock_guard lock(mutex_);
        decoded_.emplace_back(job.id, image);
    }
}

}  // namespace platform
