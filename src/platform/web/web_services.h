// The browser's side of the platform services: the share sheet or a download for the saved
// picture, the browser's print dialog, fetch for the banner, new tabs for links out, and the
// console for the game's log.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform::web {

// Saves through the share sheet where the browser can share files (phones and tablets: the
// photo library), else as a download. A download counts as saved; the share sheet answers
// later, so it is only offered; a cancelled share is no error and saves nothing.
class WebDialogs final : public Dialogs {
public:
    SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) override;
    // The page as SVG, one picture in a print view of its own, then the browser's print dialog.
    PrintOutcome print(const std::function<void(cairo_t*, double width, double height)>& drawPage) override;

    // The printable area of an A4 page with 1 cm margins, in points.
    static constexpr double kPageWidth = 538, kPageHeight = 785;
};

// http and https addresses open in a new tab that cannot reach back into the game; the social
// network's app link opens its web profile page. Nothing else opens.
class WebUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

// Requests through the browser's fetch: never blocking a frame, each with a timeout and a size
// cap, refused before they start by the same address rules as the desktop's.
class WebHttp final : public HttpClient {
public:
    explicit WebHttp(NetworkPolicy policy = {}, int timeoutMs = 10000);
    ~WebHttp() override;
    int get(const std::string& url, Done done, Progress progress = {}, size_t maxBytes = 64 * 1024) override;
    void cancel(int requestId) override;
    void poll() override;
    bool busy() const override { return !requests_.empty(); }

    // What the page's fetch reports (called from JavaScript through the page bridge).
    static void reportProgress(int id, double loaded, double total);
    static void reportDone(int id, bool ok, int status, const char* body, int length);

private:
    struct Request {
        Done done;
        Progress progress;
    };
    struct Notice {
        int id = 0;
        bool finished = false;
        uint64_t loaded = 0, total = 0;
        Result result;
    };
    NetworkPolicy policy_;
    int timeoutMs_;
    std::map<int, Request> requests_;
    std::deque<Notice> notices_;
};

// The browser's speechSynthesis (web/page/voice.js).
class WebSpeech final : public Speech {
public:
    void say(const std::string& text, const std::string& language) override;
    void stop() override;
    bool speaking() const override;
};

// The page's language (chosen by the page, which loads only its words) and the choices kept in
// localStorage. Keeping another language starts the page again in it.
class WebDevice final : public Device {
public:
    std::vector<std::string> languages() const override;
    std::optional<std::string> kept(const std::string& name) const override;
    void keep(const std::string& name, const std::string& value) override;
    bool startsAgainForLanguage() const override { return true; }
};

// Log lines to the browser's console, kept too for the page's dump.
class ConsoleLog final : public Log {
public:
    void line(const std::string& text) override;
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::vector<std::string> lines_;
};

}  // namespace platform::web
