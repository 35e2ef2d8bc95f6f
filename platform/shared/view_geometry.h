#pragma once
// Where the 320 by 200 picture sits in the window, and how window points map
// to mouse driver units. Drawing and mouse mapping both use these, so the
// pointer cannot drift from the picture. Pure arithmetic, no window library.
namespace briko {

struct Size {
  int width = 0;
  int height = 0;
};

struct ViewRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DriverPoint {
  int x = 0;  // 0 to 639: twice the pixel column
  int y = 0;  // 0 to 199
};

struct PointF {
  double x = 0;
  double y = 0;
};

// The picture in a drawable of the given size: the largest 4:3 rectangle
// that fits (a pixel is 1.2 times as tall as wide), centred, black bars on
// the two other sides. Empty when the drawable is.
ViewRect PictureRect(Size drawable);

// Integer factors by which to enlarge the 320 by 200 picture before the
// smooth scaling to the rectangle: at least the final size on each axis, so
// the smooth step only ever shrinks and pixel edges stay sharp.
Size PrescaleFactors(ViewRect picture);

// A point in window (logical) coordinates, given as the pixel the window
// system names, to drawable coordinates: its centre scaled by the
// drawable-to-window ratio (above 1 on a high-density display).
PointF WindowToDrawable(int windowX, int windowY, Size window, Size drawable);

// Whether a drawable point lies on the picture, not on the black bars. The
// system's cursor is hidden there: the game draws its own pointer.
bool OnPicture(ViewRect picture, PointF drawablePoint);

// A drawable point to driver units, clamped to the picture.
DriverPoint DriverPosition(ViewRect picture, PointF drawablePoint);

// The window point at the centre of screen pixel (x, y); the reverse of the
// two mappings above, for driving the window from outside.
PointF WindowPointOfPixel(int x, int y, Size window, Size drawable);

}  // namespace briko
