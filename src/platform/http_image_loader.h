// Pictures by address: fetched through an HttpClient, decoded defensively by decodePicture in
// the fetch's completion. For headless runs, which must be deterministic, and for builds without
// threads; the work limit of the decode bounds the time it takes. The windowed game decodes on a
// worker thread instead (real/threaded_image_loader.h).
#pragma once

#include "platform/services.h"

namespace platform {

class HttpImageLoader final : public ImageLoader {
public:
    static constexpr size_t kMaxImageBytes = 4u * 1024u * 1024u;

    explicit HttpImageLoader(HttpClient& http) : http_(http) {}

    // `done` gets the decoded picture (null on any failure) and must take its own reference to
    // keep it; the loader drops its reference when `done` returns. Delivered by the client's poll().
    int load(const std::string& url, HttpClient::Progress progress, Done done, Fit fit) override;
    void cancel(int id) override { http_.cancel(id); }

private:
    HttpClient& http_;
};

}  // namespace platform
