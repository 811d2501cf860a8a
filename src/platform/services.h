// What the game needs from the outside world, as interfaces. Each has a real implementation
// (SDL2_mixer, GTK3, libcurl, TurboJPEG, the desktop's URL handler) under sdl/ and real/, and a
// headless one under headless/ that records every request for tests and the automation dumps.
#pragma once

#include <cairo.h>
#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/look_shelf.h"

namespace engine {
class Stage;
}

namespace platform {

// A playing sound. The serial tells a channel apart from a later sound on the same mixer channel,
// so stopping an old handle never stops someone else's sound.
struct SoundChannel {
    int channel = -1;
    uint64_t serial = 0;
    bool valid() const { return channel >= 0; }
};

class Audio {
public:
    virtual ~Audio() = default;
    // Plays the asset (a name under assets/sounds/) from its start; `loops` repetitions after the
    // first play (0: once). Returns an invalid channel when it cannot play (no device, no channel).
    virtual SoundChannel play(const std::string& asset, int loops) = 0;
    // Stopping an idle, finished or invalid channel does nothing.
    virtual void stop(SoundChannel ch) = 0;
    virtual void setVolume(SoundChannel ch, double volume) = 0;  // 0..1
    virtual bool isPlaying(SoundChannel ch) const = 0;
    virtual void stopAll() = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Opens an address outside the game. Only http, https and the social app's fb scheme are
    // handed on; anything else is refused quietly (false).
    virtual bool open(const std::string& url) = 0;
};

// Whether a URL may be handed to the desktop: http(s) or fb:// with a host, printable ASCII only.
bool isOpenableUrl(const std::string& url);
// Whether a URL may be fetched or opened from a network reply: http or https with a host,
// printable ASCII only.
bool isWebUrl(const std::string& url);
// What a browser opens for an openable URL: http(s) as it is, the social profile's app link as
// its web page; empty for anything else.
std::string browserAddressOf(const std::string& url);

// The host (lower case; an IPv6 address without its brackets) and port of a URL with an
// authority; none when it has no host, a user name, or a port that is not one.
struct WebHost {
    std::string host;
    int port = 0;
    bool operator==(const WebHost&) const = default;
};
std::optional<WebHost> webHostOf(const std::string& url);

// Whether an address is on the public internet: not loopback, link-local, private, shared,
// multicast or reserved (IPv4, IPv6, and IPv4 inside IPv6).
bool isPublicAddress(const sockaddr* address);

// Where the game's web requests may go. A reply (a redirect, an advert's picture or link) must
// never make the game reach a service on the player's own machine or network: requests go to
// public addresses only, except to the configured advert server's own host and port, which a
// test or a local build may put on such an address.
class NetworkPolicy {
public:
    NetworkPolicy() = default;  // public addresses only
    explicit NetworkPolicy(const std::string& trustedServerUrl);
    // Requests to the trusted server's own origin (scheme, host and port) and nowhere else: for
    // the browser, which cannot tell what a name or an odd spelling of an address reaches.
    static NetworkPolicy trustedOriginOnly(const std::string& trustedServerUrl);
    // Before a request: a web URL, and not a non-public host written as an address or "localhost".
    bool mayRequest(const std::string& url) const;
    // For each connection, to the address a name resolved to, for the URL being fetched.
    bool mayConnect(const std::string& url, const sockaddr* address) const;

private:
    std::optional<WebHost> trusted_;
    std::string trustedScheme_;
    bool originOnly_ = false;
};

// How a save dialog ended. Offered: handed to a browser's share sheet, which answers later, if
// at all.
enum class SaveOutcome { Saved, Cancelled, Failed, Offered };
// How a print dialog ended. Failed: confirmed, but the page was not made or not sent.
enum class PrintOutcome { Printed, Cancelled, Failed };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Offers `bytes` in a save-file dialog; writes them atomically (temp file beside the target,
    // then rename) when the user picks a place.
    virtual SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) = 0;
    // Shows the print dialog; when confirmed, calls `drawPage` once with a cairo context for the
    // page (origin at the printable area's top left, units of points) and the printable width and
    // height in points, then sends the job. Cancelled also when there is no printer.
    virtual PrintOutcome print(const std::function<void(cairo_t*, double width, double height)>& drawPage) = 0;

    // A dialog that waits for its answer holds up the game's own loop: it calls `keepWindow`
    // every few milliseconds while it is open (and opening), and once more as it closes, so that
    // the game window stays drawn and drops the taps made on it meanwhile instead of handling
    // them afterwards.
    void setWhileOpen(std::function<void()> keepWindow) { whileOpen_ = std::move(keepWindow); }

protected:
    void keepWindow() const {
        if (whileOpen_) whileOpen_();
    }

private:
    std::function<void()> whileOpen_;
};

// Background fetches whose completions are delivered by poll() on the game's thread.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    struct Result {
        bool ok = false;  // transport and HTTP status both fine
        long status = 0;
        std::string body;
    };
    using Done = std::function<void(const Result&)>;
    using Progress = std::function<void(uint64_t loaded, uint64_t total)>;
    // Returns a request id. Replies larger than maxBytes fail. Every request has a timeout.
    virtual int get(const std::string& url, Done done, Progress progress = {}, size_t maxBytes = 64 * 1024) = 0;
    virtual void cancel(int requestId) = 0;
    // Delivers finished requests' callbacks (and progress) on the calling thread.
    virtual void poll() = 0;
    virtual bool busy() const = 0;
};

// Loads an image by address (through HttpClient) and decodes it defensively (PNG or JPEG,
// bounded bytes, pixels and work). The decode never runs inside a tick: natively it runs on a
// worker thread; where there are no threads, decodeImage's work limit bounds it.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    using Done = std::function<void(cairo_surface_t* image)>;  // null on failure; callee takes a ref
    // A picture larger than width × height is shrunk once to fit within it, keeping its shape,
    // before `done` sees it; 0 × 0 takes it at its own size.
    struct Fit {
        int width = 0, height = 0;
    };
    virtual int load(const std::string& url, HttpClient::Progress progress, Done done, Fit fit) = 0;
    virtual void cancel(int id) = 0;
    // Delivers finished loads on the calling thread (the game's, once a tick). A loader whose
    // loads finish inside HttpClient::poll has nothing to do here.
    virtual void poll() {}
};

// Decodes PNG or JPEG bytes into an ARGB32 surface; null when corrupt, too large, or more work
// than a normal picture of its size. A plain function: any thread may call it.
cairo_surface_t* decodeImage(const std::string& bytes, int maxWidth = 2048, int maxHeight = 2048);
// Shrinks `image` (whose reference it takes) to fit within `fit`, keeping its shape; a picture
// that fits already, or a 0 × 0 fit, comes back as it is. Null when out of memory.
cairo_surface_t* shrinkToFit(cairo_surface_t* image, ImageLoader::Fit fit);
// decodeImage, then shrinkToFit: what every loader does with the bytes it fetched.
cairo_surface_t* decodePicture(const std::string& bytes, ImageLoader::Fit fit);

// The interstitial-advert service: the four operations the game uses.
class AdService {
public:
    virtual ~AdService() = default;
    virtual void initialise(const std::string& adUnitId) = 0;
    virtual void load() = 0;
    virtual bool isReady() const = 0;
    virtual void show() = 0;
};

// Where a game's interstitial adverts come from: a service of the platform's own (an advert
// network's client, the headless counter), or one made for the game's stage once the game has
// built it (adverts of the game's own, drawn on that stage), which the game then owns.
class AdSource {
public:
    using Maker = std::function<std::unique_ptr<AdService>(engine::Stage& stage)>;
    // Implicit, so that a service of the platform's own is passed as every other service is.
    AdSource(AdService& service) : service_(&service) {}
    explicit AdSource(Maker make) : make_(std::move(make)) {}

    // The service of a game on `stage`: the platform's own, or a new one for that stage, kept
    // in `made` (which must then outlive every use of the service).
    AdService& serviceFor(engine::Stage& stage, std::unique_ptr<AdService>& made) const {
        if (service_) return *service_;
        if (make_) made = make_(stage);
        if (!made) throw std::logic_error("AdSource: a maker that made no advert service");
        return *made;
    }

private:
    AdService* service_ = nullptr;
    Maker make_;
};

// The platform's speech service. Nothing waits for it: a line starts in the background, and a
// service that cannot speak (none installed, no voice for the language) says nothing.
class Speech {
public:
    virtual ~Speech() = default;
    // Starts saying `text` in `language` (a code the game speaks: "en", "pt", …), cutting off
    // the line it was saying.
    virtual void say(const std::string& text, const std::string& language) = 0;
    virtual void stop() = 0;  // the line being said, if any, stops
    virtual bool speaking() const = 0;
};

// What the device says about its player, and the few choices a grown-up made that it keeps.
class Device {
public:
    virtual ~Device() = default;
    // The languages the device prefers, most wanted first, as it names them ("de_AT.UTF-8", "pt-BR").
    virtual std::vector<std::string> languages() const = 0;
    // A kept choice ("language", "voice"); none when never made. Keeping one that cannot be
    // written (no home, a full disk) fails quietly: the choice holds until the game ends.
    virtual std::optional<std::string> kept(const std::string& name) const = 0;
    virtual void keep(const std::string& name, const std::string& value) = 0;
    // Whether a newly kept language starts the game again from the beginning (a page that loads
    // only one language's words reloads), rather than the game building itself anew in it.
    virtual bool startsAgainForLanguage() const { return false; }
};

class Log {
public:
    virtual ~Log() = default;
    virtual void line(const std::string& text) = 0;
};

struct Services {
    Audio& audio;
    UrlOpener& urls;
    Dialogs& dialogs;
    HttpClient& http;
    ImageLoader& images;
    AdSource ads;
    Log& log;
    LookShelf& looks;  // the look-book's pictures, kept between runs where the platform can
    Speech& speech;
    Device& device;
};

}  // namespace platform
