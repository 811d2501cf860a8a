#include <gtest/gtest.h>

#include "platform/sdl/stage_mapping.h"

namespace {

using platform::StageMapping;

// A window size, followed by the mapping expected for it.
struct WindowCase {
    int width, height;
    double scale;
    int frameWidth, frameHeight, offsetX, offsetY;
};

TEST(StageMapping, FitsTheStageWithItsAspectAndCentresIt) {
    // The scale is the smaller of width / 800 and height / 600. For 1920 by 1080 that is min(2.4,
    // 1.8) = 1.8, so the frame is 1440 by 1080 and (1920 - 1440) / 2 = 240 is left at each side.
    // Frame sizes round to the nearest pixel and offsets round down: 333 by 999 gives a height of
    // 249.75, so 250, and an offset of 374.5, so 374.
    const WindowCase cases[] = {
        {800, 600, 1.0, 800, 600, 0, 0},
        {1600, 1200, 2.0, 1600, 1200, 0, 0},
        {1000, 600, 1.0, 800, 600, 100, 0},  // bars left and right
        {800, 1000, 1.0, 800, 600, 0, 200},  // bars above and below
        {1920, 1080, 1.8, 1440, 1080, 240, 0},
        {401, 301, 0.50125, 401, 301, 0, 0},
        {1001, 601, 601.0 / 600, 801, 601, 100, 0},
        {333, 999, 333.0 / 800, 333, 250, 0, 374},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        StageMapping m = StageMapping::forWindow(c.width, c.height);
        EXPECT_DOUBLE_EQ(m.scale, c.scale);
        EXPECT_EQ(m.frameWidth, c.frameWidth);
        EXPECT_EQ(m.frameHeight, c.frameHeight);
        EXPECT_EQ(m.offsetX, c.offsetX);
        EXPECT_EQ(m.offsetY, c.offsetY);
    }
}

TEST(StageMapping, TinyAndEmptyWindowsKeepASmallPositiveScale) {
    // Plain division would give a 1 by 1 window a scale of 1/800, and the others zero or less; the
    // lower limit has to catch them all.
    for (auto [w, h] : {std::pair{1, 1}, {0, 0}, {-5, 300}, {800, 0}}) {
        StageMapping m = StageMapping::forWindow(w, h);
        EXPECT_GE(m.scale, StageMapping::kMinScale);
        EXPECT_GE(m.frameWidth, 1);
        EXPECT_GE(m.frameHeight, 1);
        m.toStage(0, 0);  // must not divide by zero
    }
}

// The stage point sx, sy is read just for points marked inside; the zeros in the other rows are
// fillers.
struct PointCase {
    double px, py;
    bool inside;
    double sx, sy;
};

TEST(StageMapping, WindowPointsMapToTheStageAndTheBarsAreIgnored) {
    StageMapping wide = StageMapping::forWindow(1000, 600);   // bars 100 px wide at both sides
    StageMapping tall = StageMapping::forWindow(1600, 1500);  // scale 2, bars 150 px above and below
    // The left and top edges belong to the stage, the right and bottom ones do not: 100 maps to 0
    // and 899 to 799, but 900 is outside. 99.9 must not be rounded into the stage.
    const PointCase wideCases[] = {
        {100, 0, true, 0, 0},    {500, 300, true, 400, 300}, {899, 599, true, 799, 599}, {99.9, 300, false, 0, 0},
        {900, 300, false, 0, 0}, {500, 600, false, 0, 0},    {-1, -1, false, 0, 0},
    };
    for (const PointCase& c : wideCases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        auto p = wide.toStage(c.px, c.py);
        ASSERT_EQ(p.has_value(), c.inside);
        if (p) {
            EXPECT_DOUBLE_EQ(p->x, c.sx);
            EXPECT_DOUBLE_EQ(p->y, c.sy);
        }
    }
    // The offset comes off before the division by the scale: (1349 - 150) / 2 = 599.5.
    const PointCase tallCases[] = {
        {0, 150, true, 0, 0},    {800, 750, true, 400, 300}, {1599, 1349, true, 799.5, 599.5},
        {800, 149, false, 0, 0}, {800, 1350, false, 0, 0},
    };
    for (const PointCase& c : tallCases) {
        SCOPED_TRACE(std::to_string(c.px) + "," + std::to_string(c.py));
        auto p = tall.toStage(c.px, c.py);
        ASSERT_EQ(p.has_value(), c.inside);
        if (p) {
            EXPECT_DOUBLE_EQ(p->x, c.sx);
            EXPECT_DOUBLE_EQ(p->y, c.sy);
        }
    }
    // Comparisons with NaN are false, so a test written as "below the start or past the end" would
    // let it through.
    EXPECT_FALSE(wide.toStage(std::nan(""), 10));
}

}  // namespace

// A pointer pressed on the stage is followed to its release wherever it goes: a finger lifted
// over the bars or a mouse let go outside the window still drops what it carried.
TEST(StagePointer, APointerPressedOnTheStageIsFollowedToItsReleaseAtTheStagesEdge) {
    StageMapping phone = StageMapping::forWindow(1334, 750);  // 667×375 at 2x: bars 167 px wide
    struct Case {
        const char* what;
        double px, py;  // where the pointer moves and is released
        double sx, sy;  // the stage point both arrive at
    };
    const Case cases[] = {
        {"the left bar", 20, 375, 0, 300},
        {"the right bar", 1300, 100, std::nextafter(800.0, 0.0), 100 * 0.8},
        {"above and left of the window", -300, -40, 0, 0},
        {"below the window", 700, 5000, (700 - 167) * 0.8, std::nextafter(600.0, 0.0)},
        {"on the stage", 667, 375, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::StagePointer pointer;
        ASSERT_TRUE(pointer.press(phone, 667, 375));
        auto moved = pointer.move(phone, c.px, c.py);
        ASSERT_TRUE(moved);
        EXPECT_NEAR(moved->x, c.sx, 1e-9);
        EXPECT_NEAR(moved->y, c.sy, 1e-9);
        auto released = pointer.release(phone, c.px, c.py);
        ASSERT_TRUE(released);
        EXPECT_NEAR(released->x, c.sx, 1e-9);
        EXPECT_NEAR(released->y, c.sy, 1e-9);
        // released: the pointer is the stage's no longer, and moves over the bars are dropped again
        EXPECT_FALSE(pointer.move(phone, 20, 375));
        EXPECT_FALSE(pointer.pressedOnStage());
    }
}

TEST(StagePointer, PressesOffTheStageAndMovesOfAPointerNotPressedThereStayIgnoredOverTheBars) {
    StageMapping phone = StageMapping::forWindow(1334, 750);
    platform::StagePointer pointer;
    EXPECT_FALSE(pointer.move(phone, 20, 375));  // hovering over a bar
    EXPECT_FALSE(pointer.press(phone, 20, 375));
    EXPECT_FALSE(pointer.pressedOnStage());
    EXPECT_FALSE(pointer.move(phone, 10, 375));
    EXPECT_FALSE(pointer.release(phone, 10, 375));
    // such a pointer still counts where it is over the stage
    auto over = pointer.move(phone, 667, 375);
    ASSERT_TRUE(over);
    EXPECT_DOUBLE_EQ(over->x, 400);
    EXPECT_FALSE(pointer.move(phone, std::nan(""), 375));
}
