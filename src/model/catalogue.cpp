/*
 * Turns gettext PO text into a map from msgctxt to msgstr and answers lookups from it. Parsing
 * goes line by line: the keyword is split off, its quoted string is unescaped, and the pieces
 * gather in an Entry that is stored once the next entry, a blank line or the end of the text
 * closes it. A lookup through text() notes the id, then asks the Texts that UsingTexts last put in
 * gInUse, or English when that is null.
 */
#include "model/catalogue.h"

#include <cctype>
#include <mutex>
#include <optional>
#include <set>

namespace model {

namespace {

// A PO string's contents between its quotes, with its escapes undone; none when it is not one.
std::optional<std::string> unquote(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') return std::nullopt;  // a quote inside must be escaped
        if (c != '\\') {
            out += c;
            continue;
        }
        // Contents ending in a single backslash have nothing left to escape, so the string is
        // refused.
        if (++i == s.size()) return std::nullopt;
        switch (s[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

// The optionals tell a missing keyword from one given as "", which the header entry depends on.
// last points into this same object, so it must be cleared whenever the strings are.
struct Entry {
    std::optional<std::string> context, id, str;
    std::string* last = nullptr;  // the string a continuation line adds to
};

// The "Language:" line of the header entry (msgid "").
std::string languageOfHeader(const std::string& header) {
    size_t at = header.find("Language:");
    if (at == std::string::npos) return {};
    // Skips the 9 characters of "Language:". For "Language: pt\n" begin is 10 and end is 12,
    // giving "pt"; with nothing before the newline, begin reaches end and the result is empty.
    size_t begin = header.find_first_not_of(' ', at + 9);
    size_t end = header.find('\n', at);
    if (begin == std::string::npos || begin >= end) return {};
    return header.substr(begin, end - begin);
}

// The blank required after the keyword keeps "msgid_plural" from passing as "msgid". rest is set
// only on a match.
std::string_view keywordOf(std::string_view line, std::string_view& rest) {
    for (std::string_view k : {"msgctxt", "msgid", "msgstr"}) {
        if (line.substr(0, k.size()) == k && line.size() > k.size() &&
            (line[k.size()] == ' ' || line[k.size()] == '\t')) {
            rest = line.substr(k.size());
            return k;
        }
    }
    return {};
}

const Texts& englishTexts() {
    static const Texts english;
    return english;
}

const Texts* gInUse = nullptr;
std::mutex gAskedMutex;
std::set<std::string, std::less<>>& asked() {
    static std::set<std::string, std::less<>> ids;
    return ids;
}

}  // namespace

bool speaksLanguage(std::string_view code) {
    for (const Language& l : kLanguages)
        if (code == l.code) return true;
    return false;
}

// For {"ja_JP", "de-AT"}, "ja" is not in kLanguages, so the result is "de".
std::string pickLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& p : preferred) {
        // The language is what comes before a region, a script or an encoding.
        std::string code = p.substr(0, p.find_first_of("_-.@"));
        for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
        if (speaksLanguage(code)) return code;
    }
    return "en";
}

Catalogue Catalogue::parse(std::string_view po, std::vector<std::string>* problems) {
    Catalogue c;
    Entry e;
    // Does nothing on an empty Entry, so repeated blank lines are harmless. A context seen twice
    // keeps its later text.
    auto finish = [&] {
        if (e.id && e.id->empty() && !e.context && e.str) c.language_ = languageOfHeader(*e.str);
        if (e.context && e.id && e.str && !e.str->empty()) c.texts_[*e.context] = *e.str;
        e = Entry{};
    };
    int lineNo = 0;
    size_t pos = 0;
    // With <=, text ending in a newline yields one last empty line; pos then passes the size and
    // the loop ends.
    while (pos <= po.size()) {
        size_t end = po.find('\n', pos);
        if (end == std::string_view::npos) end = po.size();
        std::string_view line = po.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.empty() || line == "\r") {
            finish();
            continue;
        }
        if (line.front() == '#') continue;
        auto complain = [&] {
            if (problems) problems->push_back("line " + std::to_string(lineNo) + ": " + std::string(line));
        };
        if (line.front() == '"') {
            auto s = unquote(line);
            if (s && e.last)
                *e.last += *s;
            else
                complain();
            continue;
        }
        std::string_view rest;
        std::string_view keyword = keywordOf(line, rest);
        auto s = keyword.empty() ? std::nullopt : unquote(rest);
        if (!s) {
            complain();
            // Without this, the continuation lines of a refused keyword would be added to the
            // string before it.
            e.last = nullptr;
            continue;
        }
        // A keyword that begins a new entry ends the one before (entries need no blank line).
        if ((keyword == "msgctxt" && (e.context || e.id)) || (keyword == "msgid" && e.id)) finish();
        auto& slot = keyword == "msgctxt" ? e.context : keyword == "msgid" ? e.id : e.str;
        slot = *s;
        e.last = &*slot;
    }
    finish();
    return c;
}

const std::string* Catalogue::find(std::string_view id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalogue::ids() const {
    std::vector<std::string> out;
    for (const auto& [id, text] : texts_) out.push_back(id);
    return out;
}

Texts::Texts() : language_("en"), catalogue_(englishCatalogue()) {}

Texts::Texts(std::string language, Catalogue catalogue)
    : language_(std::move(language)), catalogue_(std::move(catalogue)) {}

const std::string& Texts::operator()(std::string_view id) const {
    if (const std::string* t = catalogue_.find(id)) return *t;
    if (const std::string* t = englishCatalogue().find(id)) return *t;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> unknown;  // kept, so the reference stays good
    std::lock_guard lock(mutex);
    // Set nodes do not move as others are added, and an id already there gives back its existing
    // string.
    return *unknown.emplace(id).first;
}

const Texts& textsInUse() { return gInUse ? *gInUse : englishTexts(); }

const std::string& text(std::string_view id) {
    {
        // The inner block releases this lock before the lookup, which may take the lock for
        // unknown ids.
        std::lock_guard lock(gAskedMutex);
        if (!asked().contains(id)) asked().emplace(id);
    }
    return textsInUse()(id);
}

// Only the address is kept, so texts must outlive its use here. Nested objects must end in reverse
// order for each to restore the right one.
UsingTexts::UsingTexts(const Texts& texts) : previous_(gInUse) { gInUse = &texts; }
UsingTexts::~UsingTexts() { gInUse = previous_; }

std::vector<std::string> askedTextIds() {
    std::lock_guard lock(gAskedMutex);
    return {asked().begin(), asked().end()};
}

}  // namespace model
