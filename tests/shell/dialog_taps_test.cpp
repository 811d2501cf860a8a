// While a save or print dialog is up, the game's loop waits for it, and the player's taps on the
// game window pile up in its queue. Handled after the dialog closed, each tap on Save or Print
// would open the dialog once more.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/headless/headless_services.h"
#include "platform/sdl/window.h"
#include "shell/automation/runner.h"
#include "shell/window_presenter.h"
#include "support/game_fixture.h"

namespace {

// Mouse presses and releases as SDL queues them for the window.
void queueTap(engine::Point p) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        SDL_PushEvent(&e);
    }
}

// Dialogs that stay open while the player taps the game window: the first dialog of each kind
// sees the taps `whileOpen` queues, then answers, looking after the window as a real one does.
class TappedThroughDialogs final : public platform::Dialogs {
public:
    std::function<void()> whileOpen;
    int saves = 0, prints = 0;

    platform::SaveOutcome saveFile(const std::string&, const std::vector<uint8_t>&) override {
        if (++saves == 1 && whileOpen) whileOpen();
        keepWindow();
        return platform::SaveOutcome::Saved;
    }
    platform::PrintOutcome print(const std::function<void(cairo_t*, double, double)>&) override {
        if (++prints == 1 && whileOpen) whileOpen();
        keepWindow();
        return platform::PrintOutcome::Cancelled;
    }
};

class DialogTaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override {
        game.gotoScene("instPage");
        game.gotoScene("final");
        for (int i = 0; i < engine::kTicksPerSecond + 5; ++i) game.tick();  // the entry iris
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);                     // the window's own opening events
    }
    engine::Point pointOf(const char* path) {
        return shell::automation::ScriptRunner::pointFor(game.stage(), game.clip(path));
    }
    // What the frame loop does between ticks, a few turns of it: every queued event to the game
    // (events queued during one turn's poll come out in the next). False once the game is closed.
    bool handleQueuedEvents() {
        bool open = true;
        for (int turn = 0; turn < 3; ++turn) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) open &= presenter.handle(e, {});
        }
        return open;
    }

    platform::HeadlessServices headless;
    TappedThroughDialogs dialogs;
    platform::Services services{headless.audio,  headless.urls,  dialogs,      headless.http,
                                headless.images, headless.ads,   headless.log, headless.memoryLooks,
                                headless.speech, headless.device};
    shell::SalonGame game{services, SALON_ASSETS_DIR, testing_support::stockSettings()};
    platform::Window window{{.hidden = true}};
    shell::WindowPresenter presenter{window, game};
};

TEST_F(DialogTaps, TapsOnSaveOrPrintWhileADialogIsOpenOpenNoOtherDialog) {
    const struct {
        const char* button;
        int TappedThroughDialogs::*opened;
    } cases[] = {{"saveBut", &TappedThroughDialogs::saves}, {"printBut", &TappedThroughDialogs::prints}};
    for (const auto& c : cases) {
        dialogs.saves = dialogs.prints = 0;
        dialogs.whileOpen = [&] {
            // Impatient taps: the same button twice more, and the other one.
            queueTap(pointOf(c.button));
            queueTap(pointOf(c.button));
            queueTap(pointOf(c.button == std::string("saveBut") ? "printBut" : "saveBut"));
        };
        queueTap(pointOf(c.button));
        handleQueuedEvents();
        EXPECT_EQ(dialogs.*c.opened, 1) << c.button;
        EXPECT_EQ(dialogs.saves + dialogs.prints, 1) << c.button;

        // Once the dialog has closed, the next tap opens it again.
        dialogs.whileOpen = {};
        queueTap(pointOf(c.button));
        handleQueuedEvents();
        EXPECT_EQ(dialogs.*c.opened, 2) << c.button;
    }
}

// Closing the game while a dialog is up is not lost: it waits for the dialog to close.
TEST_F(DialogTaps, QuittingDuringADialogIsKeptForAfterwards) {
    dialogs.whileOpen = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    queueTap(pointOf("saveBut"));
    EXPECT_FALSE(handleQueuedEvents());
    EXPECT_EQ(dialogs.saves, 1);
}

}  // namespace
