// The desktop's speech service, speech-dispatcher, through its client library opened at start
// (dlopen): a desktop without it plays on silently. Connecting and speaking run on a thread of
// their own, so the game never waits for the service, even while it is first started.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/services.h"

namespace platform {

class SpeechDispatcher final : public Speech {
public:
    SpeechDispatcher();
    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(const std::string& text, const std::string& language) override;
    void stop() override;
    bool speaking() const override { return speaking_.load(); }

private:
    struct Line {
        std::string text, language;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Line> next_;  // only the newest line waits: a newer one replaces it
    bool stopAsked_ = false, quit_ = false;
    std::atomic<bool> speaking_{false};
    std::thread worker_;
};

}  // namespace platform
