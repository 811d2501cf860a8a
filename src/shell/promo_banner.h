// The cross-promotion banner: every "PromoBanner" clip fetches the maker's house advert by itself
// when a scene shows it, shows the advert's picture and, when tapped, asks the advert server for
// the address to open. Nothing in the game depends on it: any failure leaves the banner's own art.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/clip.h"
#include "platform/services.h"

namespace shell {

class SalonGame;

class PromoBanner {
public:
    static constexpr const char* kSymbol = "PromoBanner";
    static constexpr const char* kImageSymbol = "PromoBannerImage";
    static constexpr const char* kDelimiter = "-qx-";
    static constexpr size_t kMaxReplyBytes = 64 * 1024;

    // Attaches the start-up to the banner symbol's first frame, so it must be built before the
    // first banner is made (the scenes are, before the root is put on the stage).
    explicit PromoBanner(SalonGame& game);
    ~PromoBanner();  // cancels every request still under way
    PromoBanner(const PromoBanner&) = delete;
    PromoBanner& operator=(const PromoBanner&) = delete;

    // The advert request for the build's settings.
    static std::string advertRequest(const std::string& server, const std::string& siteId, const std::string& secondId);

private:
    using Key = std::weak_ptr<engine::Clip>;
    struct Banner {
        Key clip;
        std::string id, loadlink, link;
        bool imageShown = false;
        int clicks = 0;                  // click-throughs asked for; only the latest one opens
        int myTextLoader = 0;            // the advert request under way, 0 for none
        int myLoader = 0;                // the image load under way
        std::vector<int> mylTextLoader;  // click-through requests in click order, 0 once done
    };

    // Start-up on the banner's first frame.
    void start(engine::Clip& banner);
    // The handlers, each for one banner.
    void onLoaded(const Key& key, const platform::HttpClient::Result& reply);
    void onProgressStatus(uint64_t loaded, uint64_t total);
    void onLoaderReady(const Key& key, cairo_surface_t* image);
    void gotolink(const Key& key);
    void onlLoaded(const Key& key, int click, const platform::HttpClient::Result& reply);

    // The live banner of a key; null (and its requests cancelled) once its clip is gone.
    Banner* live(const Key& key);
    void cancelRequests(Banner& b);
    // Forgets the banners whose scene has been left, cancelling what they still wait for.
    void forgetGoneBanners();

    SalonGame& game_;
    std::map<Key, Banner, std::owner_less<Key>> banners_;
};

}  // namespace shell
