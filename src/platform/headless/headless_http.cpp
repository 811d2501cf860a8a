/*
 * Queues requests in get and settles them in poll, where a reply scripted for the address decides
 * between success and a default Result. A request leaves the queue before its callbacks run, so
 * cancel has two routes: erasing a waiting request, or flagging the one being delivered.
 */
#include "platform/headless/headless_http.h"

#include <algorithm>

namespace platform {

int HeadlessHttp::get(const std::string& url, Done done, Progress progress, size_t maxBytes) {
    int id = nextId_++;
    requested_.push_back(url);
    pending_.push_back(Pending{id, url, std::move(done), std::move(progress), maxBytes});
    return id;
}

void HeadlessHttp::cancel(int requestId) {
    if (requestId == delivering_) deliveringCancelled_ = true;
    std::erase_if(pending_, [&](const Pending& p) { return p.id == requestId; });
}

void HeadlessHttp::poll() {
    // Callbacks may start or cancel requests: deliver only those pending now, one at a time,
    // and re-check each is still pending before its turn.
    std::vector<int> due;
    for (const Pending& p : pending_) due.push_back(p.id);
    for (int id : due) {
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.id == id; });
        if (it == pending_.end()) continue;
        // Moved out before any callback runs, since a get from inside one may reallocate pending_
        // and invalidate `it`.
        Pending p = std::move(*it);
        pending_.erase(it);

        Result result;
        auto scripted = replies_.find(p.url);
        // A body of exactly maxBytes still passes; one byte more fails and skips the progress
        // call.
        if (scripted != replies_.end() && isWebUrl(p.url) && scripted->second.size() <= p.maxBytes) {
            result = Result{true, 200, scripted->second};
            delivering_ = id;
            deliveringCancelled_ = false;
            if (p.progress) p.progress(result.body.size(), result.body.size());
            delivering_ = 0;
            if (deliveringCancelled_) continue;
        }
        if (p.done) p.done(result);
    }
}

void HeadlessHttp::reply(const std::string& url, std::string body) { replies_[url] = std::move(body); }

}  // namespace platform
