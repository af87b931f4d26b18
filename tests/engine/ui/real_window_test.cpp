#include <SDL.h>
#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "engine/anim/tween.h"
#include "engine/core/screen.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/window.h"
#include "support/process.h"
#include "support/virtual_display.h"
#include "support/world_test.h"

// Last, for the display client's header defines short names that would clash with those above.
#include <SDL_syswm.h>
#undef None
#undef Bool
#undef Status
#undef True
#undef False

namespace engine {
namespace {

using namespace std::chrono_literals;

/// How the window reaches the display: through GLX, which a software driver serves by copying out what changed, or
/// through EGL.
struct Path {
  const char* name;
  bool isEgl;
  const char* shownBy;
};

/// A picture with something in every pixel, so that a stale or shifted one shows.
Bitmap Stripes(int width, int height) {
  Bitmap bitmap = Bitmap::Blank(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = bitmap.At(x, y);
      pixel[0] = static_cast<std::uint8_t>(x * 7);
      pixel[1] = static_cast<std::uint8_t>(y * 5);
      pixel[2] = static_cast<std::uint8_t>(40 + (x ^ y) * 3);
      pixel[3] = 255;
    }
  }
  return bitmap;
}

/// The window's buffer and a picture of the renderer's may round a blend apart by a shade; a stale or shifted part
/// is far off.
bool IsAlike(const std::uint8_t* a, const std::uint8_t* b) {
  constexpr int kShades = 2;
  return std::abs(a[0] - b[0]) <= kShades && std::abs(a[1] - b[1]) <= kShades && std::abs(a[2] - b[2]) <= kShades;
}

/// A virtual display, and what it shows of a window, read back from its server.
class Display : public VirtualDisplay {
 public:
  Display() : VirtualDisplay("800x900") { SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE); }
  ~Display() { SDL_ResetHints(); }

  /// From now on an error that the display's server answers is counted, where the client would end the program.
  static void CountErrors() {
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    using Handler = int (*)(::Display*, XErrorEvent*);
    const auto setHandler = reinterpret_cast<Handler (*)(Handler)>(dlsym(library, "XSetErrorHandler"));
    dlclose(library);
    setHandler([](::Display*, XErrorEvent* error) {
      ADD_FAILURE() << "the display's server refuses a request of code " << int(error->request_code) << "."
                    << int(error->minor_code) << " with error " << int(error->error_code);
      ++errors;
      return 0;
    });
  }
  static inline int errors = 0;

  /// The window's pixels on the display, as RGB.
  static Bitmap Read(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    // The window's library has loaded the display's client already.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    const auto sync = reinterpret_cast<int (*)(::Display*, int)>(dlsym(library, "XSync"));
    const auto getImage =
        reinterpret_cast<XImage* (*)(::Display*, Drawable, int, int, unsigned, unsigned, unsigned long, int)>(
            dlsym(library, "XGetImage"));
    dlclose(library);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    sync(info.info.x11.display, 0);
    XImage* image = getImage(info.info.x11.display, info.info.x11.window, 0, 0, width, height, ~0ul, ZPixmap);
    if (!image) return {};
    Bitmap shown = Bitmap::Blank(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long value = image->f.get_pixel(image, x, y);
        std::uint8_t* pixel = shown.At(x, y);
        pixel[0] = static_cast<std::uint8_t>((value & image->red_mask) >> std::countr_zero(image->red_mask));
        pixel[1] = static_cast<std::uint8_t>((value & image->green_mask) >> std::countr_zero(image->green_mask));
        pixel[2] = static_cast<std::uint8_t>((value & image->blue_mask) >> std::countr_zero(image->blue_mask));
      }
    }
    image->f.destroy_image(image);
    return shown;
  }
};

class RealWindowTest : public WorldTest, public testing::WithParamInterface<Path> {
 protected:
  RealWindowTest() {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, GetParam().isEgl ? "1" : "0");
    window.emplace(Window::Options{.title = "test", .size = {270, 480}});
    Display::CountErrors();
    Screen::Resize(window->Size());
    stage->Add<Image>(Sprite::Of(Texture::FromBitmap(Stripes(64, 64))));
    const Ref<Object> pulse = stage->AddChild("pulse");
    pulse->Place(anchor::kCenter, {-200, 500}, {200, 200});
    pulse->Add<Shape>(Color{0.9f, 0.4f, 0.2f, 0.8f}, Shape::kRound);
    tween::Scale(pulse, 1.4f, 0.5f).Loops(Tween::kForever, LoopKind::Yoyo);
    piece = stage->AddChild("piece");
    piece->Place(anchor::kCenter, {0, 0}, {220, 160});
    piece->Add<Shape>(Color{0.2f, 0.6f, 0.9f, 1}, 30);
  }

  SDL_Window* Native() const { return SDL_GL_GetCurrentWindow(); }

  /// Resizes the window from outside, as the player or a window manager does, and waits for the game to hear of it.
  bool ResizeTo(int width, int height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(Native(), &info);
    Process(
        {"xdotool", "windowsize", std::to_string(info.info.x11.window), std::to_string(width), std::to_string(height)})
        .Finish();
    for (const auto end = std::chrono::steady_clock::now() + 5s; window->Size() != Vec2(width, height);) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(5ms);
      window->PumpEvents();
    }
    return true;
  }

  /// Runs frames in which the piece moves, and checks that what the display shows of each one drawn is the same
  /// frame drawn whole. False at the first that differs.
  bool FramesMatch(int count) {
    for (int frame = 0; frame < count; ++frame) {
      piece->position += Vec2(11, -7);
      Frames();
      window->PumpEvents();
      if (!window->Show()) continue;
      const Bitmap shown = Display::Read(Native()), whole = window->Capture();
      if (Display::errors > 0) return false;
      if (shown.width != whole.width || shown.height != whole.height) {
        ADD_FAILURE() << "the display shows " << shown.width << "x" << shown.height << " of a frame of " << whole.width
                      << "x" << whole.height;
        return false;
      }
      for (int y = 0; y < whole.height; ++y) {
        for (int x = 0; x < whole.width; ++x) {
          if (!IsAlike(shown.At(x, y), whole.At(x, y))) {
            ADD_FAILURE() << "a wrong pixel at " << x << ", " << y << " of frame " << frame << " at " << whole.width
                          << "x" << whole.height;
            return false;
          }
        }
      }
    }
    return true;
  }

  Display display;
  std::optional<Window> window;
  Ref<Object> piece;
};

TEST_P(RealWindowTest, TheDisplayShowsTheWholeFrameAfterEveryResize) {
  EXPECT_TRUE(log.Has(GetParam().shownBy));
  ASSERT_TRUE(FramesMatch(12));
  // Up by one pixel, up by much, down below the first size, a move, and back to where it began.
  for (const auto& [width, height] : {std::pair{270, 481}, {350, 620}, {225, 400}, {300, 300}, {270, 480}}) {
    ASSERT_TRUE(ResizeTo(width, height)) << width << "x" << height;
    ASSERT_TRUE(FramesMatch(Surface::kSettlingFrames + 8));
  }
  SDL_SetWindowPosition(Native(), 40, 30);
  ASSERT_TRUE(FramesMatch(12));
}

INSTANTIATE_TEST_SUITE_P(Paths, RealWindowTest,
                         testing::Values(Path{"CopiedOut", false, "by copying out what changed"},
                                         Path{"Egl", true, "by the buffer's age"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
