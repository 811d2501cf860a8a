/*
 * Reads the locale variables and a text file of name=value lines at construction, then answers
 * from memory. Each accepted choice updates the map and rewrites the whole file from it, so lines
 * the constructor skipped are gone after the next successful write. Loading and keeping share one
 * word check, which keeps "=" and line breaks out of the format.
 */
#include "platform/real/desktop_device.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <system_error>

#include "platform/file_io.h"

namespace platform {

namespace {

bool isSet(const char* v) { return v && *v; }

// A kept choice is a short name and value of letters, digits and a few marks: a file edited by
// hand into something else is read as if the choice were never made.
bool isPlainWord(const std::string& s) {
    if (s.empty() || s.size() > 32) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

}  // namespace

std::vector<std::string> languagesOfEnvironment(const std::function<const char*(const char*)>& getenv) {
    std::vector<std::string> out;
    if (const char* list = getenv("LANGUAGE"); isSet(list)) {
        std::stringstream s(list);
        for (std::string item; std::getline(s, item, ':');)
            if (!item.empty()) out.push_back(item);
    }
    // Values stay raw and repeats are kept: LANGUAGE=de:en with LANG=de_DE.UTF-8 gives de, en,
    // de_DE.UTF-8.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = getenv(name); isSet(v)) out.emplace_back(v);
    return out;
}

std::filesystem::path choicesFile(const std::function<const char*(const char*)>& getenv) {
    std::filesystem::path base;
    if (const char* config = getenv("XDG_CONFIG_HOME"); isSet(config) && config[0] == '/')
        base = config;
    else if (const char* home = getenv("HOME"); isSet(home))
        base = std::filesystem::path(home) / ".config";
    else
        return {};
    return base / "quillaby-salon" / "choices";
}

DesktopDevice::DesktopDevice() : DesktopDevice(languagesOfEnvironment(std::getenv), choicesFile(std::getenv)) {}

DesktopDevice::DesktopDevice(std::vector<std::string> languages, std::filesystem::path choices)
    : languages_(std::move(languages)), file_(std::move(choices)) {
    // Without a path, choices last only as long as this object.
    if (file_.empty()) return;
    auto text = readFile(file_);
    if (!text) return;
    std::stringstream s(*text);
    for (std::string line; std::getline(s, line);) {
        // The first "=" splits the line; in "a=b=c" the value "b=c" then fails the word check and
        // the line is dropped. When a name repeats, its last valid line wins.
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (isPlainWord(name) && isPlainWord(value)) kept_[name] = value;
    }
}

std::optional<std::string> DesktopDevice::kept(const std::string& name) const {
    auto it = kept_.find(name);
    return it == kept_.end() ? std::nullopt : std::optional(it->second);
}

void DesktopDevice::keep(const std::string& name, const std::string& value) {
    if (!isPlainWord(name) || !isPlainWord(value)) return;
    kept_[name] = value;
    if (file_.empty()) return;
    std::string text;
    for (const auto& [n, v] : kept_) text += n + "=" + v + "\n";
    // A folder that cannot be made raises nothing here; the choice still holds in memory.
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    writeFileAtomically(file_.string(), std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace platform
