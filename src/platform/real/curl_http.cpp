/*
 * Runs HTTP GETs on a worker thread that drives a libcurl multi handle. A request leaves its
 * callbacks with the game's thread and goes to the worker as a Job; the worker turns it into a
 * Transfer and sends back Notices, which poll() matches to the callbacks by id. Jobs,
 * cancellations and notices cross between the threads under one mutex, and a wake-up cuts short
 * the worker's wait. Callbacks themselves never cross, so dropping them is enough to silence a
 * request.
 */
#include "platform/real/curl_http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace platform {
namespace {

// libcurl's global set-up is per process, so all CurlHttp objects share this flag.
std::once_flag curlInitialised;

// One transfer in flight, owned by the worker.
struct Transfer {
    CurlHttp::Job job;
    CURL* easy = nullptr;
    std::string body;
    bool tooBig = false;
    // Bytes at the last progress notice; -1 before the first.
    curl_off_t lastLoaded = -1;
    const NetworkPolicy* policy = nullptr;
    std::function<void(CurlHttp::Notice)> post;
};

// Taking fewer bytes than offered makes libcurl fail the transfer. With a limit of 65536 and 65000
// bytes held, a chunk of 1000 is refused; a body of exactly 65536 passes. This also covers replies
// that announce no size.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->body.size() + n > t->job.maxBytes) {
        t->tooBig = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

int reportProgress(void* user, curl_off_t total, curl_off_t loaded, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    // libcurl calls this even when nothing has moved, so only a changed count is posted. The total
    // is 0 while the server has not announced a length.
    if (t->job.wantsProgress && loaded > 0 && loaded != t->lastLoaded) {
        t->lastLoaded = loaded;
        CurlHttp::Notice n;
        n.id = t->job.id;
        n.loaded = static_cast<uint64_t>(loaded);
        n.total = static_cast<uint64_t>(total);
        t->post(std::move(n));
    }
    return 0;
}

// Every connection, the first and each redirect's, is checked at the address the name resolved
// to, before anything is sent: a name may resolve to the player's own machine.
curl_socket_t openSocket(void* user, curlsocktype purpose, curl_sockaddr* address) {
    auto* t = static_cast<Transfer*>(user);
    char* url = nullptr;
    // During a redirect this is the address now being followed, so each hop is judged by its own
    // URL.
    curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &url);
    if (purpose != CURLSOCKTYPE_IPCXN || !t->policy->mayConnect(url ? url : "", &address->addr)) return CURL_SOCKET_BAD;
    return ::socket(address->family, address->socktype, address->protocol);
}

// The handle keeps pointers to `t`, which must therefore stay at the same address until the handle
// is cleaned up. Null when libcurl cannot make one.
CURL* makeEasy(Transfer& t) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t.job.timeouts.total.count()));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.job.timeouts.connect.count()));
    // Timeouts must not rely on signals, which are unsuitable off the main thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // A server that announces too much is refused before any byte of the body arrives.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.job.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    // Progress is off by default in libcurl; without this reportProgress would not be called.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, reportProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    // Lets work() find the Transfer again from a finished handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &t);
    return easy;
}

HttpClient::Result resultOf(Transfer& t, CURLcode code) {
    HttpClient::Result r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // A completed exchange is not enough: a 404 arrives with CURLE_OK but is not ok, though its
    // body is still handed over.
    r.ok = code == CURLE_OK && !t.tooBig && r.status >= 200 && r.status < 300;
    if (!t.tooBig) r.body = std::move(t.body);
    return r;
}

}  // namespace

CurlHttp::CurlHttp(NetworkPolicy policy) : policy_(std::move(policy)) {}

// The order matters: set the flag, wake the worker, join it, and only then free the multi handle,
// which the worker uses up to its last step. Without a worker there is nothing to undo.
CurlHttp::~CurlHttp() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    worker_.join();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Started by the first request, not before: a game that never fetches anything (no advert
// server) runs no network thread and holds not even libcurl's wake-up socket pair.
void CurlHttp::start() {
    if (started_) return;
    started_ = true;
    std::call_once(curlInitialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Set before the thread exists, because work() reads it without the lock. If it is null the
    // worker returns at once and get() reports each request as failed.
    multi_ = curl_multi_init();
    worker_ = std::thread([this] { work(); });
}

void CurlHttp::setTimeouts(Timeouts timeouts) { timeouts_ = timeouts; }

// Called from both threads: by the worker, and by get() for requests that cannot start.
void CurlHttp::post(Notice notice) {
    std::lock_guard lock(mutex_);
    notices_.push_back(std::move(notice));
}

int CurlHttp::get(const std::string& url, Done done, Progress progress, size_t maxBytes) {
    int id = nextId_++;
    bool wantsProgress = static_cast<bool>(progress);
    callbacks_[id] = Callbacks{std::move(done), std::move(progress)};
    // A refused address does not start the worker. Its failure goes through the notice queue like
    // any other, so `done` runs from poll(), after the caller has the id.
    if (policy_.mayRequest(url)) start();
    if (!policy_.mayRequest(url) || !multi_) {
        Notice n;
        n.id = id;
        n.finished = true;
        post(std::move(n));
        return id;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(Job{id, url, maxBytes, wantsProgress, timeouts_});
    }
    // Without this the job could wait up to a second for the worker's poll to time out.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return id;
}

void CurlHttp::cancel(int requestId) {
    // Dropping the callbacks is what guarantees silence; the worker only stops wasting effort.
    if (callbacks_.erase(requestId) == 0) return;
    {
        std::lock_guard lock(mutex_);
        cancelled_.push_back(requestId);
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttp::poll() {
    std::deque<Notice> notices;
    {
        std::lock_guard lock(mutex_);
        // Taken out in one swap so that callbacks run unlocked; one that calls get() or cancel()
        // would otherwise deadlock on the mutex.
        notices.swap(notices_);
    }
    // A callback may cancel or start other requests; each notice looks its request up afresh.
    for (Notice& n : notices) {
        auto it = callbacks_.find(n.id);
        if (it == callbacks_.end()) continue;
        if (!n.finished) {
            // A copy, since the callback may cancel its own request and so erase the stored
            // function while it runs.
            Progress progress = it->second.progress;
            if (progress) progress(n.loaded, n.total);
            continue;
        }
        // Moved out and erased first, so inside `done` the request no longer counts as busy and
        // cancelling it does nothing.
        Done done = std::move(it->second.done);
        callbacks_.erase(it);
        if (done) done(n.result);
    }
}

void CurlHttp::work() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    std::map<int, std::unique_ptr<Transfer>> active;
    // Detaches the handle from the multi, frees it, and only then destroys the Transfer it points
    // to. Returns the next entry, for the final sweep.
    auto drop = [&](std::map<int, std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi, it->second->easy);
        curl_easy_cleanup(it->second->easy);
        return active.erase(it);
    };

    for (;;) {
        std::deque<Job> jobs;
        std::vector<int> cancelled;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
            jobs.swap(jobs_);
            cancelled.swap(cancelled_);
        }
        for (int id : cancelled) {
            auto it = active.find(id);
            if (it != active.end()) drop(it);
        }
        for (Job& job : jobs) {
            // On the heap, so its address holds when ownership moves into `active`.
            auto t = std::make_unique<Transfer>();
            t->job = std::move(job);
            t->post = [this](Notice n) { post(std::move(n)); };
            t->policy = &policy_;
            t->easy = makeEasy(*t);
            if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                if (t->easy) curl_easy_cleanup(t->easy);
                Notice n;
                n.id = t->job.id;
                n.finished = true;
                post(std::move(n));
                continue;
            }
            active.emplace(t->job.id, std::move(t));
        }

        int running = 0;
        // Does not block; the body, progress and socket functions above run inside this call, on
        // this thread.
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            if (!t) continue;
            Notice n;
            n.id = t->job.id;
            n.finished = true;
            // Read before drop(), which frees both the handle and the Transfer and makes `msg`
            // invalid.
            n.result = resultOf(*t, msg->data.result);
            post(std::move(n));
            auto it = active.find(t->job.id);
            if (it != active.end()) drop(it);
        }
        // Woken early by get(), cancel() and the destructor.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Transfers cut off by stopping post no notice; their handles must be gone before the
    // destructor frees the multi.
    for (auto it = active.begin(); it != active.end();) it = drop(it);
}

}  // namespace platform
