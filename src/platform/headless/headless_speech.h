// Records the lines the game asks to say, in order, instead of saying them; and a device that
// prefers the languages it is given and keeps choices in memory.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

struct Utterance {
    std::string text;
    std::string language;
    bool operator==(const Utterance&) const = default;
};

class HeadlessSpeech final : public Speech {
public:
    void say(const std::string& text, const std::string& language) override { said_.push_back({text, language}); }
    void stop() override { ++stops_; }
    // A recorded line is over as soon as it is asked for.
    bool speaking() const override { return false; }

    const std::vector<Utterance>& said() const { return said_; }
    int stops() const { return stops_; }

private:
    std::vector<Utterance> said_;
    int stops_ = 0;
};

class HeadlessDevice final : public Device {
public:
    std::vector<std::string> languages() const override { return languages_; }
    std::optional<std::string> kept(const std::string& name) const override {
        auto it = kept_.find(name);
        return it == kept_.end() ? std::nullopt : std::optional(it->second);
    }
    void keep(const std::string& name, const std::string& value) override { kept_[name] = value; }

    void setLanguages(std::vector<std::string> languages) { languages_ = std::move(languages); }

private:
    std::vector<std::string> languages_;
    std::map<std::string, std::string> kept_;
};

}  // namespace platform
