// Pictures by address: fetched through an HttpClient, decoded defensively by decodeImage.
#pragma once

#include "platform/services.h"

namespace platform {

class HttpImageLoader final : public ImageLoader {
public:
    static constexpr size_t kMaxImageBytes = 4u * 1024u * 1024u;

    explicit HttpImageLoader(HttpClient& http) : http_(http) {}

    // `done` gets the decoded picture (null on any failure) and must take its own reference to
    // keep it; the loader drops its reference when `done` returns. Delivered by the client's poll().
    int load(const std::string& url, HttpClient::Progress progress, Done done) override;
    void cancel(int id) override { http_.cancel(id); }

private:
    HttpClient& http_;
};

}  // namespace platform
