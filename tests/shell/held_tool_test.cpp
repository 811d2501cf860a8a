// The held tool of every station with a proxy lies above everything of its scene: over the
// sound toggles it is what the player sees. A style tool hangs beside the finger, so a tap there
// reaches the toggle, and so does a wash tool's; the other proxies (the colour brush's hot spot, a
// carried garment) take the press.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/stage.h"
#include "support/game_fixture.h"

namespace {

using engine::Point;

constexpr int kSettle = 40;  // ticks for an entry's iris to open the scene

struct HeldTool {
    const char* scene;
    const char* proxy;
    std::function<void()> take;  // on the scene, until the tool is held
    bool passesTapsThrough;      // a tool whose hot spot takes no taps; else the proxy takes them
};

class HeldToolTest : public testing_support::GameFixture {
protected:
    void arrive(std::initializer_list<const char*> scenes) {
        testing_support::jumpTo(game, scenes);
        ticks(kSettle);
    }
    // The clip is the proxy or one of its parts (its hot spot takes events too).
    static bool inside(const engine::Clip* c, const engine::Clip& proxy) {
        for (; c; c = c->parent())
            if (c == &proxy) return true;
        return false;
    }
    // Moves the held tool about p until its drawing changes the pixel at p.
    bool toolShowsAt(engine::Clip& proxy, Point p) {
        for (double r = 0; r <= 60; r += 5)
            for (Point d : {Point{0, 0}, Point{r, 0}, Point{-r, 0}, Point{0, r}, Point{0, -r}, Point{-r, r}}) {
                move({p.x + d.x, p.y + d.y});
                uint32_t withTool = pixelAt(p);
                proxy.setVisible(false);
                uint32_t withoutTool = pixelAt(p);
                proxy.setVisible(true);
                if (withTool != withoutTool) return true;
            }
        return false;
    }
    static std::string name(const engine::Clip* c) { return c ? c->name() : "nothing"; }
};

TEST_F(HeldToolTest, TheHeldToolCoversTheTogglesForTheEyeAndTheFinger) {
    const HeldTool tools[] = {
        {"level6", "dragClip", [this] { press("bgMc.toolMc1"); }, true},
        {"level2", "draggermc", [this] { tap("item1MC"); }, true},
        {"level3", "brush_mc", [this] { tap("coloropt2_mc"); }, false},
        {"level5", "dressClip",
         [this] {
             tap("dressBut");
             ticks(kSettle);
             press("pannelMc.dressBut1");
         },
         false},
    };
    for (const HeldTool& t : tools) {
        SCOPED_TRACE(t.scene);
        arrive({"startPage", "instPage", "level1", t.scene});
        t.take();
        engine::Clip& proxy = clip(t.proxy);
        ASSERT_TRUE(stage().isAttached(proxy));

        for (const char* toggle : {"snd_mc", "snd_mc1"}) {
            SCOPED_TRACE(toggle);
            // The toggle is opaque in its middle: only a tool drawn above it shows there.
            Point p = centreOf(toggle);
            EXPECT_TRUE(toolShowsAt(proxy, p));
            move(p);
            if (t.passesTapsThrough) {
                EXPECT_TRUE(inside(stage().targetAt(p), clip(toggle))) << name(stage().targetAt(p));
                continue;
            }
            // With the finger on the toggle's middle, a press reaches the proxy, not the sound
            // (the toggles answer the pointer down; the release would end the carrying).
            EXPECT_TRUE(inside(stage().targetAt(p), proxy)) << name(stage().targetAt(p));
            stage().pointerDown(p);
            EXPECT_EQ(clip("snd_mc").currentFrame(), 1);
            EXPECT_EQ(clip("snd_mc1").currentFrame(), 1);
        }
        stage().pointerUp(stage().pointer());
    }
}

}  // namespace
