#include "platform/real/speech_dispatcher.h"

#include <dlfcn.h>
#include <libspeechd.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace {

// The client library's functions the game uses, found in the library opened at run time.
struct Client {
    void* library = nullptr;
    decltype(&spd_open2) open = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_set_notification_on) notifyOn = nullptr;

    bool load() {
        library = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        auto find = [this](auto& fn, const char* name) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(library, name));
            return fn != nullptr;
        };
        return find(open, "spd_open2") && find(close, "spd_close") && find(say, "spd_say") &&
               find(cancel, "spd_cancel") && find(setLanguage, "spd_set_language") &&
               find(notifyOn, "spd_set_notification_on");
    }
    ~Client() {
        if (library) dlclose(library);
    }
};

// The library calls back with no word of whose connection it is; there is one service a game.
std::atomic<std::atomic<bool>*> gSpeaking{nullptr};

void onBegin(size_t, size_t, SPDNotificationType) {
    if (auto* s = gSpeaking.load()) s->store(true);
}
void onOver(size_t, size_t, SPDNotificationType) {
    if (auto* s = gSpeaking.load()) s->store(false);
}

}  // namespace

struct SpeechDispatcher::Shared {
    struct Line {
        std::string text, language;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Line> next;  // only the newest line waits: a newer one replaces it
    bool stopAsked = false, quit = false;
    std::atomic<bool> speaking{false};

    void run();
};

SpeechDispatcher::SpeechDispatcher() : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_] { shared->run(); }).detach();
}

SpeechDispatcher::~SpeechDispatcher() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->quit = true;
    }
    shared_->wake.notify_one();
}

void SpeechDispatcher::say(const std::string& text, const std::string& language) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->next = Shared::Line{text, language};
        shared_->stopAsked = true;  // the line being said gives way to this one
    }
    shared_->wake.notify_one();
}

void SpeechDispatcher::stop() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->next.reset();
        shared_->stopAsked = true;
    }
    shared_->wake.notify_one();
}

bool SpeechDispatcher::speaking() const { return shared_->speaking.load(); }

void SpeechDispatcher::Shared::run() {
    Client client;
    SPDConnection* connection = nullptr;
    if (client.load()) {
        char* error = nullptr;
        // Connects as the desktop's settings say, starting the service when it is not running.
        // The user is named here: left to the library, it looks the name up (a name service
        // request that a game making no network requests must not make).
        const char* user = std::getenv("USER");
        if (!user || !*user) user = "player";
        connection = client.open("quillaby-salon", "main", user, SPD_MODE_THREADED, nullptr, 1, &error);
        free(error);
    }
    if (connection) {
        gSpeaking = &speaking;
        connection->callback_begin = onBegin;
        connection->callback_end = connection->callback_cancel = onOver;
        client.notifyOn(connection, SPD_BEGIN);
        client.notifyOn(connection, SPD_END);
        client.notifyOn(connection, SPD_CANCEL);
    }
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return quit || stopAsked || next; });
        if (quit) break;
        bool cancel = stopAsked;
        std::optional<Line> line = std::move(next);
        stopAsked = false;
        next.reset();
        lock.unlock();
        if (connection) {
            if (cancel) client.cancel(connection);
            if (line) {
                client.setLanguage(connection, line->language.c_str());
                client.say(connection, SPD_TEXT, line->text.c_str());
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (connection) {
        client.cancel(connection);
        gSpeaking = nullptr;
        client.close(connection);
    }
}

}  // namespace platform
