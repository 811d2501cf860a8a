// The game's words in one language: a gettext PO file read into texts by id.
//
// Each entry's msgctxt is the id the game asks for, its msgid the English source and its msgstr
// the words shown (and spoken). English is compiled into the game, so a language file that is
// missing, damaged or short of an entry still leaves the game with every word.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace model {

// The languages the game speaks: assets/lang/<code>.po each, named in their own words.
struct Language {
    const char* code;
    const char* name;
};
inline constexpr std::array<Language, 10> kLanguages{{{"en", "English"},
                                                      {"es", "Español"},
                                                      {"fr", "Français"},
                                                      {"de", "Deutsch"},
                                                      {"it", "Italiano"},
                                                      {"pt", "Português"},
                                                      {"nl", "Nederlands"},
                                                      {"pl", "Polski"},
                                                      {"tr", "Türkçe"},
                                                      {"ru", "Русский"}}};

// The game's language for a device that prefers `preferred` (most wanted first, as systems write
// them: "pt_BR.UTF-8", "de-AT", "fr"): the first whose language the game speaks, else English.
std::string pickLanguage(const std::vector<std::string>& preferred);
bool speaksLanguage(std::string_view code);

class Catalogue {
public:
    // Reads a PO file's text. Entries without a context or with an empty msgstr are left out;
    // `problems` (when given) gets one line per line it could not read.
    static Catalogue parse(std::string_view po, std::vector<std::string>* problems = nullptr);

    // The text of an id, or null.
    const std::string* find(std::string_view id) const;
    // The ids it has, sorted.
    std::vector<std::string> ids() const;
    // The header's "Language:" (e.g. "pt"), empty when it has none.
    const std::string& language() const { return language_; }
    bool empty() const { return texts_.empty(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
    std::string language_;
};

// The English words, compiled in from assets/lang/en.po.
const Catalogue& englishCatalogue();

// The texts the game shows: one language's, each missing one taken from English.
class Texts {
public:
    Texts();  // English
    Texts(std::string language, Catalogue catalogue);

    // The text of `id`. An id English does not have is a programmer's error: it comes back as
    // the id itself, so that it shows, and the words test names it.
    const std::string& operator()(std::string_view id) const;
    const std::string& language() const { return language_; }

private:
    std::string language_;
    Catalogue catalogue_;
};

// The texts the symbols being defined are written in (defineLibrary sets them for the time it
// runs; English otherwise). Every id asked is noted, for the test that every id has its words.
const std::string& text(std::string_view id);
const Texts& textsInUse();

class UsingTexts {
public:
    explicit UsingTexts(const Texts& texts);
    ~UsingTexts();
    UsingTexts(const UsingTexts&) = delete;
    UsingTexts& operator=(const UsingTexts&) = delete;

private:
    const Texts* previous_;
};

// Every id text() has been asked for in this run, sorted.
std::vector<std::string> askedTextIds();

}  // namespace model
