// The make-up station played through the stage: its entry and starting look, the tabs, the
// choices and Clear controls of the five kinds, the eyebrow fade, the slide-in and the exits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/stage.h"
#include "model/makeup_scene.h"
#include "support/game_fixture.h"

namespace {

using engine::EventKind;
using model::makeup::Kind;
using model::makeup::kKinds;

constexpr int kSettle = 50;  // ticks for the iris and the slide-in to end, and the way out to open

// Each test starts on level4, reached from the colour station, with the slide-in over. Tests that
// leave come back through one of the two enter helpers, which matters because the starting look
// depends on where the client comes from.
class MakeupStationTest : public testing_support::GameFixture {
protected:
    void SetUp() override {
        newGameAtColour(kSettle);
        enterFromColour();
    }
    // The colour station's next button, as the player leaves it.
    void enterFromColour() {
        ASSERT_EQ(game.scene(), "level3");
        goOnBy("nextBut2", "level4", kSettle);
    }
    // The dress-up station's back button.
    void enterFromDressUp() {
        ASSERT_EQ(game.scene(), "level5");
        // This wait is built in, so a test may call the helper right after its tap on nextBut1.
        // enterFromColour() has no such wait, and its callers settle first.
        ticks(kSettle);
        goOnBy("backBut", "level4", kSettle);
    }
    // Takes a name inside the face, while layer() takes the full path as stored in kKinds. The
    // view is turned into a string because a literal and a string_view cannot be joined with +.
    engine::Clip& face(std::string_view layer) { return clip("bgMc.modelMc.faceMc." + std::string(layer)); }
    engine::Clip& layer(std::string_view path) { return game.clip(path); }
    // Some kinds may have an empty effect path, so loops over kKinds test for that before calling
    // this.
    engine::Clip& effect(const Kind& k) { return game.clip(k.effect); }
    engine::Clip& panel() { return clip(model::makeup::kPanel); }
    void showPage(const Kind& k) { tap(std::string(k.tab)); }
    // A choice or Clear on the kind's page, opening the page first.
    void pick(const Kind& k, const std::string& control) {
        // The tab is tapped even when its page is already open, so each pick also adds the tab's
        // "btn" to the sound list.
        showPage(k);
        tap(std::string(model::makeup::kPanel) + "." + control);
    }
    // Every layer of the client that the make-up station's starting look sets, with its frame.
    std::vector<std::pair<std::string, int>> layerFrames() {
        std::vector<std::pair<std::string, int>> out;
        // The order must match kStartingLook, because the two vectors are compared element by
        // element. The path is kept with each frame so that a failed comparison names the layer.
        for (const char* p :
             {"bgMc.modelMc.dressMc", "bgMc.modelMc.capMc", "bgMc.modelMc.shoeMc", "bgMc.modelMc.glovesMc",
              "bgMc.handthingsMc", "bgMc.modelMc.faceMc.blushesMc", "bgMc.modelMc.faceMc.eyeshadowMc",
              "bgMc.modelMc.faceMc.lipsMc", "bgMc.modelMc.faceMc.eyebrowMc", "bgMc.modelMc.faceMc.eyelenseMc1",
              "bgMc.modelMc.faceMc.eyelenseMc2"})
            out.emplace_back(p, clip(p).currentFrame());
        return out;
    }
    // The five clothing entries, dress 3 and the rest 7, are the same frames that the dress-up
    // station's reset gives.
    const std::vector<std::pair<std::string, int>> kStartingLook{{"bgMc.modelMc.dressMc", 3},
                                                                 {"bgMc.modelMc.capMc", 7},
                                                                 {"bgMc.modelMc.shoeMc", 7},
                                                                 {"bgMc.modelMc.glovesMc", 7},
                                                                 {"bgMc.handthingsMc", 7},
                                                                 {"bgMc.modelMc.faceMc.blushesMc", 7},
                                                                 {"bgMc.modelMc.faceMc.eyeshadowMc", 7},
                                                                 {"bgMc.modelMc.faceMc.lipsMc", 7},
                                                                 {"bgMc.modelMc.faceMc.eyebrowMc", 1},
                                                                 {"bgMc.modelMc.faceMc.eyelenseMc1", 1},
                                                                 {"bgMc.modelMc.faceMc.eyelenseMc2", 1}};
};

TEST_F(MakeupStationTest, EntryPlacesTheClientInCloseUpBesideThePanel) {
    engine::Clip& model = clip("bgMc.modelMc");
    EXPECT_DOUBLE_EQ(model.scaleX(), 1.6);
    EXPECT_DOUBLE_EQ(model.scaleY(), 1.6);
    EXPECT_DOUBLE_EQ(model.x(), 630);
    EXPECT_DOUBLE_EQ(model.y(), 600);
    EXPECT_EQ(clip("bgMc.bgMc1").currentFrame(), 3);
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), 1);
    EXPECT_FALSE(clip("bgMc.modelMc.clothMc").visible());
    EXPECT_FALSE(clip("bgMc.handthingsMc").visible());
    for (const char* shown : {"bgMc.modelMc.handMc", "bgMc.modelMc.dressMc", "bgMc.modelMc.glovesMc"})
        EXPECT_TRUE(clip(shown).visible()) << shown;
    EXPECT_EQ(handlerCount(EventKind::Click, "mouseclick3"), 1);
    // The face close-up fills the right half, the panel the left.
    engine::Rect p = panel().stageBounds();
    // The panel's right edge has to stay left of x 460, clear of the face centred near 630.
    EXPECT_LT(p.x + p.w, 460);
    // The point is scaled and then moved with the client: y is 600 - 187 * 1.6 = 300.8, within 1
    // of the expected 301, and x stays 630 because the local x is 0.
    engine::Point faceCentre = model.localToStage({0, -187});
    EXPECT_NEAR(faceCentre.x, 630, 1);
    EXPECT_NEAR(faceCentre.y, 301, 1);
}

TEST_F(MakeupStationTest, EntryShowsAReadyAdvertAndLoadsTheNext) {
    tap("backBut");
    ticks(kSettle);
    // Filling is switched on before load(), so an advert is ready by the time the station is
    // entered again.
    services.ads.fill(true);
    services.ads.load();
    // Read after the test's own load(), so that the load counted below is the one made by the
    // entry.
    int shown = services.ads.shown(), loads = services.ads.loads();
    tap("nextBut2");
    ASSERT_EQ(game.scene(), "level4");
    EXPECT_EQ(services.ads.shown(), shown + 1);
    EXPECT_EQ(services.ads.loads(), loads + 1);
}

TEST_F(MakeupStationTest, StartingLookIsPutOnWheneverTheClientComesFromTheColourStation) {
    EXPECT_EQ(layerFrames(), kStartingLook);
    // This flag tells the two ways in apart: here it is false after an entry from the colour
    // station, and below it is true once the player has gone back there.
    EXPECT_FALSE(game.state().bool2);

    // Make-up and clothes chosen, then to dress-up and back: everything stays on.
    pick(kKinds[2], "eyeshadow4");
    pick(kKinds[4], "lips2");
    tap("nextBut1");
    ASSERT_EQ(game.scene(), "level5");
    // The clothes are set directly on the clips, since only their survival through the way back
    // matters here and not how they were put on.
    clip("bgMc.modelMc.capMc").gotoAndStop(2);
    clip("bgMc.modelMc.shoeMc").gotoAndStop(5);
    clip("bgMc.handthingsMc").gotoAndStop(4);
    clip("bgMc.modelMc.dressMc").gotoAndStop(6);
    // Taken after all the changes, so it holds the make-up picked at this station as well as the
    // four clothing frames.
    auto dressed = layerFrames();
    enterFromDressUp();
    EXPECT_EQ(layerFrames(), dressed);
    EXPECT_EQ(face("eyeshadowMc").currentFrame(), 4);
    EXPECT_EQ(face("lipsMc").currentFrame(), 2);
    EXPECT_TRUE(clip("bgMc.modelMc.capMc").visible());  // this entry does not hide cap and shoes
    EXPECT_TRUE(clip("bgMc.modelMc.shoeMc").visible());
    // Hidden in the close-up but not taken off: the comparison above has already shown that its
    // frame is still 4.
    EXPECT_FALSE(clip("bgMc.handthingsMc").visible());

    // Back to the colour station and forward again: the starting look once more.
    tap("backBut");
    ASSERT_EQ(game.scene(), "level3");
    EXPECT_TRUE(game.state().bool2);
    // enterFromColour() presses its button at once, so the wait for the way out has to happen
    // here.
    ticks(kSettle);
    enterFromColour();
    EXPECT_EQ(layerFrames(), kStartingLook);
}

TEST_F(MakeupStationTest, EveryChoiceSetsItsLayerAndPlaysItsEffect) {
    for (const Kind& k : kKinds) {
        // Choice 1 comes last because the eyebrows and lenses start on frame 1. Asked for first,
        // it would pass even if the click did nothing.
        for (int choice : {3, 6, 1}) {
            pick(k, model::makeup::choiceName(k, choice));
            EXPECT_EQ(layer(k.layer1).currentFrame(), choice) << k.stem << choice;
            // An empty layer2 means that the kind sets one layer only. The lenses use both, one
            // for each eye, and the two must show the same choice.
            if (!k.layer2.empty()) {
                EXPECT_EQ(layer(k.layer2).currentFrame(), choice) << k.stem << choice;
            }
            if (!k.effect.empty()) {
                // Read straight after the tap: the effect rests on frame 1, and a choice sends it
                // to frame 2 and lets it play.
                EXPECT_EQ(effect(k).currentFrame(), 2) << k.stem << choice;
                EXPECT_TRUE(effect(k).isPlaying()) << k.stem << choice;
            }
            ticks(kSettle);  // the effect runs its course and rests
            if (!k.effect.empty()) {
                EXPECT_EQ(effect(k).currentFrame(), 1) << k.stem;
                EXPECT_FALSE(effect(k).isPlaying()) << k.stem;
            }
        }
    }
}

TEST_F(MakeupStationTest, ClearGivesTheEmptyOrPlainLookWithoutAnEffect) {
    for (const Kind& k : kKinds) {
        // A real choice goes first so that Clear has something to remove. Its effect must be over
        // before Clear is pressed, or its playing would be taken for one started by Clear.
        pick(k, model::makeup::choiceName(k, 5));
        ticks(kSettle);
        pick(k, model::makeup::clearName(k));
        // The frame differs by kind: Clear does not always mean an empty layer, and for the
        // eyebrows it is frame 1, the same as the first style.
        EXPECT_EQ(layer(k.layer1).currentFrame(), k.clearFrame) << k.stem;
        if (!k.layer2.empty()) {
            EXPECT_EQ(layer(k.layer2).currentFrame(), k.clearFrame) << k.stem;
        }
        if (!k.effect.empty()) {
            EXPECT_EQ(effect(k).currentFrame(), 1) << k.stem;
            EXPECT_FALSE(effect(k).isPlaying()) << k.stem;
        }
    }
}

TEST_F(MakeupStationTest, EyebrowClearAndFirstStyleShareAFrameButOnlyTheStyleFadesAndSparkles) {
    const Kind& brows = kKinds[1];
    pick(brows, "eyebrow4");
    ticks(kSettle);
    pick(brows, "eyebrowClear");
    EXPECT_EQ(face("eyebrowMc").currentFrame(), 1);
    // The frame is 1 after either control, so the alpha and the effect are what tell them apart: 1
    // and at rest after Clear, 0.5 and frame 2 after the style.
    EXPECT_DOUBLE_EQ(face("eyebrowMc").alpha(), 1);
    EXPECT_EQ(effect(brows).currentFrame(), 1);

    pick(brows, "eyebrow1");
    EXPECT_EQ(face("eyebrowMc").currentFrame(), 1);
    EXPECT_DOUBLE_EQ(face("eyebrowMc").alpha(), 0.5);
    EXPECT_EQ(effect(brows).currentFrame(), 2);
}

TEST_F(MakeupStationTest, ANewEyebrowFadeReplacesTheRunningOne) {
    const Kind& brows = kKinds[1];
    // The page is opened before the count is taken, so the difference below belongs to the choice
    // alone.
    showPage(brows);
    size_t before = stage().tweens().runningCount();
    tap("makePannel.eyebrow2");
    ASSERT_EQ(stage().tweens().runningCount(), before + 1);
    // Long enough for the alpha to climb well above one half, short enough for the fade to be
    // still running.
    ticks(15);
    double halfway = face("eyebrowMc").alpha();
    EXPECT_GT(halfway, 0.5);
    EXPECT_LT(halfway, 1.0);

    tap("makePannel.eyebrow3");
    // One more than at the start, not two. Two fades on the same alpha would pull it to different
    // values on each tick.
    EXPECT_EQ(stage().tweens().runningCount(), before + 1);  // the earlier fade is gone
    EXPECT_DOUBLE_EQ(face("eyebrowMc").alpha(), 0.5);
    ticks(1);
    // A fade that merely went on would now be above halfway. One that began again has had a single
    // tick since 0.5 and is still below it.
    EXPECT_LT(face("eyebrowMc").alpha(), halfway);  // the new fade starts again from half
    ticks(kSettle);
    EXPECT_DOUBLE_EQ(face("eyebrowMc").alpha(), 1.0);
    EXPECT_EQ(face("eyebrowMc").currentFrame(), 3);
}

TEST_F(MakeupStationTest, ANewLensLookRestartsTheEyeSparkleButTheSameLookDoesNot) {
    const Kind& lenses = kKinds[0];
    // The star is looked up on each use, so the checks read the one the eye holds after a pick and
    // not one remembered from before it.
    auto star = [&](const char* eye) -> engine::Clip* { return face(eye).child("eyestar_mc"); };
    int rest = star("eyelenseMc1")->currentFrame();  // the entry's twinkle is over
    pick(lenses, "eyelense1");                       // the eyes already show look 1
    for (const char* eye : {"eyelenseMc1", "eyelenseMc2"}) {
        ASSERT_NE(star(eye), nullptr) << eye;
        // Look 1 is also the starting look, so this pick changes no frame and the star must stay
        // where it rested.
        EXPECT_FALSE(star(eye)->isPlaying()) << eye;
        EXPECT_EQ(star(eye)->currentFrame(), rest) << eye;
    }
    pick(lenses, "eyelense4");
    for (const char* eye : {"eyelenseMc1", "eyelenseMc2"}) {
        ASSERT_NE(star(eye), nullptr) << eye;
        // Going from look 1 to look 4 is a real change, and both eyes must start their star at
        // frame 2 straight away.
        EXPECT_EQ(star(eye)->currentFrame(), 2) << eye;
        EXPECT_TRUE(star(eye)->isPlaying()) << eye;
    }
}

TEST_F(MakeupStationTest, EveryChoiceShowsItsPictureInsideItsCard) {
    for (const Kind& k : kKinds) {
        // A page's cards can be measured only while that page is showing, so the tab is tapped
        // before the inner loop.
        showPage(k);
        for (int c = 1; c <= model::makeup::kChoices; ++c) {
            std::string path = std::string(model::makeup::kPanel) + "." + model::makeup::choiceName(k, c);
            engine::Rect b = clip(path).stageBounds();
            EXPECT_LE(b.w, 100) << path;
            EXPECT_LE(b.h, 90) << path;
        }
    }
}

// The panel's cards and Clear buttons look the same under the pointer as away from it; the
// tabs and the two way-on buttons are push buttons with their own hover looks.
TEST_F(MakeupStationTest, OnlyTheTabsAndTheWayOnButtonsLightUpUnderThePointer) {
    const engine::Point away{400, 590};
    // Whether the picture of the control at `path` changes when the pointer comes onto it.
    auto lightsUp = [&](const std::string& path) {
        // Both pictures are taken with no tick between them, so an animation elsewhere cannot pass
        // for a hover look.
        move(away);
        Picture before = picture();
        move(pointOf(path));
        Picture under = picture();
        // Only the control's own box is compared, at every second pixel each way, which is about a
        // quarter of its pixels. The first difference settles the answer.
        engine::Rect b = clip(path).stageBounds();
        for (double y = b.y; y < b.y + b.h; y += 2)
            for (double x = b.x; x < b.x + b.w; x += 2)
                if (pixelAt(before, {x, y}) != pixelAt(under, {x, y})) return true;
        return false;
    };
    for (const Kind& k : kKinds) {
        showPage(k);
        // Lets anything started by the tap on the tab finish before the pictures are compared.
        ticks(kSettle);
        std::vector<std::string> controls{model::makeup::clearName(k)};
        for (int c = 1; c <= model::makeup::kChoices; ++c) controls.push_back(model::makeup::choiceName(k, c));
        for (const std::string& c : controls) EXPECT_FALSE(lightsUp(std::string(model::makeup::kPanel) + "." + c)) << c;
        // The tab is tested while its own page is open, so it must light up even when it is the
        // chosen one.
        EXPECT_TRUE(lightsUp(std::string(k.tab))) << k.tab;
    }
    for (const char* button : {model::makeup::kNext, model::makeup::kBack}) EXPECT_TRUE(lightsUp(button)) << button;
}

TEST_F(MakeupStationTest, TabsShowTheirPageWithTheButtonSoundAndChoicesTheRollSound) {
    EXPECT_EQ(panel().currentFrame(), 1);  // the eye lenses, as authored
    for (const Kind& k : kKinds) {
        showPage(k);
        EXPECT_EQ(panel().currentFrame(), k.page) << k.tab;
        // effects() is read after each tap, so each list holds the sound of that tap alone, and a
        // sound played twice would fail the comparison.
        EXPECT_EQ(effects(), std::vector<std::string>{"btn"}) << k.tab;
        tap(std::string(model::makeup::kPanel) + "." + model::makeup::choiceName(k, 2));
        EXPECT_EQ(effects(), std::vector<std::string>{"btns"}) << k.tab;
        tap(std::string(model::makeup::kPanel) + "." + model::makeup::clearName(k));
        // Clear shares the choices' sound although it starts no effect.
        EXPECT_EQ(effects(), std::vector<std::string>{"btns"}) << k.tab;
    }
}

TEST_F(MakeupStationTest, ThePanelSlidesInOncePerEntryAndTheTabsNeverMoveIt) {
    tap("nextBut1");
    ticks(kSettle);
    tap("backBut");
    ASSERT_EQ(game.scene(), "level4");
    // Read before any tick: the panel stands at its final place at first and jumps back to slide
    // in only once the new scene has begun to run.
    EXPECT_DOUBLE_EQ(panel().y(), model::makeup::kPanelY);  // laid out until the carrier's frame 2
    ticks(1);
    ticks(1);
    double early = panel().y();
    // The panel comes down from above, so part of the way in its y lies between the smaller
    // kSlideFromY and kPanelY.
    EXPECT_LT(early, model::makeup::kPanelY);
    EXPECT_GT(early, model::makeup::kSlideFromY);
    ticks(kSettle);
    EXPECT_DOUBLE_EQ(panel().y(), model::makeup::kPanelY);

    for (const Kind& k : kKinds) {
        showPage(k);
        // The entry's slide was visible after two ticks, so the same wait would show one started
        // by a tab.
        ticks(2);
        EXPECT_DOUBLE_EQ(panel().y(), model::makeup::kPanelY) << k.tab;
    }
}

TEST_F(MakeupStationTest, NextAndBackLeaveWithTheClickHandlerRemovedAndComeBackWithItOnce) {
    const std::pair<const char*, const char*> exits[] = {{"nextBut1", "level5"}, {"backBut", "level3"}};
    for (auto [button, scene] : exits) {
        tap(button);
        EXPECT_EQ(game.scene(), scene) << button;
        // Checked with no tick after the tap, so the handler must be removed while leaving. Left
        // in place, it would join the one added on return and each click would count twice.
        EXPECT_EQ(handlerCount(EventKind::Click, "mouseclick3"), 0) << button;
        EXPECT_EQ(effects(), std::vector<std::string>{"btn"}) << button;
        // Each exit needs its own way back. The dress-up helper waits by itself, while the colour
        // helper expects the caller to have waited.
        if (game.scene() == "level5") {
            enterFromDressUp();
        } else {
            ticks(kSettle);
            enterFromColour();
        }
        EXPECT_EQ(handlerCount(EventKind::Click, "mouseclick3"), 1) << button;
    }
}

TEST_F(MakeupStationTest, ClicksOnAnythingElseChangeNothing) {
    auto before = layerFrames();
    int page = panel().currentFrame();
    // The first point is the middle of the face, as worked out in the entry test. The second lies
    // in the half that the panel takes, and the third is close to the left edge of the stage.
    for (engine::Point p : {engine::Point{630, 300}, engine::Point{272, 125}, engine::Point{5, 595}}) tap(p);
    EXPECT_EQ(layerFrames(), before);
    EXPECT_EQ(panel().currentFrame(), page);
    EXPECT_EQ(game.scene(), "level4");
    EXPECT_TRUE(effects().empty());
}

}  // namespace
