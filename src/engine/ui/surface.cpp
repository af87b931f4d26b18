#include "engine/ui/surface.h"

#include <SDL.h>
#include <dlfcn.h>

#include <string_view>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// From the EGL and GLX headers, which would bring desktop GL's declarations in beside those of GL ES.
constexpr int kEglBufferAge = 0x313D, kEglSwapBehavior = 0x3093, kEglBufferPreserved = 0x3094, kEglExtensions = 0x3055,
              kEglDraw = 0x3059;
constexpr int kGlxBackBufferAge = 0x20F4;

using EglGetCurrent = void* (*)();
using EglGetCurrentSurface = void* (*)(int);
using EglQueryString = const char* (*)(void*, int);
using EglQuerySurface = unsigned (*)(void*, void*, int, int*);
using EglSurfaceAttrib = unsigned (*)(void*, void*, int, int);
using GlxGetCurrent = void* (*)();
using GlxGetCurrentDrawable = unsigned long (*)();
using GlxQueryExtensionsString = const char* (*)(void*, int);
using GlxQueryDrawable = void (*)(void*, unsigned long, int, unsigned*);
using GlxGetProcAddress = void* (*)(const unsigned char*);
using GlxCopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
using XDefaultScreen = int (*)(void*);

/// A function of a library that is already loaded, or null. The window's library loads the one it uses, so asking
/// spares the game a dependency on both.
template <class F>
F Loaded(const char* library, const char* name) {
  void* handle = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return nullptr;
  void* function = dlsym(handle, name);
  dlclose(handle);
  return reinterpret_cast<F>(function);
}

bool Lists(const char* extensions, std::string_view name) {
  if (!extensions) return false;
  for (std::string_view rest = extensions; !rest.empty();) {
    const size_t end = std::min(rest.find(' '), rest.size());
    if (rest.substr(0, end) == name) return true;
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return false;
}

}  // namespace

Surface::Surface(SDL_Window* window) : window_(window) {
  const auto eglContext = Loaded<EglGetCurrent>("libEGL.so.1", "eglGetCurrentContext");
  const auto glxContext = Loaded<GlxGetCurrent>("libGL.so.1", "glXGetCurrentContext");
  const auto eglDisplay = Loaded<EglGetCurrent>("libEGL.so.1", "eglGetCurrentDisplay");
  const auto eglSurface = Loaded<EglGetCurrentSurface>("libEGL.so.1", "eglGetCurrentSurface");
  const auto eglQuery = Loaded<EglQuerySurface>("libEGL.so.1", "eglQuerySurface");
  const auto eglExtensions = Loaded<EglQueryString>("libEGL.so.1", "eglQueryString");
  const auto eglAttrib = Loaded<EglSurfaceAttrib>("libEGL.so.1", "eglSurfaceAttrib");
  const auto glxDisplay = Loaded<GlxGetCurrent>("libGL.so.1", "glXGetCurrentDisplay");
  const auto glxDrawable = Loaded<GlxGetCurrentDrawable>("libGL.so.1", "glXGetCurrentDrawable");
  const auto glxExtensions = Loaded<GlxQueryExtensionsString>("libGL.so.1", "glXQueryExtensionsString");
  const auto glxQuery = Loaded<GlxQueryDrawable>("libGL.so.1", "glXQueryDrawable");
  const auto address = Loaded<GlxGetProcAddress>("libGL.so.1", "glXGetProcAddressARB");
  if (eglContext && eglContext() && eglDisplay && eglSurface && eglQuery && eglExtensions) {
    const auto display = eglDisplay();
    const auto surface = eglSurface(kEglDraw);
    const auto query = eglQuery;
    const char* extensions = eglExtensions(display, kEglExtensions);
    int behaviour = 0;
    // A buffer that a swap leaves as it was is redrawn only where the frame changed. Asked for where the driver
    // offers no age, as a software driver on an X server does; refused where its configuration cannot keep it.
    if (!Lists(extensions, "EGL_EXT_buffer_age") && eglAttrib)
      eglAttrib(display, surface, kEglSwapBehavior, kEglBufferPreserved);
    if (Lists(extensions, "EGL_EXT_buffer_age")) {
      kind_ = Kind::Aged;
      bufferAge_ = [=] {
        int age = 0;
        return query(display, surface, kEglBufferAge, &age) ? age : 0;
      };
    } else if (query(display, surface, kEglSwapBehavior, &behaviour) && behaviour == kEglBufferPreserved) {
      kind_ = Kind::Aged;
      bufferAge_ = [] { return 1; };
    }
  } else if (glxContext && glxContext() && glxDisplay && glxDrawable && glxExtensions) {
    void* display = glxDisplay();
    const unsigned long drawable = glxDrawable();
    const auto defaultScreen = Loaded<XDefaultScreen>("libX11.so.6", "XDefaultScreen");
    const char* extensions = glxExtensions(display, defaultScreen ? defaultScreen(display) : 0);
    if (Lists(extensions, "GLX_EXT_buffer_age") && glxQuery) {
      const auto query = glxQuery;
      kind_ = Kind::Aged;
      bufferAge_ = [=] {
        unsigned age = 0;
        query(display, drawable, kGlxBackBufferAge, &age);
        return static_cast<int>(age);
      };
    } else if (const auto copy = Lists(extensions, "GLX_MESA_copy_sub_buffer") && address
                                     ? reinterpret_cast<GlxCopySubBuffer>(
                                           address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")))
                                     : nullptr) {
      kind_ = Kind::CopiedOut;
      copyOut_ = [=](const Rect& area) {
        copy(display, drawable, static_cast<int>(area.min.x), static_cast<int>(area.min.y),
             static_cast<int>(area.Size().x), static_cast<int>(area.Size().y));
      };
    }
  }
  Log::Info("Frames are shown {}", kind_ == Kind::Aged        ? "by the buffer's age"
                                   : kind_ == Kind::CopiedOut ? "by copying out what changed"
                                                              : "from a kept picture");
}

void Surface::Show(Renderer& renderer, const DrawList& list, const Areas& changed) {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  const Vec2 size(width, height);
  const bool isResized = std::exchange(size_, size) != size;
  if (kind_ == Kind::Kept) renderer.DrawIntoKeptFrame(size);
  Areas& redraw = lastRedrawn_;
  redraw = isResized || !renderer.HoldsLastFrame() ? std::nullopt : changed;
  switch (kind_) {
    case Kind::Aged: {
      if (isResized) history_.Clear();
      if (redraw) redraw = history_.Since(bufferAge_(), redraw);
      renderer.Draw(list, redraw);
      history_.Push(changed);
      SDL_GL_SwapWindow(window_);
      break;
    }
    case Kind::CopiedOut:
      // The driver learns of the window's size only at a swap, and copies out of a buffer of the size it last learnt:
      // the display server refuses a copy beyond it, which ends the game, and a window that shrank shows the picture
      // shifted. While the size moves, as under a dragged border, where a copy could still outrun the driver, frames
      // are swapped whole, which always fits its buffer.
      if (isResized) {
        if (settlingFrames_ == 0) SDL_GL_SwapWindow(window_);
        settlingFrames_ = kSettlingFrames;
      }
      if (settlingFrames_ > 0) {
        --settlingFrames_;
        redraw = std::nullopt;
        renderer.Draw(list);
        SDL_GL_SwapWindow(window_);
        break;
      }
      renderer.Draw(list, redraw);
      if (redraw && !redraw->empty()) {
        // The buffer holds the whole frame, so what lies between the changed rectangles can be copied out as it is
        // already shown. Each copy waits on the driver, which wakes every thread of a software rasteriser, and on the
        // display server, so the rectangles go out as one copy of their bounds, unless that would have the display
        // server copy more than an eighth of the window besides them.
        Rect bounds = redraw->front();
        for (const Rect& area : *redraw) bounds = bounds.Union(area);
        if (bounds.Area() - AreaOf(*redraw) <= size.x * size.y * kOneCopysWorth) {
          copyOut_(bounds);
        } else {
          for (const Rect& area : *redraw) copyOut_(area);
        }
      } else if (!redraw) {
        copyOut_({{0, 0}, size});
      }
      break;
    case Kind::Kept:
      renderer.Draw(list, redraw);
      renderer.ShowKeptFrame();
      SDL_GL_SwapWindow(window_);
      break;
  }
}

Bitmap Surface::ReadLastFrame(Renderer& renderer) {
  if (kind_ == Kind::Kept) renderer.DrawIntoKeptFrame(size_);
  Bitmap frame = renderer.ReadPixels(static_cast<int>(size_.x), static_cast<int>(size_.y));
  if (kind_ == Kind::Kept) renderer.ShowKeptFrame();
  return frame;
}

}  // namespace engine
