// The game's words: the PO reader, the language picked for a device, and the language files
// themselves, each of which has words for every id and no id English lacks.
#include "model/catalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/symbol.h"
#include "model/library.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing language shows up
// only when a caller compares the parsed ids with English's.
std::string readLanguageFile(const std::string& code) {
    std::ifstream in(std::filesystem::path(SALON_ASSETS_DIR) / "lang" / (code + ".po"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The key is the msgctxt, never the msgid: the entry with no context is looked up by its msgid "x"
// and must not be found.
TEST(Catalogue, ReadsEntriesByTheirContext) {
    struct Case {
        const char* what;
        const char* po;
        const char* id;
        const char* expected;  // null: the id has no text
    };
    // In "continued strings" the empty msgstr is followed by "Ho" and "la!", which join to
    // "Hola!". An empty msgstr with nothing after it counts as no text at all, so find gives null
    // rather than an empty string.
    const Case cases[] = {
        {"one entry", "msgctxt \"a.b\"\nmsgid \"Hi\"\nmsgstr \"Hola\"\n", "a.b", "Hola"},
        {"continued strings", "msgctxt \"a\"\nmsgid \"\"\n\"Hi\"\nmsgstr \"\"\n\"Ho\"\n\"la!\"\n", "a", "Hola!"},
        {"escapes", "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"say \\\"hi\\\"\\\\\\n\"\n", "a", "say \"hi\"\\\n"},
        {"comments and CRLF", "# note\r\nmsgctxt \"a\"\r\n#, fuzzy\r\nmsgid \"x\"\r\nmsgstr \"y\"\r\n", "a", "y"},
        {"entries without blank lines",
         "msgctxt \"a\"\nmsgid \"1\"\nmsgstr \"one\"\nmsgctxt \"b\"\nmsgid \"2\"\nmsgstr \"two\"", "b", "two"},
        {"an untranslated entry", "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"\"\n", "a", nullptr},
        {"an entry with no context", "msgid \"x\"\nmsgstr \"y\"\n", "x", nullptr},
        {"a broken string", "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"y\n", "a", nullptr},
        {"UTF-8 words", "msgctxt \"a\"\nmsgid \"x\"\nmsgstr \"Привет, şimdi!\"\n", "a", "Привет, şimdi!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model::Catalogue catalogue = model::Catalogue::parse(c.po);
        const std::string* text = catalogue.find(c.id);
        if (c.expected) {
            // Stops the test before the null pointer is read below; the cases after it are then
            // not run.
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(*text, c.expected);
        } else {
            EXPECT_EQ(text, nullptr);
        }
    }
}

TEST(Catalogue, ReadsTheHeadersLanguageAndNamesTheLinesItCannotRead) {
    std::vector<std::string> problems;
    model::Catalogue c = model::Catalogue::parse(
        "msgid \"\"\nmsgstr \"\"\n\"Language: pt\\n\"\n\nmsgctxt \"a\"\nmsgid \"x\"\nmsgstr y\nnonsense\n", &problems);
    EXPECT_EQ(c.language(), "pt");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "line 7: msgstr y");
    EXPECT_EQ(problems[1], "line 8: nonsense");
}

// Three steps in turn: the language's own word, then English's, then the id itself when neither
// has one.
TEST(Catalogue, TextsTakeWhatALanguageLacksFromEnglish) {
    model::Texts texts("xx", model::Catalogue::parse("msgctxt \"button.play\"\nmsgid \"Play\"\nmsgstr \"Spiel\"\n"));
    EXPECT_EQ(texts("button.play"), "Spiel");
    EXPECT_EQ(texts("button.save"), "Save");
    EXPECT_EQ(texts("no.such.id"), "no.such.id");
}

TEST(Catalogue, TheDevicesFirstLanguageTheGameSpeaksElseEnglish) {
    struct Case {
        std::vector<std::string> preferred;
        const char* expected;
    };
    // Region, encoding and @ variant are dropped and case is ignored. The list is tried in order:
    // "sr@latin" matches nothing, so "fr_FR" gives "fr"; an empty entry is passed over.
    const Case cases[] = {
        {{"de_AT.UTF-8"}, "de"}, {{"pt-BR"}, "pt"}, {{"sr@latin", "fr_FR"}, "fr"}, {{"ja", "zh-CN"}, "en"}, {{}, "en"},
        {{"C", "POSIX"}, "en"},  {{"RU"}, "ru"},    {{"", "tr_TR"}, "tr"},         {{"nl_BE@euro"}, "nl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(model::pickLanguage(c.preferred), c.expected);
    }
}

// Every language file has a text for every id of English, and no id English has not.
TEST(Catalogue, EveryLanguageHasWordsForEveryIdAndNoOthers) {
    const model::Catalogue& english = model::englishCatalogue();
    // With no English ids, the comparison below would also accept empty language files.
    ASSERT_FALSE(english.empty());
    for (const model::Language& language : model::kLanguages) {
        SCOPED_TRACE(language.code);
        std::vector<std::string> problems;
        model::Catalogue c = model::Catalogue::parse(readLanguageFile(language.code), &problems);
        // The message is built only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        EXPECT_EQ(c.language(), language.code);
        EXPECT_EQ(c.ids(), english.ids());
    }
}

// English, compiled in, is the file in assets/lang; every id the library asks for is in it.
TEST(Catalogue, EveryIdTheGameAsksForHasEnglishWords) {
    // Only the ids are compared here, not the words.
    EXPECT_EQ(model::englishCatalogue().ids(), model::Catalogue::parse(readLanguageFile("en")).ids());
    engine::Library lib;
    model::defineLibrary(lib);
    std::vector<std::string> asked = model::askedTextIds();
    // Keeps the loop below from passing because few or no ids were gathered.
    EXPECT_GT(asked.size(), 50u);
    for (const std::string& id : asked) EXPECT_NE(model::englishCatalogue().find(id), nullptr) << id;
}

}  // namespace
