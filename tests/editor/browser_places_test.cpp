/*
 * Checks the browser's screen geometry in both directions: from a slot number to its thumbnail
 * corner and click box, and from a clicked point to the button under it. The points sit on the
 * outermost pixels and just past them, where an off-by-one would show. A miss gives
 * BrowserButton::None or orientation 0.
 */
#include "editor/browser_places.h"

#include <gtest/gtest.h>

namespace briko {
namespace {

TEST(BrowserPlaces, ThumbnailsAndTheirClickBoxesDiffer) {
  struct Case {
    int slot;
    ScreenPoint corner;
    ClickArea box;
  };
  // The box starts one pixel right of the corner. In the first two rows it also starts one pixel
  // lower, but in the third both share y 130, so slots 25 and 30 guard that exception.
  const Case cases[] = {
      {1, {13, 73}, {14, 74, 42, 100}},
      {10, {283, 73}, {284, 74, 312, 100}},
      {11, {13, 101}, {14, 102, 42, 128}},
      {25, {133, 130}, {134, 130, 162, 156}},
      {30, {283, 130}, {284, 130, 312, 156}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ThumbnailCorner(c.slot).x, c.corner.x);
    EXPECT_EQ(ThumbnailCorner(c.slot).y, c.corner.y);
    const ClickArea box = SlotClickBox(c.slot);
    EXPECT_EQ(box.left, c.box.left);
    EXPECT_EQ(box.top, c.box.top);
    EXPECT_EQ(box.right, c.box.right);
    EXPECT_EQ(box.bottom, c.box.bottom);
  }
}

TEST(BrowserPlaces, ButtonsIncludeBothBounds) {
  struct Case {
    int x, y;
    BrowserButton button;
  };
  // Back answers from (44, 168) to (69, 186); x 43 and x 70 already miss.
  const Case cases[] = {
      {44, 168, BrowserButton::Back},          {69, 186, BrowserButton::Back},
      {43, 177, BrowserButton::None},          {70, 177, BrowserButton::None},
      {74, 177, BrowserButton::Forward},       {99, 177, BrowserButton::Forward},
      {104, 177, BrowserButton::Cut},          {129, 177, BrowserButton::Cut},
      {134, 177, BrowserButton::New},          {159, 177, BrowserButton::New},
      {164, 177, BrowserButton::Edit},         {189, 177, BrowserButton::Edit},
      {194, 177, BrowserButton::InsertBefore}, {219, 177, BrowserButton::InsertBefore},
      {224, 177, BrowserButton::InsertAfter},  {249, 177, BrowserButton::InsertAfter},
      {254, 177, BrowserButton::Exit},         {279, 177, BrowserButton::Exit},
      {280, 177, BrowserButton::None},         {266, 167, BrowserButton::None},
      {266, 187, BrowserButton::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ButtonAt(c.x, c.y), c.button) << c.x << "," << c.y;
}

TEST(BrowserPlaces, OrientationButtonsInTwoRows) {
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // Columns are 30 pixels apart: k = 3 gives x 79 to 92, which is button 3 in the upper row and
    // 13 in the lower.
    const int left = 30 * k - 11;
    const int right = 30 * k + 2;
    EXPECT_EQ(OrientationButtonAt(left, 26), k);
    EXPECT_EQ(OrientationButtonAt(right, 40), k);
    EXPECT_EQ(OrientationButtonAt(left - 1, 33), 0);
    EXPECT_EQ(OrientationButtonAt(right + 1, 33), 0);
    EXPECT_EQ(OrientationButtonAt(left, 25), 0);
    EXPECT_EQ(OrientationButtonAt(left, 41), 0);
    // The lower row ends at 19, so its tenth column answers 0, not 20.
    EXPECT_EQ(OrientationButtonAt(left, 47), k == 10 ? 0 : 10 + k);
    EXPECT_EQ(OrientationButtonAt(right, 61), k == 10 ? 0 : 10 + k);
    EXPECT_EQ(OrientationButtonAt(left, 46), 0);
    EXPECT_EQ(OrientationButtonAt(left, 62), 0);
  }
}

}  // namespace
}  // namespace briko
