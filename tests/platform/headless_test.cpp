/*
 * Scripts the headless platform services and then checks what they return and what they recorded.
 * Dialog tests queue answers before making requests, since a request with no answer waiting is
 * cancelled; the answers name real files in a temporary folder, so bytes, permissions and
 * leftovers can be checked on disk. The HTTP tests likewise script replies first, and results
 * arrive during poll() and not during get(). Sound tests work through handles that pair a channel
 * with a serial. The two entries of kWriters let the full disk and umask tests put saving and
 * printing through the same checks.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "platform/cairo_string_stream.h"
#include "platform/headless/headless_services.h"
#include "shell/sound_board.h"
#include "temp_dir.h"

namespace {

using platform::SaveOutcome;
using platform_test::TempDir;

// A file that cannot be opened reads as an empty string, so comparing with non-empty expected text
// also proves that the file exists.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// ---- Adverts ----

TEST(HeadlessAds, ALoadFillsOnlyWhileFillIsOnAndTheAdvertLastsUntilShown) {
    platform::HeadlessAds ads;
    ads.initialise("unit-1");
    EXPECT_EQ(ads.adUnitId(), "unit-1");
    ads.load();
    EXPECT_FALSE(ads.isReady());
    // Showing with no advert ready does nothing and is not counted.
    ads.show();
    EXPECT_EQ(ads.shown(), 0);

    ads.fill(true);
    EXPECT_FALSE(ads.isReady()) << "fill affects later loads, not the one already made";
    ads.load();
    ads.fill(false);
    EXPECT_TRUE(ads.isReady());
    ads.load();
    EXPECT_TRUE(ads.isReady()) << "a failed load keeps the pending advert";
    ads.show();
    EXPECT_FALSE(ads.isReady());
    // The advert was used up by the show before, so this call leaves the count at 1.
    ads.show();
    EXPECT_EQ(ads.initialised(), 1);
    // Loads are counted whether or not they fill: one before fill was turned on, one while it was
    // on and one after it was turned off again.
    EXPECT_EQ(ads.loads(), 3);
    EXPECT_EQ(ads.shown(), 1);
}

// ---- Dialogs ----

TEST(HeadlessDialogs, WithNoAnswerWaitingEveryDialogIsCancelled) {
    platform::HeadlessDialogs dialogs;
    bool drawn = false;
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {1, 2, 3}), SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.print([&](cairo_t*, double, double) { drawn = true; }), platform::PrintOutcome::Cancelled);
    EXPECT_FALSE(drawn);
    // A request counts even when it ends in a cancel, and the suggested name is kept as well.
    EXPECT_EQ(dialogs.saveRequests(), 1);
    EXPECT_EQ(dialogs.printRequests(), 1);
    EXPECT_EQ(dialogs.lastSuggestedName(), "quillaby.jpg");
}

TEST(HeadlessDialogs, SaveAnswersAreUsedOnceEachInOrder) {
    TempDir dir;
    platform::HeadlessDialogs dialogs;
    dialogs.answerSave(dir.file("a.jpg"));
    // A cancel takes a place in the queue like any other answer, so it meets the second request
    // and b.jpg is left for the third.
    dialogs.answerSaveCancel();
    dialogs.answerSave(dir.file("b.jpg"));

    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'A'}), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'X'}), SaveOutcome::Cancelled);
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'B', 'B'}), SaveOutcome::Saved);
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'Y'}), SaveOutcome::Cancelled) << "answers used up: cancel";

    EXPECT_EQ(readFile(dir.file("a.jpg")), "A");
    EXPECT_EQ(readFile(dir.file("b.jpg")), "BB");
    EXPECT_EQ(dir.entries(), 2u) << "a cancelled save writes nothing, and no temporary file is left";
}

TEST(HeadlessDialogs, SaveReplacesAnOldFileWholeAndAFailedWriteLeavesNothingBehind) {
    TempDir dir;
    // The old text is longer than the new bytes, so writing over it without cutting it short would
    // leave a tail after "new".
    std::ofstream(dir.file("pic.jpg")) << "an older and much longer picture";
    platform::HeadlessDialogs dialogs;
    dialogs.answerSave(dir.file("pic.jpg"));
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'n', 'e', 'w'}), SaveOutcome::Saved);
    EXPECT_EQ(readFile(dir.file("pic.jpg")), "new");

    // A folder stands where the file should go: the rename fails and the folder is untouched.
    std::filesystem::create_directory(dir.path() / "taken");
    dialogs.answerSave(dir.file("taken"));
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'x'}), SaveOutcome::Failed);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken"));
    dialogs.answerSave(dir.file("missing/pic.jpg"));
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'x'}), SaveOutcome::Failed);
    // The two entries are pic.jpg and the folder taken; a temporary left by either failed save
    // would make a third.
    EXPECT_EQ(dir.entries(), 2u);
}

// The file system allows names of 255 bytes: the longest still saves, since its temporary beside
// it has a short name of its own.
TEST(HeadlessDialogs, NamesUpToTheFileSystemsLimitSave) {
    TempDir dir;
    platform::HeadlessDialogs dialogs;
    // The length includes the four bytes of ".jpg", so 255 means 251 letters and the suffix. At
    // 249, a temporary named by adding seven or more bytes to the target's name would already pass
    // the limit (249 + 7 = 256).
    for (size_t length : {size_t(249), size_t(255)}) {
        const std::string name = std::string(length - 4, 'q') + ".jpg";
        dialogs.answerSave(dir.file(name));
        EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'j', 'p', 'g'}), SaveOutcome::Saved) << length;
        EXPECT_EQ(readFile(dir.file(name)), "jpg") << length;
    }
    // The process id keeps test processes running at the same time in one folder from sharing this
    // name. The file lies outside the temporary folder, so the test removes it itself.
    dialogs.answerSave("relative-" + std::to_string(::getpid()) + ".jpg");  // no folder named: the current one
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'x'}), SaveOutcome::Saved);
    std::filesystem::remove("relative-" + std::to_string(::getpid()) + ".jpg");
    EXPECT_EQ(dir.entries(), 2u) << "no temporary left behind";
}

// The two ways the stand-ins write a file: the saved picture and the printed page.
struct Writer {
    const char* name;
    // Queues its own answer before making the request, so it can be called repeatedly and on a
    // fresh dialogs object. True means that the file was written.
    std::function<bool(platform::HeadlessDialogs&, const std::string& path)> write;
};
const Writer kWriters[] = {
    {"picture",
     [](platform::HeadlessDialogs& d, const std::string& path) {
         d.answerSave(path);
         // 64 KB is eight times the limit that the full disk test sets, so this write cannot fit
         // under it.
         return d.saveFile("quillaby.jpg", std::vector<uint8_t>(64 * 1024, 'j')) == SaveOutcome::Saved;
     }},
    {"page",
     [](platform::HeadlessDialogs& d, const std::string& path) {
         d.answerPrint(path, 400);
         return platform::PrintOutcome::Printed == d.print([](cairo_t* cr, double w, double h) {
             // A page of noise, so that the PDF is far larger than the disk has room for.
             for (int i = 0; i < 3000; ++i) {
                 // The remainders keep each corner on the page while scattering the rectangles: on
                 // a page 400 wide, i = 11 gives x = 407 % 400 = 7.
                 cairo_rectangle(cr, (i * 37) % int(w), (i * 91) % int(h), 3 + i % 7, 2 + i % 5);
                 cairo_set_source_rgb(cr, (i % 13) / 13.0, (i % 7) / 7.0, (i % 3) / 3.0);
                 cairo_fill(cr);
             }
         });
     }},
};

// A disk with only 8 KB to spare, made by limiting the size of files this process may write
// (in a child process of its own, so the test mounts nothing): the write fails, the file it
// would replace keeps its old bytes and nothing is left behind.
TEST(HeadlessDialogs, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        // At 20000 bytes the old file is itself larger than the 8192 byte limit, so a write that
        // cut it short or replaced it would show in the comparison.
        const std::string old(20000, 'o');
        std::ofstream(dir.file("out")) << old;
        // The size limit belongs to a process, and an unprivileged one cannot raise its hard limit
        // again, so it is set in a child and the later writes in the parent are unaffected.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // SIGXFSZ would by default kill the child at the limit; with it ignored, the write returns
        // an error that the dialogs can report. Leaving through _exit keeps the child from running
        // the test program's exit handlers or flushing output buffers copied from the parent.
        if (child == 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{8 * 1024, 8 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            platform::HeadlessDialogs dialogs;
            ::_exit(w.write(dialogs, dir.file("out")) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal fails here, so the exit code below can only come from the
        // result of the write.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << "the write must report the failure";
        EXPECT_EQ(readFile(dir.file("out")), old);
        EXPECT_EQ(dir.entries(), 1u);
        // With room on the disk the same write succeeds, which shows the limit was the cause.
        platform::HeadlessDialogs dialogs;
        EXPECT_TRUE(w.write(dialogs, dir.file("out")));
        EXPECT_GT(std::filesystem::file_size(dir.file("out")), 8u * 1024u);
    }
}

// Every file is created with the permissions the umask leaves, like any other program's.
TEST(HeadlessDialogs, WrittenFilesHonourTheUmask) {
    for (const Writer& w : kWriters) {
        for (mode_t mask : {mode_t(077), mode_t(022), mode_t(002)}) {
            // The mask is printed in decimal: 077 appears as 63, 022 as 18 and 002 as 2.
            SCOPED_TRACE(std::string(w.name) + " umask " + std::to_string(mask));
            TempDir dir;
            // The umask belongs to the whole process. It is put back before the first assertion,
            // since a failed ASSERT returns at once and would leave the changed mask to later
            // tests.
            mode_t before = ::umask(mask);
            platform::HeadlessDialogs dialogs;
            bool ok = w.write(dialogs, dir.file("out"));
            ::umask(before);
            ASSERT_TRUE(ok);
            struct stat st {};
            ASSERT_EQ(::stat(dir.file("out").c_str(), &st), 0);
            // 0666 without the masked bits: 077 leaves 0600, 022 leaves 0644 and 002 leaves 0664.
            EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
        }
    }
}

// The page count and the media box of a PDF as cairo writes it (uncompressed dictionaries).
struct PdfPages {
    int pages = 0;
    // Both stay 0 when no media box is found, which a size check then reports as a mismatch.
    double width = 0, height = 0;
};
PdfPages readPdfPages(const std::string& pdf) {
    PdfPages out;
    // The [^s] keeps out the /Type /Pages node of the page tree, which would otherwise be counted
    // as a page.
    std::regex page(R"(/Type\s*/Page[^s])");
    out.pages = static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), {}));
    std::smatch m;
    std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
    if (std::regex_search(pdf, m, box)) {
        // A media box lists two opposite corners as x1 y1 x2 y2, so the size is a difference: [0 0
        // 420 594] gives 420 by 594. Only the first box in the file is read.
        out.width = std::stod(m[3]) - std::stod(m[1]);
        out.height = std::stod(m[4]) - std::stod(m[2]);
    }
    return out;
}

TEST(HeadlessDialogs, PrintWritesOneA4ShapedPageOfTheGivenWidth) {
    TempDir dir;
    platform::HeadlessDialogs dialogs;
    dialogs.answerPrint(dir.file("page.pdf"), 420);
    double gotW = 0, gotH = 0;
    int calls = 0;
    // The drawing runs before print() returns, so it can write to the locals above by reference.
    bool printed = platform::PrintOutcome::Printed == dialogs.print([&](cairo_t* cr, double w, double h) {
        ++calls;
        gotW = w;
        gotH = h;
        cairo_set_source_rgb(cr, 1, 0.4, 0.6);
        cairo_rectangle(cr, 10, 10, 100, 50);
        cairo_fill(cr);
    });
    ASSERT_TRUE(printed);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(gotW, 420);
    // A4 is 210 by 297 mm, so a width of 420 gives 420 × 297 / 210 = 594.
    EXPECT_DOUBLE_EQ(gotH, 594);

    PdfPages pages = readPdfPages(readFile(dir.file("page.pdf")));
    EXPECT_EQ(pages.pages, 1);
    // These sizes were read back from decimal text in the PDF, so they get a small tolerance where
    // the callback's own values do not.
    EXPECT_NEAR(pages.width, 420, 0.01);
    EXPECT_NEAR(pages.height, 594, 0.01);
}

TEST(HeadlessDialogs, CancelledOrImpossiblePrintsDrawNothing) {
    TempDir dir;
    platform::HeadlessDialogs dialogs;
    dialogs.answerPrintCancel();
    dialogs.answerPrint(dir.file("zero.pdf"), 0);
    dialogs.answerPrint(dir.file("missing/page.pdf"), 300);
    int calls = 0;
    auto draw = [&](cairo_t*, double, double) { ++calls; };
    EXPECT_EQ(dialogs.print(draw), platform::PrintOutcome::Cancelled);
    EXPECT_EQ(dialogs.print(draw), platform::PrintOutcome::Failed);  // no page of no width
    EXPECT_EQ(dialogs.print(draw), platform::PrintOutcome::Failed);  // no such folder
    // The missing folder is noticed before the drawing is called, so a failed print of either kind
    // has not run the callback.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(dir.entries(), 0u);
}

// ---- Audio ----

// An audio with the game's sounds loaded, as the game's own runs have it.
platform::HeadlessAudio gameAudio(int channels = 16) {
    platform::HeadlessAudio audio(channels);
    audio.loadAll(SALON_ASSETS_DIR "/sounds", shell::kSoundAssets);
    return audio;
}

TEST(HeadlessAudio, SoundsKeepTheirChannelUntilStoppedAndRecordEveryPlay) {
    platform::HeadlessAudio audio = gameAudio();
    platform::SoundChannel music = audio.play("bg1", 1000);
    platform::SoundChannel snip = audio.play("cutting", 0);
    ASSERT_TRUE(music.valid());
    ASSERT_TRUE(snip.valid());
    EXPECT_NE(music.channel, snip.channel);
    audio.setVolume(music, 0.8);
    EXPECT_DOUBLE_EQ(audio.volumeOf(music), 0.8);
    // A sound starts at full volume, and the change to music has not reached the other channel.
    EXPECT_DOUBLE_EQ(audio.volumeOf(snip), 1.0);
    EXPECT_EQ(audio.assetOf(music), "bg1");

    audio.stop(snip);
    EXPECT_FALSE(audio.isPlaying(snip));
    EXPECT_TRUE(audio.isPlaying(music));

    // The record of plays is separate from what is sounding: the stopped snip is still in it.
    ASSERT_EQ(audio.plays().size(), 2u);
    EXPECT_EQ(audio.plays()[0].asset, "bg1");
    EXPECT_EQ(audio.plays()[0].loops, 1000);
    EXPECT_EQ(audio.plays()[1].asset, "cutting");
    EXPECT_EQ(audio.plays()[1].channel.channel, snip.channel);

    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(music));
    EXPECT_TRUE(audio.playingChannels().empty());
}

TEST(HeadlessAudio, AStaleHandleNeverTouchesTheNextSoundOnItsChannel) {
    platform::HeadlessAudio audio = gameAudio();
    platform::SoundChannel old = audio.play("btn", 0);
    audio.stop(old);
    platform::SoundChannel fresh = audio.play("btns", 0);
    // The rest of the test means something only if the channel is reused; the two handles then
    // differ in their serial alone.
    ASSERT_EQ(fresh.channel, old.channel);
    audio.stop(old);
    audio.setVolume(old, 0.1);
    EXPECT_TRUE(audio.isPlaying(fresh));
    EXPECT_FALSE(audio.isPlaying(old));
    EXPECT_DOUBLE_EQ(audio.volumeOf(fresh), 1.0);
    audio.stop(platform::SoundChannel{});
    // Channel 99 does not exist among the 16, and the live serial beside it must not be enough to
    // stop the sound.
    audio.stop(platform::SoundChannel{99, fresh.serial});
    EXPECT_TRUE(audio.isPlaying(fresh));
}

// With every channel busy, a new effect takes the oldest one-shot's channel, never a loop's.
TEST(HeadlessAudio, FullChannelsGiveWayFromTheOldestOneShot) {
    // With three channels, bg and the two btns fill them all, so btn has to take one. The loop
    // started first, yet the channel given up is that of first, the older of the two one-shots.
    platform::HeadlessAudio audio = gameAudio(3);
    platform::SoundChannel music = audio.play("bg", 1000);
    platform::SoundChannel first = audio.play("btns", 0);
    platform::SoundChannel second = audio.play("btns", 0);
    platform::SoundChannel third = audio.play("btn", 0);
    EXPECT_EQ(third.channel, first.channel);
    EXPECT_FALSE(audio.isPlaying(first));
    EXPECT_TRUE(audio.isPlaying(second));
    EXPECT_TRUE(audio.isPlaying(music));

    platform::HeadlessAudio loopsOnly = gameAudio(1);
    platform::SoundChannel shower = loopsOnly.play("shower", 10);
    // When loops hold all the channels there is nothing to give up, so the new sound is dropped
    // and an invalid handle comes back.
    EXPECT_FALSE(loopsOnly.play("btn", 0).valid());
    EXPECT_TRUE(loopsOnly.isPlaying(shower));
}

// ---- URL opener, HTTP, log ----

TEST(HeadlessUrlOpener, RecordsEveryAddressAndAcceptsOnlyOpenableOnes) {
    platform::HeadlessUrlOpener urls;
    EXPECT_TRUE(urls.open("https://example.com/"));
    EXPECT_FALSE(urls.open("file:///etc/passwd"));
    EXPECT_TRUE(urls.open("fb://profile/1"));
    // The refused address is recorded too, in the order of the calls; accepted() counts just the
    // two that returned true.
    EXPECT_EQ(urls.opened(),
              (std::vector<std::string>{"https://example.com/", "file:///etc/passwd", "fb://profile/1"}));
    EXPECT_EQ(urls.accepted(), 2);
}

TEST(HeadlessHttp, RequestsFailOnTheNextPollUnlessScripted) {
    platform::HeadlessHttp http;
    http.reply("http://ads.test/md", "a-qx-b");
    std::vector<std::string> events;
    auto record = [&](const std::string& tag) {
        // The tag is copied into the callback because record's parameter is gone by the time
        // poll() runs it; events is held by reference and must outlive the poll.
        return [&events, tag](const platform::HttpClient::Result& r) {
            events.push_back(tag + (r.ok ? ":ok:" + r.body : ":failed"));
        };
    };
    http.get("http://nowhere.test/", record("plain"));
    http.get("http://ads.test/md", record("scripted"), [&](uint64_t loaded, uint64_t total) {
        events.push_back("progress " + std::to_string(loaded) + " " + std::to_string(total));
    });
    // The scripted body is 6 bytes and the limit here is 3, so the request fails even though a
    // reply exists for its address.
    http.get("http://ads.test/md", record("too big"), {}, 3);
    EXPECT_TRUE(events.empty()) << "nothing is delivered inside get()";
    EXPECT_TRUE(http.busy());
    http.poll();
    // Results come in the order of the get() calls, and a request's progress comes before its
    // completion.
    EXPECT_EQ(events,
              (std::vector<std::string>{"plain:failed", "progress 6 6", "scripted:ok:a-qx-b", "too big:failed"}));
    EXPECT_FALSE(http.busy());
    EXPECT_EQ(http.requested().size(), 3u);
}

TEST(HeadlessHttp, CancelledRequestsNeverCallBack) {
    platform::HeadlessHttp http;
    http.reply("http://a.test/", "x");
    int calls = 0;
    int first = http.get("http://a.test/", [&](const auto&) { ++calls; });
    // The progress callback holds second by reference. It is called during poll(), after get() has
    // returned and the assignment is done, so it cancels the right request and not 0.
    int second = 0;
    // Cancelling from inside a progress notice stops that request's completion too.
    second = http.get(
        "http://a.test/", [&](const auto&) { ++calls; }, [&](uint64_t, uint64_t) { http.cancel(second); });
    http.cancel(first);
    http.poll();
    EXPECT_EQ(calls, 0);
}

TEST(HttpImageLoader, ScriptedPngArrivesDecodedAndGarbageAsNull) {
    platform::HeadlessServices s;
    // The sides differ, so a width of 5 cannot be the height returned by mistake.
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 5, 7);
    std::string png;
    cairo_surface_write_to_png_stream(src, platform::appendToString, &png);
    cairo_surface_destroy(src);
    s.http.reply("http://img.test/a.png", png);
    s.http.reply("http://img.test/b.png", "not a picture");

    // The starting -1 tells a callback that never ran from one given a null picture, which sets 0.
    int width = -1;
    bool secondNull = false;
    s.images.load("http://img.test/a.png", {},
                  [&](cairo_surface_t* img) { width = img ? cairo_image_surface_get_width(img) : 0; }, {});
    s.images.load("http://img.test/b.png", {}, [&](cairo_surface_t* img) { secondNull = img == nullptr; }, {});
    // The replies were scripted on s.http but are polled through s.services, so this also shows
    // that both lead to the same client.
    s.services.http.poll();
    EXPECT_EQ(width, 5);
    EXPECT_TRUE(secondNull);
}

TEST(MemoryLog, KeepsLinesInOrder) {
    platform::HeadlessServices s;
    // Lines go in through the services interface and are read back from s.log, the object behind
    // it.
    s.services.log.line("1024 4096");
    s.services.log.line("4096 4096");
    EXPECT_EQ(s.log.lines(), (std::vector<std::string>{"1024 4096", "4096 4096"}));
}

}  // namespace
