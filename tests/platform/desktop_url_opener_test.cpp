/*
 * Runs the opener against small shell scripts written into a temporary folder and learns what they
 * did from the files they leave there. The script from writeHandler blocks until a file named go
 * exists, so a test can check the running count first, create go, and then poll with eventually
 * until args appears. A last poll waits for the running count to fall back to zero, because a
 * handler is reaped some time after its output can be seen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/real/desktop_url_opener.h"
#include "temp_dir.h"

namespace {

using namespace std::chrono_literals;
using platform_test::TempDir;

// A stand-in for xdg-open: waits until the test lets it go, then writes its arguments.
std::string writeHandler(const TempDir& dir) {
    std::string path = dir.file("fake-open");
    // The loop gives up after 500 sleeps of 0.01 s, about 5 s, so the script ends even if a test
    // fails before creating go. The arguments go to args.tmp first and are then renamed, so once
    // args exists it is complete.
    std::ofstream(path) << "#!/bin/sh\n"
                        << "i=0; while [ ! -e '" << dir.file("go")
                        << "' ] && [ $i -lt 500 ]; do sleep 0.01; i=$((i+1)); done\n"
                        << "printf '%s\\n' \"$#\" \"$1\" > '" << dir.file("args.tmp") << "'\n"
                        << "mv '" << dir.file("args.tmp") << "' '" << dir.file("args") << "'\n";
    ::chmod(path.c_str(), 0755);
    return path;
}

template <class Pred>
bool eventually(Pred pred) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline && !pred()) std::this_thread::sleep_for(10ms);
    // Asked once more after the loop, so a condition that came true during the last sleep still
    // counts.
    return pred();
}

TEST(DesktopUrlOpener, HandsTheAddressOnAsOneArgumentWithoutWaiting) {
    TempDir dir;
    platform::DesktopUrlOpener opener(writeHandler(dir));
    // The &, ;, $( ), backquotes and quotes all mean something to a shell, so an address that
    // passed through one would not arrive equal to url.
    const std::string url = "https://example.com/a?b=1&c=$(id>pwned);d=`id>pwned`;e='x'";
    ASSERT_TRUE(opener.open(url));
    EXPECT_EQ(opener.running(), 1) << "open() returned while the handler still runs";

    // Opening the stream is what creates the file; the script tests for its existence and not its
    // content.
    std::ofstream(dir.file("go")) << "";
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(dir.file("args")); }));
    std::ifstream in(dir.file("args"));
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, url);
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
    EXPECT_TRUE(eventually([&] { return opener.running() == 0; })) << "finished handlers are reaped";
}

// No Linux desktop takes the social network's app links: they open as the profile's web page,
// unless an application has registered for the scheme.
TEST(DesktopUrlOpener, AnAppLinkOpensAsItsWebPageUnlessTheDesktopHasAnAppForIt) {
    const std::string link = "fb://profile/123456789012345";
    for (bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "not registered");
        TempDir dir;
        std::string asked;
        platform::DesktopUrlOpener opener(writeHandler(dir), [&](const std::string& scheme) {
            // The callback refers to asked, which is declared before opener and so outlives it.
            asked = scheme;
            return registered;
        });
        ASSERT_TRUE(opener.open(link));
        EXPECT_EQ(asked, "fb");
        std::ofstream(dir.file("go")) << "";
        ASSERT_TRUE(eventually([&] { return std::filesystem::exists(dir.file("args")); }));
        std::ifstream in(dir.file("args"));
        std::string count, arg;
        std::getline(in, count);
        std::getline(in, arg);
        // The number at the end of the link becomes the id parameter of the web address.
        EXPECT_EQ(arg, registered ? link : "https://www.facebook.com/profile.php?id=123456789012345");
        EXPECT_TRUE(eventually([&] { return opener.running() == 0; }));
    }
    EXPECT_FALSE(platform::desktopHandlesScheme("quillaby-no-such-scheme"));
}

TEST(DesktopUrlOpener, AFinishedHandlerLeavesNoProcessBehind) {
    TempDir dir;
    const std::string handler = dir.file("quick-open");
    std::ofstream(handler) << "#!/bin/sh\necho $$ > '" << dir.file("pid.tmp") << "'\nmv '" << dir.file("pid.tmp")
                           << "' '" << dir.file("pid") << "'\n";
    ::chmod(handler.c_str(), 0755);
    platform::DesktopUrlOpener opener(handler);
    ASSERT_TRUE(opener.open("https://example.com/"));
    ASSERT_TRUE(eventually([&] { return std::filesystem::exists(dir.file("pid")); }));
    // The script's $$ is its own process id. A zombie still answers kill(pid, 0), so ESRCH means
    // that the process has been reaped as well as finished. The zero start matters too: if the
    // read fails, the check below stops the test before kill could be given 0, which means the
    // caller's own process group.
    pid_t pid = 0;
    std::ifstream(dir.file("pid")) >> pid;
    ASSERT_GT(pid, 0);
    // Nothing more is opened: a finished handler must still not stay behind as a zombie.
    EXPECT_TRUE(eventually([&] { return ::kill(pid, 0) != 0 && errno == ESRCH; }));
    // The waiter counts the handler out just after reaping it.
    EXPECT_TRUE(eventually([&] { return opener.running() == 0; }));
}

TEST(DesktopUrlOpener, RefusesWhatIsNotOpenableAndSurvivesAMissingHandler) {
    TempDir dir;
    platform::DesktopUrlOpener opener(writeHandler(dir));
    for (const char* url : {"file:///etc/passwd", "--version", "javascript:alert(1)", "https://a b"}) {
        EXPECT_FALSE(opener.open(url)) << url;
    }
    EXPECT_EQ(opener.running(), 0) << "nothing was started";
    platform::DesktopUrlOpener missing(dir.file("no-such-program"));
    EXPECT_FALSE(missing.open("https://example.com/"));
}

}  // namespace
