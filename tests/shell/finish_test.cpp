// The finish scene: its entry, the saved picture and the printed page.
#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "platform/headless/headless_services.h"
#include "support/game_fixture.h"

namespace {

using platform_test::TempDir;
using testing_support::GameFixture;

// A file that cannot be opened reads as an empty vector rather than failing here; decodeJpeg
// reports that as a picture that is not ok().
std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The decoded picture. rgb is packed with three bytes a pixel and no padding between rows. A width
// of 0 stands for a failed decode, which is what ok() tests, and subsampling holds one of
// TurboJPEG's TJSAMP values.
struct Decoded {
    int width = 0, height = 0, subsampling = -1;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0; }
    // One channel below 235 is enough to count a pixel: (255, 255, 200) counts, (240, 236, 235)
    // does not. The margin under 255 keeps slight compression noise on a white ground from being
    // counted as drawing.
    size_t nonWhite() const {
        size_t n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (rgb[i] < 235 || rgb[i + 1] < 235 || rgb[i + 2] < 235) ++n;
        return n;
    }
};

// Reads the header for the size, then the pixels into a buffer of that size. Failure at either
// step resets the whole result, so a header that reads well followed by pixels that do not never
// leaves a width behind for ok() to accept.
Decoded decodeJpeg(const std::vector<uint8_t>& jpeg) {
    Decoded d;
    tjhandle tj = tjInitDecompress();
    int colourspace = 0;
    auto* data = const_cast<unsigned char*>(jpeg.data());
    if (!jpeg.empty() &&
        tjDecompressHeader3(tj, data, jpeg.size(), &d.width, &d.height, &d.subsampling, &colourspace) == 0) {
        d.rgb.resize(size_t(d.width) * size_t(d.height) * 3);
        // The pitch of 0 tells TurboJPEG that rows are packed at width * 3 bytes, matching the
        // size rgb was given above.
        if (tjDecompress2(tj, data, jpeg.size(), d.rgb.data(), d.width, 0, d.height, TJPF_RGB, 0) != 0) d = Decoded{};
    } else {
        d = Decoded{};
    }
    tjDestroy(tj);
    return d;
}

// Every quantiser of every table in the JPEG's DQT segments, in file order (8- or 16-bit
// entries). Quality 100 with libjpeg's tables makes every one of them 1; any lower quality
// makes most of them larger.
std::vector<int> quantisers(const std::vector<uint8_t>& jpeg) {
    std::vector<int> q;
    size_t i = 2;  // after SOI
    while (i + 4 <= jpeg.size() && jpeg[i] == 0xFF) {
        int marker = jpeg[i + 1];
        // The length is big-endian and counts its own two bytes but not the two marker bytes, so a
        // segment ends at i + 2 + length. A segment with one 8-bit table has length 67: 2 for the
        // length, 1 for the table's header byte and 64 entries.
        size_t length = size_t(jpeg[i + 2]) << 8 | jpeg[i + 3];
        // After the 0xDA header comes compressed data, which is not made of segments with lengths,
        // so the walk has to stop there. It also stops at a segment that claims to run past the
        // end of the file.
        if (marker == 0xDA || length < 2 || i + 2 + length > jpeg.size()) break;  // scan data follows
        if (marker == 0xDB) {
            // One segment may hold several tables back to back. The loop has no step of its own:
            // the body moves t over the header byte and the entries to the next table.
            for (size_t t = i + 4; t < i + 2 + length;) {
                // The header byte's high four bits give the entry size, 0 for 8-bit and otherwise
                // 16-bit; the low four bits are the table's number, which does not matter here.
                bool wide = jpeg[t] >> 4;
                ++t;
                for (int k = 0; k < 64 && t < i + 2 + length; ++k, t += wide ? 2 : 1)
                    q.push_back(wide ? jpeg[t] << 8 | jpeg[t + 1] : jpeg[t]);
            }
        }
        i += 2 + length;
    }
    return q;
}

// Each test starts in the finish scene with the iris open and the entry's sounds already taken, so
// a later effects() tells only of what the test itself did.
class Finish : public GameFixture {
protected:
    void SetUp() override {
        game.gotoScene("instPage");
        game.gotoScene("final");
        openScene();
    }
    // The entry iris covers the scene for a second; then the buttons can be reached.
    void openScene() {
        ticks(2 * engine::kTicksPerSecond);  // the iris has opened the scene, and its way out
        effects();
    }
    // Sets the toggle's frame directly instead of tapping it, so no press sound is added to what
    // the test listens for.
    void effectsOff() { clip("snd_mc1").gotoAndStop(2); }
    void answerSave(const std::string& path) { services.dialogs.answerSave(path); }
    TempDir dir;
};

TEST_F(Finish, EntryShowsTheClientWithoutHerCapeAtFourFifthsWithAClap) {
    game.gotoScene("startPage");
    game.gotoScene("instPage");
    game.gotoScene("level5");  // the dress-up station puts her at x 350
    // Takes the sounds of the scenes passed on the way, so that the clap expected below can only
    // come from entering the finish scene.
    effects();
    game.gotoScene("final");
    engine::Clip& model = clip("bgMc.modelMc");
    EXPECT_DOUBLE_EQ(model.scaleX(), 0.8);
    EXPECT_DOUBLE_EQ(model.scaleY(), 0.8);
    EXPECT_DOUBLE_EQ(model.y(), 350);
    // This is the x the dress-up station left her at: entering the finish scene must not move her
    // sideways.
    EXPECT_DOUBLE_EQ(model.x(), 350);
    EXPECT_FALSE(clip("bgMc.modelMc.clothMc").visible());
    EXPECT_EQ(effects(), std::vector<std::string>{"clap"});
    for (const char* button : {"replayBut", "saveBut", "printBut", "moregames"}) {
        ASSERT_TRUE(has(button)) << button;
        engine::Rect b = clip(button).stageBounds();
        // On the right half, clear of the client and of the sound toggles.
        EXPECT_GE(b.x, 400) << button;
        EXPECT_LE(b.x + b.w, 800) << button;
        // The box of the sound toggles spans x 700 to 790 and y 0 to 80, so a button reaching into
        // those columns has to stand below it.
        EXPECT_FALSE(b.intersects(engine::Rect{700, 0, 90, 80})) << button;
        EXPECT_GE(b.w, 60) << button;
        EXPECT_GE(b.h, 60) << button;
    }
}

TEST_F(Finish, WithEffectsOffTheClapAndEveryButtonAreSilent) {
    effectsOff();
    game.gotoScene("startPage");
    game.gotoScene("instPage");
    game.gotoScene("final");
    openScene();
    services.dialogs.answerSaveCancel();
    services.dialogs.answerPrintCancel();
    for (const char* button : {"saveBut", "printBut", "moregames"}) tap(button);
    EXPECT_TRUE(effects().empty());
}

TEST_F(Finish, EachButtonClicksAndDoesItsJob) {
    // The answers are lined up before the taps because the dialog is asked, and must reply, while
    // the tap is being handled.
    services.dialogs.answerSaveCancel();
    services.dialogs.answerPrintCancel();
    tap("saveBut");
    EXPECT_EQ(services.dialogs.saveRequests(), 1);
    EXPECT_EQ(services.dialogs.lastSuggestedName(), "quillaby.jpg");
    tap("printBut");
    EXPECT_EQ(services.dialogs.printRequests(), 1);
    tap("moregames");
    // The store page opens once the gate that this button raises has been answered.
    testing_support::answerGate(game, true);
    EXPECT_EQ(services.urls.opened(), std::vector<std::string>{game.settings().storePage});
    EXPECT_EQ(game.scene(), "final");
    std::vector<std::string> sounds = effects();
    // Each press plays the press sound (roll-overs may add the hover sound before it).
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "btn"), 3);
    // Tapped last, and after the sounds were counted, since it leaves the scene the other buttons
    // stand in.
    tap("replayBut");
    EXPECT_EQ(game.scene(), "startPage");
}

TEST_F(Finish, SavedPictureIsAn800x600FullColourQuality100JpegOfTheClient) {
    std::string file = dir.file("quillaby.jpg");
    answerSave(file);
    tap("saveBut");
    std::vector<uint8_t> jpeg = readFile(file);
    std::vector<int> q = quantisers(jpeg);
    // Two tables of 64 entries each. Checking the count first also keeps the all_of below from
    // passing on an empty list.
    ASSERT_EQ(q.size(), 128u) << "one luminance and one chrominance table";
    EXPECT_TRUE(std::all_of(q.begin(), q.end(), [](int v) { return v == 1; })) << "saved below quality 100";
    Decoded d = decodeJpeg(jpeg);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.width, 800);
    EXPECT_EQ(d.height, 600);
    // 4:4:4 keeps colour at full resolution, with no chroma samples shared between neighbouring
    // pixels.
    EXPECT_EQ(d.subsampling, TJSAMP_444);
    // At least 48,000 of the 480,000 pixels must be drawn on, which rules out a blank picture of
    // the right size.
    EXPECT_GT(d.nonWhite(), size_t(800 * 600 / 10));
    // The picture is the only thing in the folder: saving leaves no temporary file beside it.
    EXPECT_EQ(dir.entries(), 1u);
}

TEST_F(Finish, PictureLeavesOutEverythingOutsideTheSalonTree) {
    std::string before = dir.file("before.jpg"), after = dir.file("after.jpg");
    answerSave(before);
    tap("saveBut");
    // Hover a button, move the banners and hide the toggles: none of it is in the picture.
    move(pointOf("printBut"));
    // Goes through the root's children rather than looking up one path, so that every child of
    // this name is moved.
    for (const auto& child : game.root().children())
        if (child->name() == "cross") child->setX(child->x() - 300);
    clip("snd_mc").setVisible(false);
    answerSave(after);
    tap("saveBut");
    // The files are compared byte for byte, so even a change too small to see would show.
    EXPECT_EQ(readFile(before), readFile(after));
}

TEST_F(Finish, CancelledOrFailedSaveLeavesNoFile) {
    const struct {
        const char* name;
        bool cancel;
        std::string path;
    } cases[] = {
        {"cancelled", true, ""},
        {"missing folder", false, dir.file("no-such-folder/quillaby.jpg")},
        {"folder is a file", false, dir.file("plain-file/quillaby.jpg")},
    };
    // Must exist before the loop: the last case uses it as if it were a folder, so that path
    // cannot be created. It is also the single entry the folder is expected to hold after each
    // case.
    std::ofstream(dir.file("plain-file")) << "x";
    for (const auto& c : cases) {
        if (c.cancel)
            services.dialogs.answerSaveCancel();
        else
            answerSave(c.path);
        tap("saveBut");
        EXPECT_EQ(dir.entries(), 1u) << c.name;  // only the plain file of the last case
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.name;
        EXPECT_EQ(game.scene(), "final") << c.name;
    }
}

// After the dialog the scene says what became of the picture, with a picture and a word, for a
// moment: saved, not saved, or not printed. A cancelled dialog and a page that went say nothing.
TEST_F(Finish, EverySaveOrPrintThatEndsBadlySaysSoForAMoment) {
    // Frames of the notice clip, one for each thing it can say; on frame 1 it says nothing.
    constexpr int kSaved = 2, kNotSaved = 3, kNotPrinted = 4;
    // Long enough for a notice to stay and fade out, so each case begins with the previous one's
    // notice gone.
    const int stayAndFade = 3 * engine::kTicksPerSecond + 5;
    // The last case saves again after failures and cancels, to show that the notice comes back
    // once it has faded and that no earlier outcome sticks.
    const struct {
        const char* name;
        const char* button;
        std::string path;  // empty: cancelled
        int shown;         // 0: nothing
    } cases[] = {
        {"saved", "saveBut", dir.file("quillaby.jpg"), kSaved},
        {"missing folder", "saveBut", dir.file("no-such-folder/quillaby.jpg"), kNotSaved},
        {"cancelled", "saveBut", "", 0},
        {"printed", "printBut", dir.file("page.pdf"), 0},
        {"print into a missing folder", "printBut", dir.file("no-such-folder/page.pdf"), kNotPrinted},
        {"print cancelled", "printBut", "", 0},
        {"saved again", "saveBut", dir.file("again.jpg"), kSaved},
    };
    engine::Clip& notice = clip("saveNote");
    EXPECT_TRUE(notice.visible() == false || notice.currentFrame() == 1) << "nothing said before a save";
    for (const auto& c : cases) {
        const bool print = std::string(c.button) == "printBut";
        if (c.path.empty())
            print ? services.dialogs.answerPrintCancel() : services.dialogs.answerSaveCancel();
        else if (print)
            services.dialogs.answerPrint(c.path, 500);
        else
            answerSave(c.path);
        tap(c.button);
        ticks(2);
        if (c.shown) {
            EXPECT_TRUE(notice.visible()) << c.name;
            EXPECT_EQ(notice.currentFrame(), c.shown) << c.name;
            EXPECT_GT(notice.alpha(), 0.9) << c.name;
        } else {
            // Either way of saying nothing will do: the clip hidden, or visible on its empty first
            // frame.
            EXPECT_FALSE(notice.visible() && notice.currentFrame() != 1) << c.name;
        }
        ticks(stayAndFade);
        EXPECT_FALSE(notice.visible()) << c.name << ": it goes away by itself";
        EXPECT_EQ(game.scene(), "final") << c.name;
    }
}

// A second save while the first notice still shows starts the notice's stay afresh.
TEST_F(Finish, ASecondSaveKeepsItsNoticeItsFullTime) {
    answerSave(dir.file("a.jpg"));
    tap("saveBut");
    ticks(2 * engine::kTicksPerSecond);
    answerSave(dir.file("b.jpg"));
    tap("saveBut");
    // This is four seconds after the first save but two after the second. Timed from the first
    // save, the notice would be gone by now, as it lasts no more than three seconds and a few
    // ticks; timed from the second, it is still at full strength.
    ticks(2 * engine::kTicksPerSecond);
    EXPECT_TRUE(clip("saveNote").visible());
    EXPECT_GT(clip("saveNote").alpha(), 0.9);
}

TEST_F(Finish, PrintingAPageWritesOnePdfPageAndKeepsTheOnScreenScale) {
    engine::Clip& backdrop = clip("bgMc");
    const double sx = backdrop.scaleX(), sy = backdrop.scaleY();
    // One page is narrower than the 800-wide picture, so it must be scaled down, and one is wider,
    // so it need not be.
    for (double width : {400.0, 2000.0}) {
        std::string pdf = dir.file("page" + std::to_string(int(width)) + ".pdf");
        services.dialogs.answerPrint(pdf, width);
        tap("printBut");
        std::vector<uint8_t> bytes = readFile(pdf);
        std::string text(bytes.begin(), bytes.end());
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix, and an empty or missing file fails it.
        ASSERT_EQ(text.rfind("%PDF", 0), 0u) << width;
        size_t pages = 0;
        // The page tree's "/Type /Pages" begins with the same text as a single page's "/Type
        // /Page", so twelve characters are compared to leave it out of the count.
        for (size_t at = 0; (at = text.find("/Type /Page", at)) != std::string::npos; ++at)
            if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
        EXPECT_EQ(pages, 1u) << width;
        EXPECT_DOUBLE_EQ(backdrop.scaleX(), sx) << width;
        EXPECT_DOUBLE_EQ(backdrop.scaleY(), sy) << width;
    }
}

TEST_F(Finish, PictureIsTheSameBeforeAndAfterPrinting) {
    std::string before = dir.file("before.jpg"), after = dir.file("after.jpg");
    answerSave(before);
    tap("saveBut");
    // A page 300 wide makes the picture shrink to fit; any of that scaling left on the clips would
    // show in the second file.
    services.dialogs.answerPrint(dir.file("narrow.pdf"), 300);
    tap("printBut");
    answerSave(after);
    tap("saveBut");
    EXPECT_EQ(readFile(before), readFile(after));
}

// A print dialog that draws the page into an image, to measure what lands on it.
class MeasuringDialogs final : public platform::Dialogs {
public:
    double pageWidth = 595;
    bool confirm = true;
    int pagesDrawn = 0;
    engine::Rect ink;  // the box of every painted pixel of the last page

    platform::SaveOutcome saveFile(const std::string&, const std::vector<uint8_t>&) override {
        return platform::SaveOutcome::Cancelled;
    }
    // Draws at one pixel per page unit, so ink can be compared directly with page coordinates. The
    // image is rounded up to whole pixels while drawPage gets the exact size: a width of 595 gives
    // a height of 841.5 and an image of 842 rows. A cancelled print returns before drawing and
    // leaves ink as it was.
    platform::PrintOutcome print(const std::function<void(cairo_t*, double, double)>& drawPage) override {
        if (!confirm) return platform::PrintOutcome::Cancelled;
        int w = int(std::ceil(pageWidth)), h = int(std::ceil(pageWidth * 297 / 210));
        cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(page);
        drawPage(cr, pageWidth, pageWidth * 297 / 210);
        ++pagesDrawn;
        cairo_destroy(cr);
        // Cairo requires a flush before the surface's memory is read directly, as paintedBox does.
        cairo_surface_flush(page);
        ink = paintedBox(page);
        cairo_surface_destroy(page);
        return platform::PrintOutcome::Printed;
    }

private:
    static engine::Rect paintedBox(cairo_surface_t* s) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        // The box starts inside out, so the first painted pixel sets all four sides, and right
        // stays at -1 if there is none.
        int left = w, top = h, right = -1, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            for (int x = 0; x < w; ++x) {
                // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte. Pixels
                // less than half opaque are passed over, so a faint antialiased edge does not
                // widen the box.
                if ((row[x] >> 24) < 128) continue;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return {};
        // The sides are inclusive pixel positions, hence the + 1: columns 0 to 799 make a width of
        // 800.
        return {double(left), double(top), double(right - left + 1), double(bottom - top + 1)};
    }
};

// Plays a whole game on headless services with only the dialogs replaced by the measuring ones.
// The members depend on their order: services is built from h and dialogs, and game from services.
class FinishPrint : public ::testing::Test {
protected:
    platform::HeadlessServices h{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    MeasuringDialogs dialogs;
    platform::Services services{h.audio, h.urls, dialogs,       h.http,   h.images,
                                h.ads,   h.log,  h.memoryLooks, h.speech, h.device};
    shell::SalonGame game{services, SALON_ASSETS_DIR};

    void SetUp() override { enter({"instPage", "final"}); }
    void enter(std::initializer_list<const char*> scenes) {
        testing_support::jumpTo(game, scenes);
        for (int i = 0; i < engine::kTicksPerSecond + 5; ++i) game.tick();  // past the entry iris
    }
    // Prints on a page of the given width; the ink drawn on it.
    engine::Rect printOn(double width) {
        // Set before the tap, because the dialog reads the width while the button's release is
        // being handled; by the time pointerUp returns, ink is ready.
        dialogs.pageWidth = width;
        game.stage().pointerMove(centreOf("printBut"));
        game.stage().pointerDown(centreOf("printBut"));
        game.stage().pointerUp(centreOf("printBut"));
        return dialogs.ink;
    }
    engine::Point centreOf(const std::string& path) {
        return shell::automation::ScriptRunner::pointFor(game.stage(), game.clip(path));
    }
};

TEST_F(FinishPrint, PagesHoldThePictureAtItsOwnSizeOrFittedToTheirWidth) {
    enter({"level5", "final"});  // the dress-up backdrop, whose art bleeds past the stage
    // Without art wider than the stage, the 1200-wide page below could not show that the bleed is
    // cut off.
    ASSERT_GT(game.clip("bgMc").stageBounds().w, 800);
    // On a page narrower than 800 the height follows the width: 400 wide gives 600 * 400 / 800 =
    // 300. The checks allow one pixel for rounding at the edges.
    const struct {
        double page;
        engine::Rect picture;
    } cases[] = {
        {1200, {0, 0, 800, 600}},  // wide: 1:1, the bleed cut off
        {800, {0, 0, 800, 600}},
        {400, {0, 0, 400, 300}},  // narrow: fitted to the width, same aspect
        {200, {0, 0, 200, 150}},
    };
    for (const auto& c : cases) {
        engine::Rect ink = printOn(c.page);
        EXPECT_NEAR(ink.x, c.picture.x, 1) << c.page;
        EXPECT_NEAR(ink.y, c.picture.y, 1) << c.page;
        EXPECT_NEAR(ink.w, c.picture.w, 1) << c.page;
        EXPECT_NEAR(ink.h, c.picture.h, 1) << c.page;
        EXPECT_DOUBLE_EQ(game.clip("bgMc").scaleX(), 1) << c.page;
        EXPECT_DOUBLE_EQ(game.clip("bgMc").scaleY(), 1) << c.page;
    }
    // One page for each case, so every ink measured above came from its own print and none was
    // left over from the one before.
    EXPECT_EQ(dialogs.pagesDrawn, 4);
}

TEST_F(FinishPrint, CancelledPrintDrawsNothingAndChangesNothing) {
    dialogs.confirm = false;
    engine::Clip& backdrop = game.clip("bgMc");
    const double sx = backdrop.scaleX(), sy = backdrop.scaleY();
    // So narrow a page would need the picture at an eighth of its size, so a scale applied before
    // the dialog's answer and not put back would be plain to see.
    printOn(100);
    EXPECT_EQ(dialogs.pagesDrawn, 0);
    EXPECT_DOUBLE_EQ(backdrop.scaleX(), sx);
    EXPECT_DOUBLE_EQ(backdrop.scaleY(), sy);
    EXPECT_EQ(game.scene(), "final");
}

}  // namespace
