#include "platform/web/web_services.h"

#include <cairo-svg.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>

#include "platform/cairo_string_stream.h"

namespace platform::web {

// ---- JavaScript side -------------------------------------------------------------------------
// The JavaScript keeps its own layout (clang-format would take it for C++).
// clang-format off

// Shares the file where the browser can share files, else downloads it. Returns 0 when it was
// downloaded, 1 when it went to the share sheet, 2 when the share sheet is still open for the
// last one or the last download has just started (quick taps on Save give one file: the tap
// is ignored).
EM_JS(int, offerFile, (const char* name, const uint8_t* bytes, int length, const char* type), {
  if (Module.salonSharing || Module.salonDownloading) return 2;
  const file = new File([HEAPU8.slice(bytes, bytes + length)], UTF8ToString(name), { type: UTF8ToString(type) });
  const download = () => {
    const url = URL.createObjectURL(file);
    const a = document.createElement('a');
    a.href = url;
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  };
  let canShare = false;
  try {
    canShare = !!(navigator.canShare && navigator.share && navigator.canShare({ files: [file] }));
  } catch (e) {
    canShare = false;
  }
  if (!canShare) {
    download();
    Module.salonDownloading = true;
    setTimeout(() => { Module.salonDownloading = false; }, 2000);
    return 0;
  }
  // A cancelled share (AbortError) saves nothing and is no error; a refused one falls back.
  Module.salonSharing = true;
  navigator.share({ files: [file], title: 'Quillaby Salon' }).catch((e) => {
    if (!e || e.name !== 'AbortError') download();
  }).finally(() => { Module.salonSharing = false; });
  return 1;
});

// Puts the page's picture in the print view, alone, and opens the browser's print dialog. While
// one is on its way (the picture decoding, the dialog open) another tap starts no second one.
EM_JS(void, printSvg, (const char* svg, int length), {
  const view = document.getElementById('print-view');
  if (!view || Module.salonPrinting) return;
  Module.salonPrinting = true;
  const url = URL.createObjectURL(new Blob([HEAPU8.slice(svg, svg + length)], { type: 'image/svg+xml' }));
  const img = new Image();
  img.alt = 'Quillaby Salon';
  img.src = url;
  view.replaceChildren(img);
  const done = () => {
    window.removeEventListener('afterprint', done);
    view.replaceChildren();
    URL.revokeObjectURL(url);
    Module.salonPrinting = false;
  };
  window.addEventListener('afterprint', done);
  // Where print() returns before its dialog closes, the dialog covers the page by then.
  img.decode().catch(() => {}).then(() => {
    window.print();
    setTimeout(() => { Module.salonPrinting = false; }, 1000);
  });
});

EM_JS(void, openTab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

EM_JS(void, startFetch, (int id, const char* url, double maxBytes, int timeoutMs), {
  const address = UTF8ToString(url);
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), timeoutMs);
  (Module.salonFetches = Module.salonFetches || new Map()).set(id, controller);
  const finish = (ok, status, bytes) => {
    clearTimeout(timer);
    if (!Module.salonFetches.delete(id)) return;  // cancelled
    const length = bytes ? bytes.length : 0;
    const ptr = length ? _malloc(length) : 0;
    if (length) HEAPU8.set(bytes, ptr);
    _salon_http_done(id, ok ? 1 : 0, status, ptr, length);
    if (ptr) _free(ptr);
  };
  (async () => {
    // No cookies and no referrer go to the advert server, and it may not send the page elsewhere:
    // a redirect fails the request.
    const response = await fetch(address, { signal: controller.signal, credentials: 'omit', referrerPolicy: 'no-referrer', redirect: 'error' });
    const total = Number(response.headers.get('Content-Length')) || 0;
    if (total > maxBytes) throw new Error('too large');
    const reader = response.body.getReader();
    const chunks = [];
    let loaded = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      loaded += value.length;
      if (loaded > maxBytes) throw new Error('too large');
      chunks.push(value);
      if (Module.salonFetches.has(id)) _salon_http_progress(id, loaded, total);
    }
    const body = new Uint8Array(loaded);
    let at = 0;
    for (const c of chunks) { body.set(c, at); at += c.length; }
    finish(response.ok, response.status, body);
  })().catch(() => { controller.abort(); finish(false, 0, null); });
});

EM_JS(void, cancelFetch, (int id), {
  const controller = Module.salonFetches && Module.salonFetches.get(id);
  if (!controller) return;
  Module.salonFetches.delete(id);
  controller.abort();
});
// clang-format on

// ---- Dialogs ---------------------------------------------------------------------------------

SaveOutcome WebDialogs::saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) {
    std::string type = suggestedName.ends_with(".jpg") ? "image/jpeg" : "application/octet-stream";
    switch (offerFile(suggestedName.c_str(), bytes.data(), int(bytes.size()), type.c_str())) {
        case 0: return SaveOutcome::Saved;    // the browser keeps downloads by itself
        case 1: return SaveOutcome::Offered;  // the share sheet is the player's own answer
        default: return SaveOutcome::Cancelled;
    }
}

PrintOutcome WebDialogs::print(const std::function<void(cairo_t*, double width, double height)>& drawPage) {
    std::string svg;
    cairo_surface_t* page = cairo_svg_surface_create_for_stream(appendToString, &svg, kPageWidth, kPageHeight);
    cairo_t* cr = cairo_create(page);
    drawPage(cr, kPageWidth, kPageHeight);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(page);
    ok = ok && cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page);
    if (!ok || svg.empty()) return PrintOutcome::Failed;
    printSvg(svg.data(), int(svg.size()));
    return PrintOutcome::Printed;
}

// ---- Links out -------------------------------------------------------------------------------

bool WebUrlOpener::open(const std::string& url) {
    std::string address = browserAddressOf(url);
    if (address.empty()) return false;
    opened_.push_back(url);
    openTab(address.c_str());
    return true;
}

// ---- HTTP ------------------------------------------------------------------------------------

namespace {

// Which client a fetch belongs to: fetches report by id, from JavaScript.
std::map<int, WebHttp*>& owners() {
    static std::map<int, WebHttp*> map;
    return map;
}
int nextFetchId = 1;

}  // namespace

WebHttp::WebHttp(NetworkPolicy policy, int timeoutMs) : policy_(std::move(policy)), timeoutMs_(timeoutMs) {}

WebHttp::~WebHttp() {
    for (auto& [id, r] : requests_) {
        cancelFetch(id);
        owners().erase(id);
    }
}

int WebHttp::get(const std::string& url, Done done, Progress progress, size_t maxBytes) {
    int id = nextFetchId++;
    requests_[id] = Request{std::move(done), std::move(progress)};
    if (!policy_.mayRequest(url)) {
        Notice n;
        n.id = id;
        n.finished = true;
        notices_.push_back(std::move(n));
        return id;
    }
    owners()[id] = this;
    startFetch(id, url.c_str(), double(maxBytes), timeoutMs_);
    return id;
}

void WebHttp::cancel(int requestId) {
    if (!requests_.erase(requestId)) return;
    owners().erase(requestId);
    cancelFetch(requestId);
}

void WebHttp::poll() {
    while (!notices_.empty()) {
        Notice n = std::move(notices_.front());
        notices_.pop_front();
        auto it = requests_.find(n.id);
        if (it == requests_.end()) continue;
        if (!n.finished) {
            if (it->second.progress) it->second.progress(n.loaded, n.total);
            continue;
        }
        Done done = std::move(it->second.done);
        requests_.erase(it);
        owners().erase(n.id);
        if (done) done(n.result);
    }
}

void WebHttp::reportProgress(int id, double loaded, double total) {
    auto it = owners().find(id);
    if (it == owners().end()) return;
    Notice n;
    n.id = id;
    n.loaded = uint64_t(loaded);
    n.total = uint64_t(total);
    it->second->notices_.push_back(std::move(n));
}

void WebHttp::reportDone(int id, bool ok, int status, const char* body, int length) {
    auto it = owners().find(id);
    if (it == owners().end()) return;
    Notice n;
    n.id = id;
    n.finished = true;
    n.result.ok = ok;
    n.result.status = status;
    if (body && length > 0) n.result.body.assign(body, size_t(length));
    it->second->notices_.push_back(std::move(n));
}

// ---- Speech and the device's choices (web/page/voice.js) -------------------------------------

extern "C" {
void salon_speech_say(const char* text, const char* language);
void salon_speech_stop();
int salon_speech_speaking();
char* salon_device_language();
char* salon_device_kept(const char* name);
void salon_device_keep(const char* name, const char* value);
void salon_device_restart();
}

void WebSpeech::say(const std::string& text, const std::string& language) {
    salon_speech_say(text.c_str(), language.c_str());
}
void WebSpeech::stop() { salon_speech_stop(); }
bool WebSpeech::speaking() const { return salon_speech_speaking() != 0; }

namespace {
// A string the page made for the game, which the game frees.
std::optional<std::string> taken(char* s) {
    if (!s) return std::nullopt;
    std::string out = s;
    free(s);
    return out;
}
}  // namespace

std::vector<std::string> WebDevice::languages() const { return {taken(salon_device_language()).value_or("en")}; }

// The page has chosen the language already (the kept one among them): the game takes its choice.
std::optional<std::string> WebDevice::kept(const std::string& name) const {
    if (name == "language") return std::nullopt;
    return taken(salon_device_kept(name.c_str()));
}

void WebDevice::keep(const std::string& name, const std::string& value) {
    salon_device_keep(name.c_str(), value.c_str());
    if (name == "language") salon_device_restart();
}

// ---- Log -------------------------------------------------------------------------------------

void ConsoleLog::line(const std::string& text) {
    lines_.push_back(text);
    std::cout << text << std::endl;  // the page prints the game's output with console.log
}

}  // namespace platform::web

extern "C" {
EMSCRIPTEN_KEEPALIVE void salon_http_progress(int id, double loaded, double total) {
    platform::web::WebHttp::reportProgress(id, loaded, total);
}
EMSCRIPTEN_KEEPALIVE void salon_http_done(int id, int ok, int status, const char* body, int length) {
    platform::web::WebHttp::reportDone(id, ok != 0, status, body, length);
}
}
