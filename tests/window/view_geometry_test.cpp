#include "platform/shared/view_geometry.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace briko {
namespace {

struct RectCase {
  Size drawable;
  ViewRect expected;
};

TEST(PictureRect, FitsTheLargestCentredFourByThreeRectangle) {
  const RectCase cases[] = {
      {{960, 720}, {0, 0, 960, 720}},        // the default window: no bars
      {{1920, 1440}, {0, 0, 1920, 1440}},    // the same window at double density
      {{1920, 1080}, {240, 0, 1440, 1080}},  // wide: bars left and right
      {{3840, 2160}, {480, 0, 2880, 2160}},
      {{800, 800}, {0, 100, 800, 600}},      // tall: bars above and below
      {{320, 200}, {26, 0, 267, 200}},       // the 4:3 shape, not 320 by 200
      {{641, 480}, {0, 0, 640, 480}},        // one spare column: on the right
      {{1000, 1}, {499, 0, 1, 1}},
      {{1, 1}, {0, 0, 1, 1}},
      {{1, 100}, {0, 49, 1, 1}},
      {{0, 720}, {0, 0, 0, 0}},               // minimised
      {{960, 0}, {0, 0, 0, 0}},
  };
  for (const RectCase& c : cases) {
    ViewRect r = PictureRect(c.drawable);
    SCOPED_TRACE(::testing::Message() << c.drawable.width << "x" << c.drawable.height);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.width, c.expected.width);
    EXPECT_EQ(r.height, c.expected.height);
  }
}

TEST(PictureRect, AlwaysInsideTheDrawableAndCloseToFourByThree) {
  for (int width = 1; width <= 700; width += 3)
    for (int height = 1; height <= 700; height += 7) {
      ViewRect r = PictureRect({width, height});
      ASSERT_GE(r.x, 0);
      ASSERT_GE(r.y, 0);
      ASSERT_LE(r.x + r.width, width);
      ASSERT_LE(r.y + r.height, height);
      // One side fills the drawable; the other is 4:3 of it to within rounding.
      ASSERT_TRUE(r.width == width || r.height == height);
      ASSERT_LE(std::abs(r.width * 3 - r.height * 4), 3) << width << "x" << height;
    }
}

TEST(PrescaleFactors, CoverTheRectangleWithTheSmallestWholeFactors) {
  const struct {
    ViewRect picture;
    Size factors;
  } cases[] = {
      {{0, 0, 960, 720}, {3, 4}},    // 960 by 800, shrunk to 960 by 720
      {{0, 0, 1920, 1440}, {6, 8}},
      {{240, 0, 1440, 1080}, {5, 6}},
      {{0, 0, 320, 240}, {1, 2}},
      {{0, 0, 640, 400}, {2, 2}},
      {{0, 0, 100, 75}, {1, 1}},     // smaller than the picture
      {{0, 0, 0, 0}, {1, 1}},
  };
  for (const auto& c : cases) {
    Size f = PrescaleFactors(c.picture);
    EXPECT_EQ(f.width, c.factors.width) << c.picture.width;
    EXPECT_EQ(f.height, c.factors.height) << c.picture.height;
  }
}

struct PointCase {
  Size window;
  Size drawable;
  int windowX, windowY;
  DriverPoint expected;
};

TEST(DriverPosition, MapsWindowPointsThroughThePicture) {
  const PointCase cases[] = {
      // 960 by 720: 1.5 window pixels a driver unit across, 3.6 a row down.
      {{960, 720}, {960, 720}, 0, 0, {0, 0}},
      {{960, 720}, {960, 720}, 959, 719, {639, 199}},
      {{960, 720}, {960, 720}, 480, 360, {320, 100}},
      {{960, 720}, {960, 720}, 2, 3, {1, 0}},
      {{960, 720}, {960, 720}, 3, 4, {2, 1}},
      // Double density: window 960 by 720, drawable 1920 by 1440.
      {{960, 720}, {1920, 1440}, 959, 719, {639, 199}},
      {{960, 720}, {1920, 1440}, 480, 360, {320, 100}},
      {{960, 720}, {1920, 1440}, 3, 4, {2, 1}},
      // Bars left and right (picture x 240 to 1679): points on a bar clamp.
      {{1920, 1080}, {1920, 1080}, 100, 540, {0, 100}},
      {{1920, 1080}, {1920, 1080}, 240, 0, {0, 0}},
      {{1920, 1080}, {1920, 1080}, 1679, 1079, {639, 199}},
      {{1920, 1080}, {1920, 1080}, 1800, 540, {639, 100}},
      {{1920, 1080}, {1920, 1080}, 960, 540, {320, 100}},
      // Bars above and below (picture y 100 to 699).
      {{800, 800}, {800, 800}, 400, 50, {320, 0}},
      {{800, 800}, {800, 800}, 400, 750, {320, 199}},
      {{800, 800}, {800, 800}, 0, 103, {0, 1}},
      // High density with bars: window 1000 by 600, drawable 2000 by 1200.
      {{1000, 600}, {2000, 1200}, 100, 300, {0, 100}},
      {{1000, 600}, {2000, 1200}, 500, 300, {320, 100}},
      // Points outside the window (a drag past its edge) clamp as well.
      {{960, 720}, {960, 720}, -50, 2000, {0, 199}},
      {{960, 720}, {960, 720}, 5000, -3, {639, 0}},
  };
  for (const PointCase& c : cases) {
    DriverPoint p = DriverPosition(PictureRect(c.drawable),
                                   WindowToDrawable(c.windowX, c.windowY, c.window, c.drawable));
    SCOPED_TRACE(::testing::Message() << c.window.width << "x" << c.window.height << " drawable "
                                      << c.drawable.width << "x" << c.drawable.height << " at "
                                      << c.windowX << "," << c.windowY);
    EXPECT_EQ(p.x, c.expected.x);
    EXPECT_EQ(p.y, c.expected.y);
  }
}

TEST(OnPicture, TrueOnThePictureAndFalseOnTheBarsAndOutside) {
  const struct {
    Size window, drawable;
    int windowX, windowY;
    bool on;
  } cases[] = {
      {{960, 720}, {960, 720}, 0, 0, true},  // no bars: the whole window
      {{960, 720}, {960, 720}, 959, 719, true},
      {{960, 720}, {960, 720}, 960, 300, false},
      {{960, 720}, {960, 720}, -1, 300, false},
      // Bars left and right: the picture is x 240 to 1679.
      {{1920, 1080}, {1920, 1080}, 239, 540, false},
      {{1920, 1080}, {1920, 1080}, 240, 540, true},
      {{1920, 1080}, {1920, 1080}, 1679, 540, true},
      {{1920, 1080}, {1920, 1080}, 1680, 540, false},
      // Bars above and below: the picture is y 100 to 699.
      {{800, 800}, {800, 800}, 400, 99, false},
      {{800, 800}, {800, 800}, 400, 100, true},
      {{800, 800}, {800, 800}, 400, 699, true},
      {{800, 800}, {800, 800}, 400, 700, false},
      // Double density with bars: window x 120 is drawable x 240.
      {{960, 540}, {1920, 1080}, 119, 270, false},
      {{960, 540}, {1920, 1080}, 120, 270, true},
      {{960, 540}, {1920, 1080}, 840, 270, false},
      {{0, 0}, {0, 0}, 0, 0, false},  // minimised
  };
  for (const auto& c : cases) {
    bool on = OnPicture(PictureRect(c.drawable), WindowToDrawable(c.windowX, c.windowY, c.window, c.drawable));
    EXPECT_EQ(on, c.on) << c.window.width << "x" << c.window.height << " drawable " << c.drawable.width << "x"
                        << c.drawable.height << " at " << c.windowX << "," << c.windowY;
  }
}

TEST(DriverPosition, EmptyPictureGivesTheOrigin) {
  DriverPoint p = DriverPosition(PictureRect({0, 0}), {10, 10});
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
}

TEST(WindowPointOfPixel, LandsOnThatPixelForEveryPixelAndSize) {
  const struct {
    Size window, drawable;
  } sizes[] = {{{960, 720}, {960, 720}},   {{960, 720}, {1920, 1440}}, {{1920, 1080}, {1920, 1080}},
               {{800, 800}, {800, 800}},   {{1000, 600}, {2000, 1200}}, {{320, 240}, {320, 240}},
               {{1280, 1024}, {1280, 1024}}};
  for (const auto& s : sizes) {
    ViewRect picture = PictureRect(s.drawable);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        PointF w = WindowPointOfPixel(x, y, s.window, s.drawable);
        DriverPoint p = DriverPosition(
            picture, WindowToDrawable(int(w.x), int(w.y), s.window, s.drawable));
        ASSERT_EQ(p.x / 2, x) << s.window.width << "x" << s.window.height << " pixel " << x << "," << y;
        ASSERT_EQ(p.y, y) << s.window.width << "x" << s.window.height << " pixel " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace briko
