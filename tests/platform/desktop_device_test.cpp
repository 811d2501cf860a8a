// The desktop as the game's device: the languages its locale settings ask for, and the choices
// kept in a file under the user's configuration folder.
#include "platform/real/desktop_device.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "platform/file_io.h"
#include "temp_dir.h"

namespace {

using Env = std::map<std::string, std::string>;

auto lookup(const Env& env) {
    return [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(DesktopDevice, LanguagesComeFromLanguageThenTheLocaleVariables) {
    struct Case {
        Env env;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8"}},
        {{{"LANGUAGE", "pt_BR:pt::en"}, {"LANG", "C.UTF-8"}}, {"pt_BR", "pt", "en", "C.UTF-8"}},
        {{{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "en_GB"}}, {"fr_FR", "it_IT", "en_GB"}},
        {{{"LANGUAGE", ""}, {"LC_MESSAGES", "pl_PL"}, {"LC_ALL", ""}}, {"pl_PL"}},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::languagesOfEnvironment(lookup(c.env)), c.expected);
}

TEST(DesktopDevice, ChoicesAreKeptUnderTheConfigurationFolder) {
    EXPECT_EQ(platform::choicesFile(lookup({{"XDG_CONFIG_HOME", "/c"}, {"HOME", "/h"}})), "/c/quillaby-salon/choices");
    EXPECT_EQ(platform::choicesFile(lookup({{"HOME", "/h"}})), "/h/.config/quillaby-salon/choices");
    // A relative folder is not one: the XDG rules say to ignore it.
    EXPECT_EQ(platform::choicesFile(lookup({{"XDG_CONFIG_HOME", "rel"}, {"HOME", "/h"}})),
              "/h/.config/quillaby-salon/choices");
    EXPECT_EQ(platform::choicesFile(lookup({})), "");
}

TEST(DesktopDevice, AKeptChoiceIsThereForTheNextGameAndOddLinesAreIgnored) {
    platform_test::TempDir dir;
    auto file = dir.path() / "quillaby-salon" / "choices";
    {
        platform::DesktopDevice device({}, file);
        EXPECT_EQ(device.kept("language"), std::nullopt);
        device.keep("language", "tr");
        device.keep("voice", "off");
        device.keep("voice", "../../etc");  // not a value the game writes: not kept
    }
    platform::DesktopDevice next({}, file);
    EXPECT_EQ(next.kept("language"), "tr");
    EXPECT_EQ(next.kept("voice"), "off");
    {
        std::ofstream out(file, std::ios::app);
        out << "broken line\nlanguage=\nname with space=x\n";
    }
    platform::DesktopDevice edited({}, file);
    EXPECT_EQ(edited.kept("language"), "tr");
    // A file that cannot be written keeps the choice for this game only.
    platform::DesktopDevice nowhere({}, "/proc/no-such-place/choices");
    nowhere.keep("voice", "off");
    EXPECT_EQ(nowhere.kept("voice"), "off");
}

}  // namespace
