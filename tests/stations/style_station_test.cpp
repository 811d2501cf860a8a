// The cut-and-style station played through the stage: tools taken from the tray, taps on the
// hair, the transition clips ticking to their end, the reset and the exit.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stage.h"
#include "model/hair_layout.h"
#include "model/salon_layout.h"
#include "model/style_scene.h"
#include "model/station_widgets.h"
#include "support/game_fixture.h"

namespace {

using namespace model::hair;
using namespace model::style;
using engine::EventKind;
using engine::Point;

enum ToolIndex { Scissors = 0, Curler = 1, Brush = 2, BunTool = 3, Crimper = 4 };

class StyleStationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        game.gotoScene("level1");
        game.gotoScene("level2");
        ticks(2 * engine::kTicksPerSecond);  // the entry iris has opened the scene, and its way out
        effects();                           // forget the entry's sounds
    }

    engine::Clip& layer(int s, std::string_view name) {
        return clip(std::string(section(s).path) + "." + std::string(name));
    }
    engine::Clip& hair(int s) { return layer(s, kHairLayer); }
    engine::Clip& style(int s) { return layer(s, kStyleLayer); }
    engine::Clip& up(int s) { return layer(s, kPutUpLayer); }
    int track(int s) { return game.state().hairvalOf(s); }

    // A stage point where section s is the first section under the pointer.
    Point pointOn(int s) {
        if (auto it = points.find(s); it != points.end()) return it->second;
        for (double y = 20; y < 600; y += 6)
            for (double x = 200; x < 640; x += 6) {
                Point p{x, y};
                if (firstSectionAt(p) == s) return points[s] = p;
            }
        ADD_FAILURE() << "no point shows section " << s;
        return {};
    }
    int firstSectionAt(Point p) {
        for (int s = 1; s <= kSectionCount; ++s)
            if (clip(std::string(section(s).path)).hitTestPoint(p)) return s;
        return 0;
    }
    std::optional<Point> findPoint(const std::function<bool(Point)>& pred) {
        for (double y = 20; y < 600; y += 3)
            for (double x = 150; x < 700; x += 3)
                if (pred({x, y})) return Point{x, y};
        return std::nullopt;
    }

    void tapClip(const std::string& path) { tap(centreOf(path)); }
    // Just right of a tray button: the held tool's hot spot overlaps the button while the tap
    // itself reaches what lies beside it (a tap on the button takes its tool).
    Point beside(const std::string& button) {
        engine::Rect b = clip(button).stageBounds();
        return {b.x + b.w + 4, b.y + b.h / 2};
    }
    void tapBeside(const std::string& button) {
        Point p = beside(button);
        move(p);
        EXPECT_NE(stage().targetAt(p), &clip(button));
        tap(p);
    }
    // Puts back whatever is held on its own button, then takes tool t.
    void take(ToolIndex t) {
        putBack();
        tapClip(kTools[t].button);
    }
    void putBack() {
        for (const Tool& tool : kTools)
            if (clip(kProxy).currentFrame() == tool.proxyFrame) tapBeside(tool.button);
    }
    std::string bowPath(int s) { return std::string(section(s).path) + ".h2_mc." + std::string(section(s).hotSpot); }
    void tapSection(int s) { tap(pointOn(s)); }
    // Events straight to the stage handlers, for taps the pointer alone cannot set up.
    void sendMove(Point p) { stage().listeners().dispatch({EventKind::Move, p, nullptr}); }
    void sendClick(engine::Clip& target) {
        stage().listeners().dispatch({EventKind::Click, stage().pointer(), &target});
    }
    bool glows(int s) { return !clip(std::string(section(s).path)).filters().empty(); }

    std::map<int, Point> points;
};

TEST_F(StyleStationTest, EntrySetsTheSceneUp) {
    EXPECT_EQ(game.scene(), "level2");
    EXPECT_DOUBLE_EQ(clip("bgMc.modelMc").scaleX(), 1.15);
    EXPECT_DOUBLE_EQ(clip("bgMc.modelMc").y(), 444.8);
    for (const Tool& t : kTools) {
        EXPECT_TRUE(clip(t.button).clickable()) << t.button;
        EXPECT_EQ(clip(t.button).currentFrame(), 1);
    }
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    EXPECT_DOUBLE_EQ(clip(kProxy).x(), 1000);
    EXPECT_DOUBLE_EQ(clip("wronghit").x(), kZoneX);
    for (const char* z : kZones) EXPECT_TRUE(clip(z).visible()) << z;
    for (const Section& s : kSections) {
        EXPECT_EQ(hair(s.index).currentFrame(), 1);
        EXPECT_EQ(style(s.index).currentFrame(), idleFrame(s.steps));
        EXPECT_EQ(up(s.index).currentFrame(), noneFrame(s.steps));
    }
    EXPECT_FALSE(game.state().bool_);
    for (auto [kind, name] :
         {std::pair{EventKind::Move, "mousemove02"}, {EventKind::Over, "overFun2"}, {EventKind::Click, "mouseclick02"}})
        EXPECT_TRUE(stage().listeners().has(kind, name)) << name;
}

TEST_F(StyleStationTest, EntryFindsEveryClipItNeeds) {
    EXPECT_TRUE(services.log.lines().empty()) << ::testing::PrintToString(services.log.lines());
}

TEST_F(StyleStationTest, ComingBackFromTheColourStationKeepsTheStyle) {
    take(Curler);
    tapSection(5);
    ticks(40);
    take(BunTool);
    tapSection(1);
    ticks(40);
    putBack();
    ASSERT_EQ(hair(5).currentFrame(), 6);
    ASSERT_EQ(up(1).currentFrame(), 2);
    tapClip(kNext);  // refused: the fringe is up
    ticks(40);
    tapClip(bowPath(1));
    ticks(40);
    tapClip(kNext);
    ASSERT_EQ(game.scene(), "level3");
    game.gotoScene("level2");
    ticks(engine::kTicksPerSecond + 2);
    EXPECT_EQ(hair(5).currentFrame(), 6);
    EXPECT_EQ(track(5), 1);
    EXPECT_EQ(hair(1).currentFrame(), frameOf(2, 1, 3));
    EXPECT_EQ(track(1), 2);
    EXPECT_EQ(game.state().dreamval, 0);
    for (const Tool& t : kTools) EXPECT_TRUE(clip(t.button).clickable());
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    EXPECT_TRUE(stage().listeners().has(EventKind::Click, "mouseclick02"));
}

TEST_F(StyleStationTest, HoverLightsTheFirstSectionUnderThePointer) {
    stage().pointerMove({5, 590});
    EXPECT_EQ(game.state().glowval, 0);
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_FALSE(glows(s));

    auto both = findPoint([&](Point p) {
        return clip(std::string(section(3).path)).hitTestPoint(p) &&
               clip(std::string(section(4).path)).hitTestPoint(p) && firstSectionAt(p) == 3;
    });
    ASSERT_TRUE(both) << "sections 3 and 4 must overlap";
    stage().pointerMove(*both);
    EXPECT_EQ(game.state().glowval, 3);
    auto front = findPoint([&](Point p) {
        return clip(std::string(section(10).path)).hitTestPoint(p) && firstSectionAt(p) != 10 && firstSectionAt(p) != 0;
    });
    ASSERT_TRUE(front) << "the back hair must lie behind a front section somewhere";
    stage().pointerMove(*front);
    EXPECT_NE(game.state().glowval, 10);

    stage().pointerMove(pointOn(2));
    stage().pointerMove(pointOn(5));
    EXPECT_EQ(game.state().glowval, 5);
    for (int s = 1; s <= kSectionCount; ++s) EXPECT_EQ(glows(s), s == 5) << s;
    const auto& glow = std::get<engine::GlowFilter>(clip(std::string(section(5).path)).filters().at(0));
    EXPECT_EQ(glow.color, 0xFFFF00u);
    EXPECT_DOUBLE_EQ(glow.blurX, 10);
    EXPECT_DOUBLE_EQ(glow.strength, 2);
}

TEST_F(StyleStationTest, CurlingIronRestylesAtTheEndOfTheTransition) {
    take(Curler);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyCurler);
    EXPECT_EQ(clip(kTools[Curler].button).currentFrame(), 3);
    EXPECT_EQ(clip(kHint).currentFrame(), kHintToolHeld);
    EXPECT_FALSE(stage().cursorVisible());
    effects();
    tapSection(2);
    EXPECT_EQ(count(effects(), "btns"), 1);  // rollsound
    EXPECT_EQ(track(2), 1);
    EXPECT_EQ(style(2).currentFrame(), 11);
    EXPECT_EQ(hair(2).currentFrame(), 1);  // changes only when the clip ends
    ticks(styleTiming(2, 1).end() + 1);
    EXPECT_EQ(style(2).currentFrame(), 12);
    EXPECT_EQ(hair(2).currentFrame(), 6);
    ticks(20);
    EXPECT_DOUBLE_EQ(hair(2).alpha(), 1);
}

TEST_F(StyleStationTest, CutsTakeOneStepEachToTheLast) {
    struct Case {
        int section;
        std::vector<int> frames;
    } cases[] = {{2, {2, 3, 4, 5}}, {1, {2, 3}}};
    take(Scissors);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        for (int expected : c.frames) {
            effects();
            tapSection(c.section);
            EXPECT_EQ(hair(c.section).currentFrame(), expected);
            EXPECT_EQ(clip(kProxy).currentFrame(), kProxySnipping);
            EXPECT_EQ(count(effects(), "cutting"), 1);
            tapSection(c.section);  // while the snip plays: nothing
            EXPECT_EQ(hair(c.section).currentFrame(), expected);
            ticks(kSnipFrames);
            EXPECT_EQ(clip(kProxy).currentFrame(), kProxyScissors);
        }
        effects();
        tapSection(c.section);  // the last step: no cut, no sound, no snip
        EXPECT_EQ(hair(c.section).currentFrame(), c.frames.back());
        EXPECT_EQ(clip(kProxy).currentFrame(), kProxyScissors);
        EXPECT_EQ(count(effects(), "cutting"), 0);
        EXPECT_EQ(style(c.section).currentFrame(), idleFrame(section(c.section).steps));
    }
}

TEST_F(StyleStationTest, LengthSurvivesARestyle) {
    take(Scissors);
    tapSection(4);
    ticks(kSnipFrames);
    tapSection(4);
    ticks(kSnipFrames);
    ASSERT_EQ(hair(4).currentFrame(), 3);
    take(Crimper);
    tapSection(4);
    EXPECT_EQ(style(4).currentFrame(), 25);
    ticks(30);
    EXPECT_EQ(hair(4).currentFrame(), 13);
}

TEST_F(StyleStationTest, TakingAToolAppliesItInTheSameTap) {
    sendMove(pointOn(2));
    ASSERT_EQ(game.state().glowval, 2);
    sendClick(clip(kTools[Curler].button));
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyCurler);
    EXPECT_EQ(track(2), 1);
    EXPECT_EQ(style(2).currentFrame(), 11);
}

TEST_F(StyleStationTest, PuttingAToolBackDoesNotStyle) {
    take(Curler);
    tapClip("wronghit");  // the proxy now hangs over a zone
    ASSERT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    take(Curler);
    stage().pointerMove({740, 250});  // over `wronghit`
    sendMove(pointOn(2));             // the highlight on section 2, the proxy still over the zone
    ASSERT_EQ(game.state().glowval, 2);
    sendClick(clip(kProxy));
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    EXPECT_DOUBLE_EQ(clip(kProxy).x(), 1000);
    EXPECT_EQ(clip(kTools[Curler].button).currentFrame(), 1);
    EXPECT_EQ(clip(kHint).currentFrame(), kHintNoTool);
    EXPECT_TRUE(stage().cursorVisible());
    EXPECT_EQ(track(2), 0);
    EXPECT_EQ(style(2).currentFrame(), 41);
}

TEST_F(StyleStationTest, AToolStaysHeldOverAnotherToolsButton) {
    take(Curler);
    tapBeside(kTools[Scissors].button);  // the hot spot overlaps the button, the tap misses it
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyCurler);
    tapBeside(kTools[Curler].button);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
}

// The held tool hangs beside the finger, so a tap reaches the tray, the bows and the controls.
TEST_F(StyleStationTest, ATapOnAnotherButtonSwitchesToolsAndTheFirstStaysInUse) {
    take(Curler);
    tapClip(kTools[Scissors].button);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyScissors);
    EXPECT_EQ(clip(kTools[Scissors].button).currentFrame(), 3);
    EXPECT_EQ(clip(kTools[Curler].button).currentFrame(), 3);
    tapClip(kTools[Scissors].button);  // its own button puts it back
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    EXPECT_EQ(clip(kTools[Curler].button).currentFrame(), 3);  // until the curler goes back itself
    take(Curler);
    putBack();
    EXPECT_EQ(clip(kTools[Curler].button).currentFrame(), 1);
}

TEST_F(StyleStationTest, ABowResetAndNextAnswerATapWithAToolInHand) {
    take(BunTool);
    tapSection(6);
    ticks(40);
    ASSERT_EQ(up(6).currentFrame(), 2);
    take(Curler);
    tapClip(bowPath(6));  // let down with the curler in hand
    EXPECT_EQ(up(6).currentFrame(), 31);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyCurler);

    tapSection(3);
    ticks(40);
    ASSERT_EQ(track(3), 1);
    tapClip(kReset);  // the hair starts over, the tool stays in hand and the cursor shows
    EXPECT_EQ(track(3), 0);
    EXPECT_EQ(hair(3).currentFrame(), 1);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyCurler);
    EXPECT_TRUE(stage().isAttached(clip(kProxy)));
    EXPECT_TRUE(stage().cursorVisible());

    ticks(engine::kTicksPerSecond + 2);  // the reset's cover has faded away
    stage().setCursorVisible(false);
    tapClip(kNext);  // leaving with the tool in hand shows the cursor
    EXPECT_EQ(game.scene(), "level3");
    EXPECT_TRUE(stage().cursorVisible());
}

// The tray as the README tells it: a tap on a tool's button takes it, a second tap there puts it
// back, however the held tool's hot spot lies over the button.
TEST_F(StyleStationTest, EveryToolGoesBackOnATapOnItsOwnButton) {
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.button);
        Point centre = centreOf(tool.button);
        tap(centre);
        ASSERT_EQ(clip(kProxy).currentFrame(), tool.proxyFrame);
        ASSERT_EQ(stage().targetAt(centre), &clip(tool.button));  // the tool hangs clear of the tap
        effects();
        tap(centre);
        EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
        EXPECT_DOUBLE_EQ(clip(kProxy).x(), 1000);
        EXPECT_FALSE(stage().isAttached(clip(kProxy)));
        EXPECT_EQ(clip(tool.button).currentFrame(), 1);
        EXPECT_EQ(clip(kHint).currentFrame(), kHintNoTool);
        EXPECT_TRUE(stage().cursorVisible());
        EXPECT_EQ(count(effects(), "btns"), 1);
    }
}

// Each restyle's fade-out starts from opaque and its fade-in from clear, on both timings, even
// where the fade-in follows a fade-out that had not got to its end.
TEST_F(StyleStationTest, FadesRunFromOpaqueToClearAndFromClearToOpaque) {
    for (ToolIndex tool : {Curler, Brush, Crimper}) {
        for (int s : {2, 3, 1}) {
            const int track = kTools[tool].track;
            SCOPED_TRACE("section " + std::to_string(s) + " track " + std::to_string(track));
            const StyleTiming t = styleTiming(s, track);
            take(tool);
            points.erase(s);  // the last restyle moved the section's hair
            tapSection(s);
            engine::Clip* strand = style(s).child("strandMc");
            ASSERT_NE(strand, nullptr);
            std::vector<double> atFrame(size_t(t.end()) + 1, -1);
            for (int i = 0; i < t.end() && style(s).child("strandMc"); ++i) {
                ticks(1);
                if (engine::Clip* c = style(s).child("strandMc")) atFrame[size_t(c->currentFrame())] = hair(s).alpha();
            }
            EXPECT_EQ(atFrame[size_t(t.fadeOut)], 1);
            EXPECT_LT(atFrame[size_t(t.fadeIn - 1)], 1);
            EXPECT_EQ(atFrame[size_t(t.fadeIn)], 0);
            ticks(engine::kTicksPerSecond);
            EXPECT_EQ(hair(s).alpha(), 1);
        }
    }
}

TEST_F(StyleStationTest, ScissorsDoNotGoBackWhileSnipping) {
    take(Scissors);
    tapSection(3);
    ASSERT_EQ(clip(kProxy).currentFrame(), kProxySnipping);
    tapBeside(kTools[Scissors].button);
    EXPECT_NE(clip(kProxy).currentFrame(), kProxyParked);
    ticks(kSnipFrames);
    tapBeside(kTools[Scissors].button);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    // and on the button itself: held again while snipping, back once the cut is over
    take(Scissors);
    tapSection(3);
    ASSERT_EQ(clip(kProxy).currentFrame(), kProxySnipping);
    tapClip(kTools[Scissors].button);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyScissors);
    EXPECT_TRUE(stage().isAttached(clip(kProxy)));
    tapClip(kTools[Scissors].button);
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyParked);
}

TEST_F(StyleStationTest, AThirdTrackReplacesARunningRestyle) {
    take(Curler);
    tapSection(2);
    ticks(styleTiming(2, 1).fadeOut + 3);  // faded out, not yet back
    ASSERT_LT(hair(2).alpha(), 0.5);
    take(Crimper);
    tapSection(2);
    EXPECT_EQ(track(2), 3);
    EXPECT_EQ(style(2).currentFrame(), 21);
    engine::Clip* strand = style(2).children().empty() ? nullptr : style(2).children().front().get();
    ASSERT_NE(strand, nullptr);
    EXPECT_EQ(strand->currentFrame(), 1);
    ticks(styleTiming(2, 3).end() + 20);
    EXPECT_EQ(style(2).currentFrame(), 22);
    EXPECT_EQ(hair(2).currentFrame(), 11);
    EXPECT_DOUBLE_EQ(hair(2).alpha(), 1);
}

TEST_F(StyleStationTest, SameTrackAgainDoesNotRestartTheClip) {
    take(Curler);
    tapSection(6);
    ticks(5);
    engine::Clip* strand = style(6).children().front().get();
    effects();
    tapSection(6);
    EXPECT_EQ(count(effects(), "btns"), 1);
    EXPECT_EQ(style(6).children().front().get(), strand);
    EXPECT_GT(strand->currentFrame(), 1);
}

TEST_F(StyleStationTest, PutUpDuringARestyleEndsRestyledButUp) {
    take(Curler);
    tapSection(2);  // restyle clip: 16, 22, 23
    take(BunTool);
    tapSection(2);  // hair still on frame 1: up from track 0
    EXPECT_EQ(track(2), 0);
    EXPECT_EQ(up(2).currentFrame(), 1);
    ticks(30);
    EXPECT_EQ(up(2).currentFrame(), 2);
    EXPECT_TRUE(up(2).child(section(2).hotSpot)->clickable());
    EXPECT_EQ(hair(2).currentFrame(), 6);  // the restyle ended after the put-up hid the hair
    putBack();
    tapClip(bowPath(2));
    EXPECT_EQ(track(2), 2);
    EXPECT_EQ(style(2).currentFrame(), 31);
    EXPECT_EQ(up(2).currentFrame(), 31);
    ticks(30);
    EXPECT_EQ(hair(2).currentFrame(), 16);
}

TEST_F(StyleStationTest, PutUpAndReleaseOfTheFringe) {
    take(Curler);
    tapSection(1);
    ticks(30);
    take(Scissors);
    tapSection(1);
    ticks(kSnipFrames);
    ASSERT_EQ(hair(1).currentFrame(), 5);  // track 1, step 2
    take(BunTool);
    tapSection(1);
    EXPECT_EQ(up(1).currentFrame(), 9);
    ticks(putUpEnd(1, 1) + 1);
    EXPECT_EQ(hair(1).currentFrame(), 13);
    EXPECT_EQ(up(1).currentFrame(), 10);
    ASSERT_TRUE(up(1).child("hh_mc"));
    EXPECT_TRUE(up(1).child("hh_mc")->clickable());
    sendClick(*up(1).child("hh_mc"));
    EXPECT_EQ(track(1), 2);
    EXPECT_EQ(style(1).currentFrame(), 21);
    EXPECT_EQ(up(1).currentFrame(), 19);
    ticks(30);
    EXPECT_EQ(hair(1).currentFrame(), 11);
}

TEST_F(StyleStationTest, ABowTappedBeforeThePutUpRestsOnlySetsTheTrack) {
    take(BunTool);
    tapSection(6);
    ASSERT_EQ(up(6).currentFrame(), 1);
    putBack();
    sendMove({5, 590});  // off the hair: no tool rule can apply
    auto early = stage().instantiate(std::string("ReleaseBow6_t0_k1"), std::string(section(6).hotSpot));
    effects();
    sendClick(*early);
    auto fx = effects();
    EXPECT_EQ(count(fx, "btns"), 1) << ::testing::PrintToString(fx);
    EXPECT_EQ(track(6), 2);
    EXPECT_EQ(up(6).currentFrame(), 1);
    EXPECT_EQ(style(6).currentFrame(), 41);
    ticks(30);
    EXPECT_EQ(up(6).currentFrame(), 2);
}

TEST_F(StyleStationTest, PutUpOnTrackTwoOnlyMovesTheFace) {
    hair(3).gotoAndStop(frameOf(2, 1, 5));
    game.state().hairvalOf(3) = 2;
    take(BunTool);
    effects();
    tapSection(3);
    EXPECT_TRUE(effects().empty());
    EXPECT_EQ(up(3).currentFrame(), 31);
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), 2);
}

TEST_F(StyleStationTest, FaceCyclesTwoTwoTwoFour) {
    take(Brush);  // the hair is already straight: only the face reacts
    std::vector<int> faces;
    for (int i = 0; i < 5; ++i) {
        tapSection(7);
        faces.push_back(clip("bgMc.modelMc.faceMc").currentFrame());
    }
    EXPECT_EQ(faces, (std::vector<int>{2, 2, 2, 4, 2}));
    EXPECT_EQ(style(7).currentFrame(), 41);
}

TEST_F(StyleStationTest, ExitIsRefusedWhileASectionIsUp) {
    take(BunTool);
    tapSection(6);
    putBack();
    ASSERT_EQ(clip(kProxy).currentFrame(), kProxyParked);
    effects();
    tapClip(kNext);  // still being put up
    EXPECT_EQ(game.scene(), "level2");
    EXPECT_EQ(clip(kReminder).currentFrame(), 2);
    EXPECT_TRUE(clip("maskAnim").visible());
    EXPECT_EQ(count(effects(), "btns"), 0);
    ticks(40);
    tapClip(kNext);  // put up
    EXPECT_EQ(game.scene(), "level2");
    ticks(engine::kTicksPerSecond + 2);  // the cover has faded away again
    tapClip(bowPath(6));
    ASSERT_EQ(up(6).currentFrame(), 31);
    tapClip(kNext);
    EXPECT_EQ(game.scene(), "level3");
    EXPECT_FALSE(stage().listeners().has(EventKind::Click, "mouseclick02"));
    EXPECT_FALSE(stage().listeners().has(EventKind::Move, "mousemove02"));
    EXPECT_FALSE(stage().listeners().has(EventKind::Over, "overFun2"));
}

// The cover stands in every scene, so whatever the station's own fades leave of it must not
// keep the next entry's iris from opening on all of it.
TEST_F(StyleStationTest, TheNextEntryOpensOnTheWholeCoverAfterEitherFade) {
    const std::pair<const char*, std::function<void()>> fades[] = {
        {"reset", [&] { tapClip(kReset); }},
        {"refused exit",
         [&] {
             take(BunTool);
             tapSection(6);
             putBack();
             ticks(40);
             tapClip(kNext);
             ASSERT_EQ(game.scene(), "level2");
         }},
    };
    Picture cover(game.renderer().capture(clip("maskAnim"), 800, 600), &cairo_surface_destroy);
    for (const auto& [name, fade] : fades) {
        SCOPED_TRACE(name);
        fade();
        ticks(engine::kTicksPerSecond + 2);
        ASSERT_FALSE(clip("maskAnim").visible());  // faded away
        if (up(6).currentFrame() != noneFrame(section(6).steps)) tapClip(bowPath(6));
        tapClip(kNext);
        ASSERT_EQ(game.scene(), "level3");
        Picture shown = picture();
        for (Point p : {Point{400, 300}, Point{120, 500}, Point{650, 450}, Point{200, 150}})
            EXPECT_EQ(pixelAt(shown, p) & 0xFFFFFF, pixelAt(cover, p) & 0xFFFFFF) << p.x << "," << p.y;
        testing_support::jumpTo(game, {"level2"});
        ticks(engine::kTicksPerSecond + 2);
    }
}

TEST_F(StyleStationTest, EveryBowCanBeTappedOverLooseHair) {
    for (int track : kBlockTracks) {
        for (const Section& s : kSections) hair(s.index).gotoAndStop(frameOf(track, 1, s.steps));
        for (const Section& s : kSections) {
            SCOPED_TRACE("section " + std::to_string(s.index) + " among track " + std::to_string(track));
            int upTrack = track == 2 ? 0 : track;
            hair(s.index).gotoAndStop(putUpFrame(s.steps));
            up(s.index).gotoAndStop(restFrameOf(upTrack, 1, s.steps));
            engine::Clip* bow = up(s.index).child(s.hotSpot);
            ASSERT_NE(bow, nullptr);
            engine::Rect b = bow->stageBounds();
            engine::Clip* hit = stage().targetAt({b.x + b.w / 2, b.y + b.h / 2});
            EXPECT_EQ(hit, bow) << (hit ? hit->path() : std::string("nothing"));
            EXPECT_GT(b.y + b.h / 2, 0);  // on the stage
            up(s.index).gotoAndStop(noneFrame(s.steps));
            hair(s.index).gotoAndStop(frameOf(track, 1, s.steps));
        }
    }
}

// On the smallest phone the stage is drawn at 0.625 (800×600 in 667×375): a fingertip's 44 CSS
// px are 70.4 stage px, and every bow, at every length, takes a tap over all of that square.
TEST_F(StyleStationTest, EveryBowTakesAFingertipOnASmallPhone) {
    constexpr double kPhoneScale = 375.0 / 600.0, kFingertip = 44 / kPhoneScale;
    for (const Section& s : kSections) {
        for (int k = 1; k <= s.steps; ++k) {
            SCOPED_TRACE("section " + std::to_string(s.index) + " step " + std::to_string(k));
            up(s.index).gotoAndStop(restFrameOf(0, k, s.steps));
            engine::Clip* bow = up(s.index).child(s.hotSpot);
            ASSERT_NE(bow, nullptr);
            engine::Rect b = bow->stageBounds();
            EXPECT_GE(b.w, kFingertip);
            EXPECT_GE(b.h, kFingertip);
            Point c{b.x + b.w / 2, b.y + b.h / 2};
            for (Point d : {Point{-1, -1}, Point{1, -1}, Point{-1, 1}, Point{1, 1}}) {
                Point p{c.x + d.x * (kFingertip / 2 - 1), c.y + d.y * (kFingertip / 2 - 1)};
                engine::Clip* hit = stage().targetAt(p);
                EXPECT_EQ(hit, bow) << p.x << "," << p.y << ": " << (hit ? hit->path() : std::string("nothing"));
            }
            up(s.index).gotoAndStop(noneFrame(s.steps));
        }
    }
}

// The refused exit's words are for a grown-up: the bows to tap light up and an arrow points at
// one, for a while, and then the bows look as before.
TEST_F(StyleStationTest, ARefusedExitLightsTheBowsAndPointsAtOne) {
    clip(std::string(model::salon::kModelPath)).setAlpha(1);  // as the steam station leaves the client
    take(BunTool);
    tapSection(6);
    tapSection(3);
    putBack();
    ticks(40);
    std::vector<engine::Rect> bows;
    for (int s : {3, 6}) bows.push_back(clip(bowPath(s)).stageBounds());
    clip(kHint).setVisible(false);  // the tray's hint bobs beside the bow of section 3
    Picture before = picture();
    tapClip(kNext);
    ASSERT_EQ(game.scene(), "level2");
    engine::Clip& arrow = clip(model::widgets::kRefusalArrowPath);
    EXPECT_EQ(arrow.currentFrame(), model::widgets::kRefusalArrowShown);
    // the arrow's tip is at the first bow's edge, from outside the head
    Point tip{arrow.x(), arrow.y()};
    EXPECT_LT(std::abs(tip.y - (bows[0].y + bows[0].h / 2)), 1);
    EXPECT_LT(tip.x, bows[0].x + bows[0].w / 2);
    ticks(engine::kTicksPerSecond + 20);  // the cover's fade is over; a beat is at its top
    // pixels of each bow's own box that differ from the look before the refusal
    auto changedIn = [&before](const Picture& now, const engine::Rect& b) {
        int changed = 0;
        for (double y = std::max(0.0, b.y); y < std::min(600.0, b.y + b.h); ++y)
            for (double x = b.x; x < b.x + b.w; ++x) changed += pixelAt(before, {x, y}) != pixelAt(now, {x, y});
        return changed;
    };
    Picture lit = picture();
    for (const engine::Rect& b : bows) EXPECT_GT(changedIn(lit, b), 200) << b.x << "," << b.y;
    ticks(engine::kTicksPerSecond);
    EXPECT_EQ(arrow.currentFrame(), 1);
    Picture after = picture();
    for (const engine::Rect& b : bows) EXPECT_EQ(changedIn(after, b), 0) << b.x << "," << b.y;
}

TEST_F(StyleStationTest, ResetBetweenFadesLeavesTheHairOpaque) {
    take(Curler);
    tapSection(2);
    tapSection(6);
    ticks(styleTiming(2, 1).fadeOut + 2);  // both faded out, neither back
    ASSERT_LT(hair(2).alpha(), 0.5);
    ASSERT_LT(hair(6).alpha(), 0.5);
    take(BunTool);
    tapSection(9);
    int face = clip("bgMc.modelMc.faceMc").currentFrame();
    int dream = game.state().dreamval;
    for (int twice = 0; twice < 2; ++twice) {
        engine::Rect r = clip(kReset).stageBounds();
        sendMove({r.x + r.w / 2, r.y + r.h / 2});  // the highlight follows the finger off the hair
        sendClick(clip(kReset));
        for (const Section& s : kSections) {
            EXPECT_EQ(track(s.index), 0);
            EXPECT_EQ(hair(s.index).currentFrame(), 1);
            EXPECT_EQ(style(s.index).currentFrame(), idleFrame(s.steps));
            EXPECT_EQ(up(s.index).currentFrame(), noneFrame(s.steps));
        }
        ticks(40);
        for (const Section& s : kSections) EXPECT_DOUBLE_EQ(hair(s.index).alpha(), 1) << s.index;
    }
    EXPECT_EQ(game.state().glowval, 0);
    EXPECT_TRUE(stage().cursorVisible());
    EXPECT_EQ(clip(kProxy).currentFrame(), kProxyBunTool);  // still held
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), face);
    EXPECT_EQ(game.state().dreamval, dream);
    tapClip(kTools[BunTool].button);
    tapClip(kNext);
    EXPECT_EQ(game.scene(), "level3");
}

// The sparkles of a restyle grow, shrink and turn on every frame inside the glowing section;
// drawn frame by frame as the window draws them at a full screen's scale, they are rasterised
// once, not at each new size, and the section's glow is drawn again only around them and the
// fading hair, never whole but once, where they first fly out of the hair.
TEST_F(StyleStationTest, ARestyleDrawnFrameByFrameRedrawsOnlyWhatItsSparklesChange) {
    constexpr double kScale = 2.4;
    clip(std::string(model::salon::kModelPath)).setAlpha(1);  // as the steam station leaves the client
    std::vector<engine::PixelRect> damage;
    take(Curler);
    tapSection(2);
    ASSERT_EQ(style(2).currentFrame(), 11);
    ASSERT_TRUE(glows(2));
    game.renderer().updateStage(game.root(), kScale, damage);
    const uint64_t rasters = stage().art().rasterisations(), wholeGlows = game.renderer().groupRenders();
    for (int i = 0; i <= styleTiming(2, 1).end(); ++i) {
        ticks(1);
        game.renderer().updateStage(game.root(), kScale, damage);
    }
    ASSERT_EQ(hair(2).currentFrame(), 6);
    // The spiral once, and the curled hair the clip ends on.
    EXPECT_LE(stage().art().rasterisations() - rasters, 2u);
    EXPECT_LE(game.renderer().groupRenders() - wholeGlows, 1u);
}

}  // namespace
