#include "platform/web/page.h"

#include <emscripten.h>

namespace platform::web {

namespace {

PageApi* api = nullptr;
std::function<void(double)> onFrame;
// The last result handed to the page: it reads the text before it calls again.
std::string result;

const char* hand(std::string text) {
    result = std::move(text);
    return result.c_str();
}

// A result that cannot be made (memory that could not grow, say) is no result: null, never
// half a text the page would read as broken JSON.
template <class Make>
const char* handWhole(Make make) {
    try {
        return hand(make());
    } catch (const std::exception&) {
        return hand("null");
    }
}

void frame() {
    if (onFrame) onFrame(emscripten_get_now());
}

}  // namespace

void runInPage(PageApi& pageApi, std::function<void(double)> frameFn) {
    api = &pageApi;
    onFrame = std::move(frameFn);
    // 0 frames a second: the browser's own animation frames; the game ticks at its fixed rate
    // inside them. The call unwinds main's stack, so everything the frames use must outlive it.
    emscripten_set_main_loop(frame, 0, 0);
}

// The JavaScript keeps its own layout (clang-format would take it for C++).
// clang-format off
EM_JS(int, queryHas, (const char* flag), {
  return new URLSearchParams(location.search).has(UTF8ToString(flag)) ? 1 : 0;
});

bool pageAsks(const std::string& flag) { return queryHas(flag.c_str()) != 0; }

EM_JS(double, queryDeviceMemory, (), {
  const gib = Number(navigator.deviceMemory);
  return gib > 0 ? gib : 0;
});

double deviceMemoryGiB() { return queryDeviceMemory(); }

void announceProgress(double done) {
    EM_ASM({ if (Module.onArtProgress) Module.onArtProgress($0); }, done);
}

void announceReady() {
    EM_ASM({
        if (Module.onGameReady) Module.onGameReady();
    });
}

void announceFailure(const std::string& message) {
    EM_ASM({ if (Module.onGameFailed) Module.onGameFailed(UTF8ToString($0)); }, message.c_str());
}
// clang-format on

}  // namespace platform::web

using platform::web::api;
using platform::web::hand;
using platform::web::handWhole;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* salon_replay(const char* script) {
    return handWhole([&] { return api ? api->replay(script, false) : std::string("null"); });
}
EMSCRIPTEN_KEEPALIVE const char* salon_replay_kept_looks(const char* script) {
    return handWhole([&] { return api ? api->replay(script, true) : std::string("null"); });
}
EMSCRIPTEN_KEEPALIVE const char* salon_dump() {
    return handWhole([] { return api ? api->dump() : std::string("null"); });
}
EMSCRIPTEN_KEEPALIVE const char* salon_command(const char* lines) {
    return handWhole([&] { return api ? api->command(lines) : std::string("null"); });
}
EMSCRIPTEN_KEEPALIVE const char* salon_point_for(const char* path) { return hand(api ? api->pointFor(path) : "null"); }
EMSCRIPTEN_KEEPALIVE const char* salon_mapping() { return hand(api ? api->mapping() : "null"); }
EMSCRIPTEN_KEEPALIVE void salon_hold(int held) {
    if (api) api->hold(held != 0);
}
EMSCRIPTEN_KEEPALIVE void salon_advance(int ticks) {
    if (api) api->advance(ticks);
}
EMSCRIPTEN_KEEPALIVE void salon_play_demo() {
    if (api) api->playDemo();
}
EMSCRIPTEN_KEEPALIVE int salon_idle_on_title() { return api && api->idleOnTitle() ? 1 : 0; }
}
