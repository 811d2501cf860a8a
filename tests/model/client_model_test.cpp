// The salon tree and the client as a new game builds them on entering the steam station: every
// clip is there, the client starts in the cape with nothing on and no make-up, the layers keep
// still, the eyes sparkle on a new lens look, and the stage and vanity backdrops hide the salon
// furniture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/client_layout.h"
#include "model/salon_layout.h"
#include "support/game_fixture.h"

namespace {

constexpr int kSettle = 40;  // ticks for an entry's iris to end

// Takes each test through the install page into the first level, so the tests see a freshly
// entered station. The iris of that entry may still be running, so tests that read settled state
// tick `kSettle` times first.
class NewClient : public testing_support::GameFixture {
protected:
    void SetUp() override {
        game.gotoScene("instPage");
        game.gotoScene("level1");
    }
    engine::Clip& model() { return clip("bgMc.modelMc"); }
    // Layers marked `onFace` are children of `faceMc`, the others of the model itself, so the path
    // gets one more step for them.
    engine::Clip& layer(const model::client::ChoiceLayer& l) {
        return clip(std::string("bgMc.modelMc.") + (l.onFace ? "faceMc." : "") + std::string(l.instance));
    }
};

TEST_F(NewClient, EveryClipOfTheSalonTreeAndTheClientExists) {
    std::vector<std::string> paths{"bgMc.bgMc1",   "bgMc.chairMc",      "bgMc.steamMc",
                                   "bgMc.towelMc", "bgMc.handthingsMc", "bgMc.modelMc"};
    for (int i = 1; i <= 4; ++i) paths.push_back("bgMc.toolMc" + std::to_string(i));
    for (const char* c : {"hairMc",
                          "hairMC_mc",
                          "backhair_mc",
                          "headMc",
                          "faceMc",
                          "faceMc.eyebrowMc",
                          "faceMc.eyelenseMc1",
                          "faceMc.eyelenseMc2",
                          "faceMc.eyeshadowMc",
                          "faceMc.blushesMc",
                          "faceMc.lipsMc",
                          "eyebrowAnim",
                          "eyeshadowAnim",
                          "blushesAnim",
                          "lipsAnim",
                          "dressMc",
                          "capMc",
                          "shoeMc",
                          "glovesMc",
                          "handMc",
                          "clothMc",
                          "hitMc"})
        paths.push_back(std::string("bgMc.modelMc.") + c);
    for (int i = 1; i <= 10; ++i) paths.push_back("bgMc.modelMc.h" + std::to_string(i));
    // A plain expectation lets the loop go on, so one run names every missing clip.
    for (const std::string& p : paths) EXPECT_TRUE(has(p)) << p;
}

TEST_F(NewClient, StartsInTheCapeWithNothingOnAndNoMakeUp) {
    ticks(kSettle);
    for (const auto& l : model::client::kChoiceLayers) {
        SCOPED_TRACE(std::string(l.instance));
        engine::Clip& c = layer(l);
        // A layer with a "none" frame must rest on it. One without such a frame always shows
        // something, so its first frame is the starting look.
        EXPECT_EQ(c.currentFrame(), l.hasNone ? model::client::kNone : 1);
        EXPECT_FALSE(c.isPlaying());
    }
    for (const char* lens : {"bgMc.modelMc.faceMc.eyelenseMc1", "bgMc.modelMc.faceMc.eyelenseMc2"}) {
        EXPECT_EQ(clip(lens).currentFrame(), 1) << lens;
        EXPECT_FALSE(clip(lens).isPlaying()) << lens;
    }
    EXPECT_EQ(clip("bgMc.handthingsMc").currentFrame(), model::client::kNone);
    EXPECT_EQ(clip("bgMc.modelMc.faceMc").currentFrame(), 1);
    EXPECT_EQ(clip("bgMc.bgMc1").currentFrame(), 1);
    EXPECT_FALSE(clip("bgMc.bgMc1").isPlaying());
    EXPECT_TRUE(clip("bgMc.modelMc.clothMc").visible());
    EXPECT_FALSE(clip("bgMc.modelMc.handMc").visible());
    EXPECT_FALSE(clip("bgMc.modelMc.hitMc").visible());
}

TEST_F(NewClient, TheHiddenDropZoneStillCoversTheWholeChild) {
    // Hiding a clip takes it away from the pointer but leaves its bounds, so a drop can still be
    // tested against this zone.
    engine::Rect zone = clip("bgMc.modelMc.hitMc").stageBounds();
    ASSERT_FALSE(zone.empty());
    // Both points are in the model's own coordinates, 477 units apart, and are converted to the
    // stage because the zone's bounds are stage bounds.
    engine::Point face = model().localToStage({0, -187});
    engine::Point feet = model().localToStage({0, 290});
    EXPECT_TRUE(zone.contains(face));
    EXPECT_TRUE(zone.contains(feet));
}

TEST_F(NewClient, ANewLensLookSparklesOnceAndTheSameLookDoesNot) {
    engine::Clip& lens = clip("bgMc.modelMc.faceMc.eyelenseMc1");
    lens.gotoAndStop(3);
    engine::Clip* star = lens.child("eyestar_mc");
    ASSERT_NE(star, nullptr);
    // The sparkle starts within the `gotoAndStop` call: no tick has passed, yet the star is
    // already on frame 2 and playing.
    EXPECT_EQ(star->currentFrame(), 2);
    EXPECT_TRUE(star->isPlaying());
    // From frame 2 the star needs two ticks fewer than its frame count to reach the end. The spare
    // ticks prove that it stops there and does not loop.
    ticks(model::client::kEyeStarFrames + 5);
    EXPECT_EQ(star->currentFrame(), model::client::kEyeStarFrames);
    EXPECT_FALSE(star->isPlaying());

    lens.gotoAndStop(3);  // the look it already shows: no new sparkle
    // The same pointer means the star was not built anew. A fresh one would start its sparkle
    // again.
    EXPECT_EQ(lens.child("eyestar_mc"), star);
    EXPECT_FALSE(star->isPlaying());
}

TEST_F(NewClient, StageAndVanityBackdropsHideTheSalonFurniture) {
    testing_support::jumpTo(game, {"level6"});  // where the wash tools stand in view
    ticks(kSettle);
    engine::Clip& backdrop = clip("bgMc.bgMc1");
    engine::Clip& cover = clip(std::string("bgMc.") + model::salon::kCoverInstance);
    const engine::Point tool = model::salon::kWashTools[0];
    // Checked before the backdrop changes, so that the later misses are due to the cover and not
    // to a tool that was never under this point.
    EXPECT_EQ(stage().targetAt(tool), &clip("bgMc.toolMc1"));
    for (int f : {2, 3}) {
        backdrop.gotoAndStop(f);
        EXPECT_EQ(cover.currentFrame(), f);
        // `targetAt` gives the topmost clip under the point, so this shows that the cover is drawn
        // over the tool and also keeps clicks from it.
        EXPECT_EQ(stage().targetAt(tool), &cover) << "backdrop " << f;
    }
    backdrop.gotoAndStop(1);
    EXPECT_EQ(cover.currentFrame(), 1);
    // On frame 1 the cover must take no pointer events, or the wash tools could not be picked up
    // again.
    EXPECT_EQ(stage().targetAt(tool), &clip("bgMc.toolMc1"));
}

}  // namespace
