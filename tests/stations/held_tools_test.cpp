// Every held tool hangs beside the pointer: nothing of its picture lies under the pointer's point,
// and its hot spot keeps its box round the point for the overlap tests. The wash and style tools'
// hot spots let a tap through to what is under the finger; the colour brush's takes it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/stage.h"
#include "model/colour_scene.h"
#include "model/style_scene.h"
#include "support/game_fixture.h"

namespace {

struct HeldTool {
    const char* scene;
    const char* proxy;
    const char* hotSpot;
    std::vector<int> frames;  // the frames that show a held tool
    bool hotSpotTakesTaps;
};

const HeldTool kHeldTools[] = {
    {"level6", "dragClip", "hitMc", {2, 3, 4, 5, 6}, false},
    {"level2", model::style::kProxy, "hitmc", {2, 3, 4, 5, 6, 8}, false},
    {"level3", model::colour::kBrush, "hitmc", {1, 2, 3, 4, 5, 6, 7, 8, 9}, true},
};

class HeldToolsTest : public testing_support::GameFixture {};

TEST_F(HeldToolsTest, NothingOfAHeldToolLiesUnderThePointer) {
    // An empty spot of each scene's backdrop, and a ring of points round it a finger's width wide.
    const engine::Point where{400, 90};
    for (const HeldTool& t : kHeldTools) {
        testing_support::jumpTo(game, {"level1", t.scene});
        ticks(40);
        engine::Clip& proxy = clip(t.proxy);
        engine::Clip& hotSpot = clip(std::string(t.proxy) + "." + t.hotSpot);
        move(where);
        for (int frame : t.frames) {
            stage().attach(proxy);
            proxy.gotoAndStop(frame);
            // Play a working animation (the snip) through every one of its frames.
            for (int tick = 0; tick < 14 && proxy.currentFrame() == frame; ++tick) {
                move(where);
                engine::Clip* target = stage().targetAt(where);
                EXPECT_EQ(target == &hotSpot, t.hotSpotTakesTaps) << t.scene << " frame " << frame;
                EXPECT_NE(target, &proxy) << t.scene << " frame " << frame;
                hotSpot.setVisible(false);  // the picture alone
                for (double r : {0.0, 2.0}) {
                    for (int a = 0; a < 8; ++a) {
                        engine::Point p{where.x + r * std::cos(a * M_PI / 4), where.y + r * std::sin(a * M_PI / 4)};
                        EXPECT_FALSE(proxy.hitTestPoint(p)) << t.scene << " " << t.proxy << " frame " << frame
                                                            << " tick " << tick << " at " << p.x << "," << p.y;
                        if (r == 0) break;
                    }
                }
                hotSpot.setVisible(true);
                EXPECT_TRUE(hotSpot.stageBounds().contains(where)) << t.scene << " frame " << frame;
                ticks(1);
            }
        }
    }
}

}  // namespace
