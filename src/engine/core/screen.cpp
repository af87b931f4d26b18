/*
 * Fits a virtual screen of varying size into the window and keeps the scale and viewport that
 * result, along with the margins and frame rate set from outside. The size itself is stored in the
 * world's root object.
 */
#include "engine/core/screen.h"

#include "engine/core/world.h"

namespace engine {
namespace {

constexpr Vec2 kLargest{1440, 2520};

struct Display {
  float scale = 1;
  Rect viewport;
  Insets unsafe;
  int frameRate = 60;
};

Display& TheDisplay() { return World::Current().State<Display>(); }

}  // namespace

Vec2 Screen::Size() { return World::Current().Root().size; }
float Screen::Scale() { return TheDisplay().scale; }
Rect Screen::Viewport() { return TheDisplay().viewport; }
int Screen::TargetFrameRate() { return TheDisplay().frameRate; }
void Screen::SetTargetFrameRate(int framesPerSecond) { TheDisplay().frameRate = framesPerSecond; }
void Screen::SetUnsafeMargins(Insets margins) { TheDisplay().unsafe = margins; }

Rect Screen::SafeArea() {
  const Insets& unsafe = TheDisplay().unsafe;
  return {{unsafe.left, unsafe.bottom}, Size() - Vec2(unsafe.right, unsafe.top)};
}

void Screen::Resize(Vec2 window) {
  // A window without area would give a scale of zero, which is divided by below.
  if (window.x < 1 || window.y < 1) return;
  // The smaller ratio keeps the whole reference visible, and the other axis gains virtual pixels
  // up to `kLargest`. At scale 0.5 a window 1000 wide would need 2000, is held to 1440, shows 720
  // and leaves 140 on each side.
  const float scale = std::min(window.x / kReference.x, window.y / kReference.y);
  const Vec2 size{std::min(std::round(window.x / scale), kLargest.x),
                  std::min(std::round(window.y / scale), kLargest.y)};
  const Vec2 shown{std::round(size.x * scale), std::round(size.y * scale)};
  const Vec2 corner{std::floor((window.x - shown.x) / 2), std::floor((window.y - shown.y) / 2)};
  World::Current().Root().size = World::Current().Shelf().size = size;
  TheDisplay().scale = scale;
  TheDisplay().viewport = {corner, corner + shown};
}

}  // namespace engine
