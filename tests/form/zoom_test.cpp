// The desktop's zoom: its steps, its ends and the keys and wheel that move it.

#include "zoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ui::ZoomRequest;

// Drives a Zoom through its requests and reads back the percentage and the dpi for layout. apply
// moves the state and returns whether it changed, and the loops here rely on that to end. The
// mapping of keys and wheel turns to requests is checked without a Zoom object.
TEST(Zoom, StepsFromOneHundredToThreeHundredPercentAndStopsAtEitherEnd)
{
    ui::Zoom zoom;
    EXPECT_EQ(zoom.percent(), 100);
    EXPECT_FALSE(zoom.apply(ZoomRequest::Out));
    std::vector<int> seen{zoom.percent()};
    // Ends because apply returns false at 300; the last step up is 50 wide, the ones before it 25.
    while (zoom.apply(ZoomRequest::In))
        seen.push_back(zoom.percent());
    EXPECT_EQ(seen, (std::vector<int>{100, 125, 150, 175, 200, 225, 250, 300}));
    EXPECT_FALSE(zoom.apply(ZoomRequest::In));
    EXPECT_TRUE(zoom.apply(ZoomRequest::Out));
    EXPECT_EQ(zoom.percent(), 250);
    EXPECT_TRUE(zoom.apply(ZoomRequest::Reset));
    EXPECT_EQ(zoom.percent(), 100);
    EXPECT_FALSE(zoom.apply(ZoomRequest::Reset));
}

TEST(Zoom, LaysTheWindowOutAsAtAHigherDpi)
{
    ui::Zoom zoom;
    EXPECT_EQ(zoom.scaledDpi(96), 96);
    ASSERT_TRUE(zoom.apply(ZoomRequest::In));
    EXPECT_EQ(zoom.scaledDpi(96), 120);
    // The zoom multiplies the dpi it is given: at 125 percent, 144 * 1.25 = 180.
    EXPECT_EQ(zoom.scaledDpi(144), 180);
    while (zoom.apply(ZoomRequest::In)) {}
    EXPECT_EQ(zoom.scaledDpi(96), 288);
    EXPECT_EQ(zoom.scaledDpi(192), 576);
}

TEST(Zoom, CtrlWithPlusMinusZeroAndTheWheel)
{
    const struct {
        char key;
        bool answered;
        ZoomRequest request;
    } cases[] = {{'+', true, ZoomRequest::In},
                 {'=', true, ZoomRequest::In},
                 {'-', true, ZoomRequest::Out},
                 {'0', true, ZoomRequest::Reset},
                 {'1', false, {}},
                 {'a', false, {}}};
    for (const auto& c : cases) {
        ZoomRequest request = ZoomRequest::Reset;
        EXPECT_EQ(ui::ZoomRequestForKey(c.key, request), c.answered) << c.key;
        // The rows of refused keys hold {} only as a filler, so their request is not compared.
        if (c.answered) {
            EXPECT_EQ(request, c.request) << c.key;
        }
    }
    EXPECT_EQ(ui::ZoomRequestForWheel(120), ZoomRequest::In);
    EXPECT_EQ(ui::ZoomRequestForWheel(-120), ZoomRequest::Out);
}

}  // namespace
