// The desktop as the game's device: the languages of the user's locale settings, and the
// choices kept in a small file under the user's configuration folder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

// The languages a desktop's environment asks for, most wanted first: each of LANGUAGE's
// colon-separated list, then LC_ALL, LC_MESSAGES and LANG (the order gettext reads them in).
std::vector<std::string> languagesOfEnvironment(const std::function<const char*(const char*)>& getenv);

// Where the choices are kept: $XDG_CONFIG_HOME/quillaby-salon/choices, else under ~/.config;
// empty when neither is set.
std::filesystem::path choicesFile(const std::function<const char*(const char*)>& getenv);

class DesktopDevice final : public Device {
public:
    DesktopDevice();  // the process's environment
    DesktopDevice(std::vector<std::string> languages, std::filesystem::path choices);

    std::vector<std::string> languages() const override { return languages_; }
    std::optional<std::string> kept(const std::string& name) const override;
    void keep(const std::string& name, const std::string& value) override;

private:
    std::vector<std::string> languages_;
    std::filesystem::path file_;
    std::map<std::string, std::string> kept_;  // what the file held at start, and every choice since
};

}  // namespace platform
