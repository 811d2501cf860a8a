// An HTTP client without a network. Every request fails, unless a test has scripted a reply
// for its exact address; either way the outcome arrives on the next poll(), never inside get().
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class HeadlessHttp final : public HttpClient {
public:
    int get(const std::string& url, Done done, Progress progress = {}, size_t maxBytes = 64 * 1024) override;
    void cancel(int requestId) override;
    void poll() override;
    bool busy() const override { return !pending_.empty(); }

    // Later GETs of exactly `url` succeed with status 200 and `body` (still subject to maxBytes),
    // after one progress notice of the whole body.
    void reply(const std::string& url, std::string body);
    // Every address requested, in order.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    struct Pending {
        int id;
        std::string url;
        Done done;
        Progress progress;
        size_t maxBytes;
    };
    std::vector<Pending> pending_;
    std::map<std::string, std::string> replies_;
    std::vector<std::string> requested_;
    int nextId_ = 1;
    int delivering_ = 0;  // the request whose callbacks run now; a cancel from its progress stops its done
    bool deliveringCancelled_ = false;
};

}  // namespace platform
