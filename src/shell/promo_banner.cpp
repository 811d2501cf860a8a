#include "shell/promo_banner.h"

#include <algorithm>
#include <string_view>

#include "engine/stage.h"
#include "shell/salon_game.h"

namespace shell {

namespace {

constexpr double kDesignWidth = 300, kDesignHeight = 250;

std::vector<std::string> splitFields(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t at; (at = text.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
        fields.emplace_back(text.substr(from, at - from));
    fields.emplace_back(text.substr(from));
    return fields;
}

// Servers end their lines as they please; an address never starts or ends with white space.
std::string trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    size_t last = s.find_last_not_of(kSpace);
    return std::string(s.substr(first, last - first + 1));
}

}  // namespace

PromoBanner::PromoBanner(SalonGame& game) : game_(game) {
    game_.library().get(kSymbol).script(1, [this](engine::Clip& banner) { start(banner); });
    // A banner lives as long as its scene; the scene change that removes it also ends its requests.
    engine::Symbol& root = game_.library().get("SalonGame");
    for (int frame = 1; frame <= root.frameCount(); ++frame)
        root.script(frame, [this](engine::Clip&) { forgetGoneBanners(); });
}

PromoBanner::~PromoBanner() {
    for (auto& [key, banner] : banners_) cancelRequests(banner);
}

std::string PromoBanner::advertRequest(const std::string& server, const std::string& siteId,
                                       const std::string& secondId) {
    return server + "?s=" + siteId + "&o=" + secondId +
           "&rt=android_app&u=Mozilla&o2=null&t=0&connection_type=null&listads=&c.mraid=1&sdk=banner"
           "&u_wv=MozillaAndroid";
}

void PromoBanner::start(engine::Clip& banner) {
    forgetGoneBanners();
    Key key = banner.weak();
    if (key.expired() || banners_.count(key)) return;
    Banner& b = banners_[key];
    b.clip = key;
    const Settings& settings = game_.settings();
    b.id = settings.promoSiteId;
    b.loadlink = advertRequest(settings.promoServer, b.id, settings.promoSecondId);
    // Without an advert server (a stock build) the banner keeps its own art and asks nothing of
    // the network, not even a name lookup.
    if (!settings.promoServer.empty() && platform::isWebUrl(b.loadlink)) {
        b.myTextLoader = game_.services().http.get(
            b.loadlink, [this, key](const platform::HttpClient::Result& r) { onLoaded(key, r); }, {}, kMaxReplyBytes);
    }
    banner.listeners().add(engine::EventKind::Click, "gotolink",
                           [this, key](const engine::PointerEvent&) { gotolink(key); });
}

void PromoBanner::onLoaded(const Key& key, const platform::HttpClient::Result& reply) {
    Banner* b = live(key);
    if (!b) return;
    b->myTextLoader = 0;
    if (!reply.ok) return;
    std::vector<std::string> fields = splitFields(reply.body, kDelimiter);
    if (fields.size() > 1) b->link = trimmed(fields[1]);
    if (fields.size() > 2) {
        std::string image = trimmed(fields[2]);
        if (!platform::isWebUrl(image)) return;
        b->myLoader = game_.services().images.load(
            image, [this](uint64_t loaded, uint64_t total) { onProgressStatus(loaded, total); },
            [this, key](cairo_surface_t* picture) { onLoaderReady(key, picture); },
            // Shrunk once as it arrives: a large picture drawn scaled down would cost every frame.
            platform::ImageLoader::Fit{int(kDesignWidth), int(kDesignHeight)});
    }
}

void PromoBanner::onProgressStatus(uint64_t loaded, uint64_t total) {
    game_.services().log.line(std::to_string(loaded) + " " + std::to_string(total));
}

void PromoBanner::onLoaderReady(const Key& key, cairo_surface_t* image) {
    Banner* b = live(key);
    if (!b) return;
    b->myLoader = 0;
    auto banner = b->clip.lock();
    if (!image || !banner || b->imageShown) return;
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    if (w <= 0 || h <= 0) return;
    auto picture = game_.stage().instantiate(kImageSymbol, "myLoader");
    picture->setImage(image);
    // At its own size from the banner's origin; a picture larger than the banner is shrunk to
    // fit it, so an odd advert can never cover the scene's buttons.
    picture->setScale(std::min({1.0, kDesignWidth / w, kDesignHeight / h}));
    banner->addChild(picture);
    b->imageShown = true;
}

void PromoBanner::gotolink(const Key& key) {
    Banner* b = live(key);
    if (!b || b->link.empty()) return;
    std::string url = b->link + "&givelink=1";
    if (!platform::isWebUrl(url)) return;
    int click = ++b->clicks;
    int request = game_.services().http.get(
        url, [this, key, click](const platform::HttpClient::Result& r) { onlLoaded(key, click, r); }, {},
        kMaxReplyBytes);
    b->mylTextLoader.push_back(request);
}

void PromoBanner::onlLoaded(const Key& key, int click, const platform::HttpClient::Result& reply) {
    Banner* b = live(key);
    if (!b) return;
    // The requests are ids in click order; this reply's request is the click'th one issued.
    if (click >= 1 && click <= int(b->mylTextLoader.size())) b->mylTextLoader[click - 1] = 0;
    // Every tap reaches the server, but a quick double tap opens one window, not two.
    if (!reply.ok || click != b->clicks) return;
    std::string address = trimmed(reply.body);
    if (platform::isWebUrl(address)) game_.openOutside(address);
}

PromoBanner::Banner* PromoBanner::live(const Key& key) {
    auto it = banners_.find(key);
    if (it == banners_.end()) return nullptr;
    if (it->second.clip.expired()) {
        cancelRequests(it->second);
        banners_.erase(it);
        return nullptr;
    }
    return &it->second;
}

void PromoBanner::cancelRequests(Banner& b) {
    platform::Services& s = game_.services();
    if (b.myTextLoader) s.http.cancel(b.myTextLoader);
    if (b.myLoader) s.images.cancel(b.myLoader);
    for (int request : b.mylTextLoader)
        if (request) s.http.cancel(request);
    b.myTextLoader = b.myLoader = 0;
    b.mylTextLoader.clear();
}

void PromoBanner::forgetGoneBanners() {
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (it->second.clip.expired()) {
            cancelRequests(it->second);
            it = banners_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace shell
