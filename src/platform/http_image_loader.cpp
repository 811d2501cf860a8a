/*
 * Wraps the caller's callback in one that decodes the fetched body; the fetch's request id serves
 * as the load's id, which cancel relies on.
 */
#include "platform/http_image_loader.h"

namespace platform {

int HttpImageLoader::load(const std::string& url, HttpClient::Progress progress, Done done, Fit fit) {
    auto decodeAndHand = [done = std::move(done), fit](const HttpClient::Result& result) {
        cairo_surface_t* image = result.ok ? decodePicture(result.body, fit) : nullptr;
        if (done) done(image);
        if (image) cairo_surface_destroy(image);
    };
    return http_.get(url, std::move(decodeAndHand), std::move(progress), kMaxImageBytes);
}

}  // namespace platform
