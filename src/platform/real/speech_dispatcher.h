// The desktop's speech service, speech-dispatcher, through its client library opened at start
// (dlopen): a desktop without it plays on silently. Connecting and speaking run on a thread of
// their own, so the game never waits for the service: not while it is first started, and not
// when the game ends (the thread finishes on its own, holding what it needs).
#pragma once

#include <memory>
#include <string>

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
    bool speaking() const override;

    struct Shared;  // what the game and the speaking thread share

private:
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform
