// Where a held tool goes back is drawn as its place (a cup, a jar, a tray): in view, large enough
// for a finger, exactly over the zone the put-back rule tests, and a tap on it puts the tool back.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "engine/geometry.h"
#include "model/colour_scene.h"
#include "model/style_scene.h"
#include "support/game_fixture.h"

namespace {

using engine::Point;
using engine::Rect;

struct Home {
    const char* scene;
    const char* zone;
    Rect area;
    const char* takeTool;  // the tray button or pot that puts a tool in hand
    const char* heldClip;  // the proxy or brush, on frame 1 when nothing is held
};

const Home kHomes[] = {
    {"level2", "wronghit", model::style::kZoneAreas[0], "item2MC", model::style::kProxy},
    {"level2", "wronghit1", model::style::kZoneAreas[1], "item2MC", model::style::kProxy},
    {"level2", "wronghit2", model::style::kZoneAreas[2], "item2MC", model::style::kProxy},
    {"level2", "wronghit3", model::style::kZoneAreas[3], "item2MC", model::style::kProxy},
    // `wronghit` of the colour station stands out of view and never takes the brush back.
    {"level3", "wronghit1", model::colour::kZoneAreas[1], "coloropt1_mc", model::colour::kBrush},
    {"level3", "wronghit2", model::colour::kZoneAreas[2], "coloropt1_mc", model::colour::kBrush},
    {"level3", "wronghit3", model::colour::kZoneAreas[3], "coloropt1_mc", model::colour::kBrush},
};

// A finger's width on the stage.
constexpr double kFinger = 40;

class ToolHomesTest : public testing_support::GameFixture {
protected:
    void enter(const Home& h) {
        testing_support::jumpTo(game, {"level1", h.scene});
        ticks(2 * engine::kTicksPerSecond);
    }
    // Takes the tool and moves the hand to an empty spot of the backdrop, away from every zone.
    void takeTool(const Home& h) {
        tap(std::string(h.takeTool));
        ASSERT_NE(clip(h.heldClip).currentFrame(), 1) << h.scene << " " << h.takeTool;
        move({400, 90});
    }
    Point centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
};

TEST_F(ToolHomesTest, EachZoneIsDrawnAsAPlaceInViewOverItsOwnBox) {
    for (const Home& h : kHomes) {
        enter(h);
        takeTool(h);
        engine::Clip& zone = clip(h.zone);
        ASSERT_TRUE(zone.visible()) << h.scene << " " << h.zone << ": shown while a tool is held";
        // The put-back test sees the zone's box and nothing more.
        Rect b = zone.stageBounds();
        EXPECT_NEAR(b.x, h.area.x, 0.01) << h.scene << " " << h.zone;
        EXPECT_NEAR(b.y, h.area.y, 0.01) << h.scene << " " << h.zone;
        EXPECT_NEAR(b.w, h.area.w, 0.01) << h.scene << " " << h.zone;
        EXPECT_NEAR(b.h, h.area.h, 0.01) << h.scene << " " << h.zone;
        EXPECT_TRUE((Rect{0, 0, 800, 600}.contains({b.x, b.y}) && b.x + b.w <= 800 && b.y + b.h <= 600))
            << h.scene << " " << h.zone << " lies out of view";
        EXPECT_GE(std::min(b.w, b.h), kFinger) << h.scene << " " << h.zone;
        // Drawn in clear colours, not a faint box: a finger-sized patch of it stands out from
        // what lies behind it.
        Picture shown = picture();
        zone.setVisible(false);
        Picture hidden = picture();
        zone.setVisible(true);
        int clear = 0;
        for (double y = b.y; y < b.y + b.h; ++y)
            for (double x = b.x; x < b.x + b.w; ++x) {
                uint32_t a = pixelAt(shown, {x, y}), c = pixelAt(hidden, {x, y});
                int most = 0;
                for (int shift : {0, 8, 16})
                    most = std::max(most, std::abs(int((a >> shift) & 255) - int((c >> shift) & 255)));
                clear += most >= 48;
            }
        EXPECT_GE(clear, kFinger * kFinger) << h.scene << " " << h.zone;
    }
}

TEST_F(ToolHomesTest, ATapOnThePlacePutsTheToolBack) {
    for (const Home& h : kHomes) {
        enter(h);
        takeTool(h);
        tap(centre(h.area));
        EXPECT_EQ(clip(h.heldClip).currentFrame(), 1) << h.scene << " " << h.zone;
        EXPECT_FALSE(stage().isAttached(clip(h.heldClip))) << h.scene << " " << h.zone;
    }
}

}  // namespace
