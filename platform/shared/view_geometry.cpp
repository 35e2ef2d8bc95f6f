/*
 * Places the picture in the drawable and converts points between window, drawable, driver units
 * and screen pixels. PictureRect comes first, and its rectangle is what the tests and conversions
 * measure against. Window points pass through WindowToDrawable before they can be compared with
 * it, because the two sizes may differ.
 */
#include "platform/shared/view_geometry.h"

#include <algorithm>
#include <cmath>

namespace briko {

namespace {
constexpr int PictureWidth = 320;
constexpr int PictureHeight = 200;
constexpr int DriverWidth = 640;
}  // namespace

ViewRect PictureRect(Size drawable) {
  if (drawable.width <= 0 || drawable.height <= 0) return {};
  // 64-bit products: a drawable a few thousand pixels wide must not overflow.
  long long width = drawable.width;
  long long height = drawable.height;
  // Cross-multiplied test for a drawable wider than 4:3. For 1920 by 1080, 5760 exceeds 4320, so
  // the width becomes 1440 and the left bar 240.
  if (width * 3 > height * 4)
    width = (height * 4 + 1) / 3;  // rounded to the nearest pixel
  else
    height = (width * 3 + 2) / 4;
  if (width == 0 || height == 0) return {};
  return {static_cast<int>((drawable.width - width) / 2),
          static_cast<int>((drawable.height - height) / 2), static_cast<int>(width),
          static_cast<int>(height)};
}

Size PrescaleFactors(ViewRect picture) {
  // Rounds up: a 1440 by 1080 picture gives 5 and 6, so 1600 by 1200. An empty picture still gives
  // 1 and 1.
  return {std::max(1, (picture.width + PictureWidth - 1) / PictureWidth),
          std::max(1, (picture.height + PictureHeight - 1) / PictureHeight)};
}

PointF WindowToDrawable(int windowX, int windowY, Size window, Size drawable) {
  // A window without a size keeps the scale at 1 instead of dividing by zero.
  double scaleX = window.width > 0 ? double(drawable.width) / window.width : 1.0;
  double scaleY = window.height > 0 ? double(drawable.height) / window.height : 1.0;
  return {(windowX + 0.5) * scaleX, (windowY + 0.5) * scaleY};
}

bool OnPicture(ViewRect picture, PointF point) {
  // The right and bottom edges are outside, so an empty picture contains no point.
  return point.x >= picture.x && point.x < picture.x + picture.width && point.y >= picture.y &&
         point.y < picture.y + picture.height;
}

DriverPoint DriverPosition(ViewRect picture, PointF point) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  auto scaled = [](double offset, int length, int units) {
    // With the picture 1440 wide at 240, the point 960.5 gives 720.5 * 640 / 1440, unit 320, which
    // is pixel column 160.
    double unit = std::floor(offset * units / length);
    return static_cast<int>(std::clamp(unit, 0.0, double(units - 1)));
  };
  return {scaled(point.x - picture.x, picture.width, DriverWidth),
          scaled(point.y - picture.y, picture.height, PictureHeight)};
}

PointF WindowPointOfPixel(int x, int y, Size window, Size drawable) {
  ViewRect picture = PictureRect(drawable);
  double drawableX = picture.x + (x + 0.5) * picture.width / PictureWidth;
  double drawableY = picture.y + (y + 0.5) * picture.height / PictureHeight;
  double scaleX = drawable.width > 0 ? double(window.width) / drawable.width : 1.0;
  double scaleY = drawable.height > 0 ? double(window.height) / drawable.height : 1.0;
  return {drawableX * scaleX, drawableY * scaleY};
}

}  // namespace briko
