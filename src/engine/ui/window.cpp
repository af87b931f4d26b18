#include "engine/ui/window.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "engine/core/motion.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/presenter.h"
#include "engine/ui/scene_fader.h"
#include "engine/ui/text_field.h"

namespace engine {
namespace {

constexpr float kShareOfDisplay = 0.9f;
constexpr Vec2 kSmallestWindow{180, 320};
constexpr int kMostFramesHeld = 12;
/// The share of the window beyond which ambient motion is wide.
constexpr float kWideAmbient = 1 / 3.f;
constexpr auto kDecodePatience = std::chrono::seconds(20);
/// Layers are kept as a backdrop once they have stayed alike over this many frames drawn.
constexpr size_t kSteadyFrames = 8;
/// A backdrop costs a copy of the window, so it is kept only for layers that cover the screen about twice over.
constexpr float kLeastBackdropCover = 2;

/// How many times over the first `items` meshes of `list` cover the screen.
float Cover(const DrawList& list, size_t items) {
  const Rect screen{{0, 0}, Screen::Size()};
  float area = 0;
  for (size_t i = 0; i < items; ++i) {
    area += list.Items()[i].shown.Intersection(screen).Area();
  }
  return area / screen.Area();
}

/// How much of the window `areas` cover.
float ShareOfWindow(const std::vector<Rect>& areas, Vec2 window) { return AreaOf(areas) / (window.x * window.y); }

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

Vec2 SizeForDisplay() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return Screen::kReference / 2.f;
  return Screen::kReference * std::min(1.f, usable.h * kShareOfDisplay / Screen::kReference.y);
}

/// The display that the environment names, X's first, as SDL's drivers and as words for the user. SDL left to itself
/// tries every driver it has, and Wayland's library, tried with no Wayland display, prints a complaint of its own.
struct NamedDisplays {
  std::string drivers, names;

  NamedDisplays() {
    for (const auto& [variable, driver] : {std::pair{"DISPLAY", "x11"}, std::pair{"WAYLAND_DISPLAY", "wayland"}}) {
      const char* value = SDL_getenv(variable);
      if (!value || !*value) continue;
      drivers += (drivers.empty() ? "" : ",") + std::string(driver);
      names += (names.empty() ? "" : " nor at ") + std::string(variable) + "=\"" + value + "\"";
    }
  }
};

/// While the display's libraries connect, what they print to standard error ("XDG_RUNTIME_DIR is invalid", "No
/// protocol specified") goes nowhere: the game's own line says what matters, as it does for the sound library. The
/// game connects before it starts any other thread, so no line of its own is lost.
class QuietStderr {
 public:
  QuietStderr() : terminal_(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::fflush(stderr);
    if (terminal_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStderr() {
    if (terminal_ < 0) return;
    std::fflush(stderr);
    dup2(terminal_, STDERR_FILENO);
    close(terminal_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int terminal_;
};

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Native() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void Window::ConnectToDisplay(const Options& options) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (options.isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, options.isOffscreen ? "1" : "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // A driver chosen in SDL_VIDEODRIVER, or the offscreen one above, is the caller's to answer for.
  if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on");
    return;
  }
  // Left to itself SDL falls back on a window that nobody can see.
  const NamedDisplays named;
  if (named.drivers.empty()) throw std::runtime_error("there is no display to open a window on");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, named.drivers.c_str());
  bool isConnected = false;
  {
    const QuietStderr quiet;
    isConnected = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  if (!isConnected) throw std::runtime_error("there is no display to open a window on: none answers at " + named.names);
}

Window::Window(const Options& options) {
  ConnectToDisplay(options);
  native_ = std::make_unique<Native>();

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
    SDL_GL_SetAttribute(channel, 8);
  const Vec2 size = options.size == Vec2(0) ? SizeForDisplay() : options.size;
  native_->window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                       static_cast<int>(size.y), SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (native_->window) native_->context = SDL_GL_CreateContext(native_->window);
  if (!native_->context) Fail("OpenGL ES 2 is not available");
  SDL_SetWindowMinimumSize(native_->window, static_cast<int>(kSmallestWindow.x), static_cast<int>(kSmallestWindow.y));
  SDL_GL_SetSwapInterval(1);
  renderer_ = std::make_unique<Renderer>();
  surface_ = std::make_unique<Surface>(native_->window);
  renderer_->SetShownFramesFinished(surface_->FinishesEachFrame());
}

Window::~Window() = default;

Vec2 Window::Size() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(native_->window, &width, &height);
  return {width, height};
}

void Window::SetIcon(Bitmap icon) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels.data(), icon.width, icon.height, 32,
                                                            icon.width * Bitmap::kChannels, SDL_PIXELFORMAT_RGBA32);
  SDL_SetWindowIcon(native_->window, surface);
  SDL_FreeSurface(surface);
}

Vec2 Window::ToWorld(int x, int y) const {
  int width = 1, height = 1;
  SDL_GetWindowSize(native_->window, &width, &height);
  const Vec2 pixel = Vec2(x, height - y) * Size() / Vec2(width, height);
  return (pixel - Screen::Viewport().min) / Screen::Scale();
}

bool Window::PumpEvents() {
  // An input method must not pop up, or swallow keys, unless there is something to type into.
  if (const bool isTyping = static_cast<bool>(TextField::Focused());
      isTyping != static_cast<bool>(SDL_IsTextInputActive())) {
    isTyping ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  for (SDL_Event event; SDL_PollEvent(&event);) {
    if (event.type == SDL_QUIT) return false;
    Handle(event);
  }
  return true;
}

// SDL reports the first finger as a mouse, so touch needs no cases of its own.
void Window::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) Input::Press(ToWorld(event.button.x, event.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) Input::Release();
      break;
    case SDL_MOUSEMOTION: Input::Move(ToWorld(event.motion.x, event.motion.y)); break;
    case SDL_MOUSEWHEEL: Input::Wheel(event.wheel.preciseY - event.wheel.preciseX); break;
    case SDL_TEXTINPUT: Input::Type(event.text.text); break;
    case SDL_KEYDOWN:
      if (event.key.keysym.sym == SDLK_BACKSPACE) Input::Press(Key::Backspace);
      if (event.key.keysym.sym == SDLK_RETURN) Input::Press(Key::Enter);
      if (event.key.keysym.sym == SDLK_SPACE && !SDL_IsTextInputActive()) Input::Press(Key::Space);
      break;
    case SDL_WINDOWEVENT: {
      mustRedraw_ = true;
      Screen::Resize(Size());
      const bool isMinimised = SDL_GetWindowFlags(native_->window) & SDL_WINDOW_MINIMIZED;
      if (std::exchange(isMinimised_, isMinimised) != isMinimised) World::Current().SetPaused(isMinimised);
      if (event.window.event == (hasFocus_ ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED)) {
        ReportFocus(hasFocus_ = !hasFocus_);
      }
      break;
    }
  }
}

bool Window::Show() {
  if (isMinimised_) return false;
  if (Input::IsHeld()) Motion::Touched();
  if (SceneFader::IsFading()) Motion::Lively();
  // A loop that nobody waits on looks the same at a lower rate, and costs a fraction.
  const bool isOnlyAmbient = Motion::IsOnlyAmbient(), isAmbientStep = Motion::IsAmbientStep();
  if (!mustRedraw_ && isOnlyAmbient && !isAmbientStep) {
    renderer_->FreeReleasedTextures();
    return false;
  }
  if (isAmbientStep) Motion::StepAmbientIn(ambientEvery_);
  Presenter::Present(list_);
  renderer_->Upload(list_);
  // The last frame stays a moment longer rather than give way to one with holes in it.
  if (renderer_->HasAllOf(list_)) {
    framesHeld_ = 0;
  } else if (!shown_.Vertices().empty() && ++framesHeld_ <= kMostFramesHeld) {
    mustRedraw_ = true;
    return false;
  }
  const bool isWhole =
      std::exchange(mustRedraw_, false) || Screen::Viewport() != shownViewport_ || Screen::Size() != shownScreen_;
  if (!isWhole && !renderer_->HasRepainted() && list_.DrawsTheSameAs(shown_)) return false;
  Areas changed;
  const std::vector<const Texture*> repainted = renderer_->TakeRepainted();
  if (!isWhole) {
    if (const Areas world = ChangedAreas(shown_, list_, repainted)) {
      changed = ToPixels(*world, Screen::Viewport(), Screen::Size());
    }
  }
  const bool isSameView = Screen::Viewport() == shownViewport_ && Screen::Size() == shownScreen_;
  KeepSteadyLayers(isSameView ? SteadyLeading(repainted) : 0);
  surface_->Show(*renderer_, list_, changed);
  if (isAmbientStep && !isWhole) {
    ambientEvery_ = !changed || ShareOfWindow(*changed, Size()) > kWideAmbient ? kWideAmbientEvery : kAmbientEvery;
  }
  std::swap(list_, shown_);
  shownViewport_ = Screen::Viewport();
  shownScreen_ = Screen::Size();
  return true;
}

void Window::KeepSteadyLayers(size_t alike) {
  if (renderer_->BackdropItems() > alike) renderer_->DropBackdrop();
  alikeLayers_.push_front(alike);
  if (alikeLayers_.size() > kSteadyFrames) alikeLayers_.pop_back();
  if (alikeLayers_.size() < kSteadyFrames) return;
  // The fewest of the last frames, so that a layer that changes now and then, as a drifting cloud does, is left
  // in front rather than kept again and again.
  const size_t steady = std::ranges::min(alikeLayers_);
  if (steady > renderer_->BackdropItems() && Cover(list_, steady) >= kLeastBackdropCover) {
    renderer_->KeepBackdrop(list_, steady, Size());
  }
}

size_t Window::SteadyLeading(std::span<const Texture* const> repainted) {
  const size_t alike = AlikeLeading(shown_, list_, repainted);
  const std::optional<int> sheet = Dimmer::FrontOrder();
  if (!sheet) return alike;
  const size_t behind = list_.ItemsBefore(*sheet), was = shown_.ItemsBefore(*sheet);
  // The counts of the frames before, of layers up to somewhere in front of the sheet, are of a screen behind it as
  // long as it was then, as a carousel's cards are fewer layers while they slide as pictures of themselves. Set
  // against this frame's, they would keep layers of the popup that do not stay, as its turning rays, to drop them and
  // draw the backdrop whole again at their next step. They start again from this frame.
  if (behind != was) alikeLayers_.clear();
  if (alike >= behind) return alike;
  // What lies behind a popup's sheet goes on moving there, dimmed. It counts as steady all the same: a backdrop that
  // holds it is repainted where it changed, as long as the layers in front that it holds stayed as they were.
  const size_t front = AlikeLeading(shown_, was, list_, behind, repainted), kept = renderer_->BackdropItems();
  if (kept > alike) {
    if (kept < was || kept - was > front) return alike;
    const Areas changed = ChangedAreas(shown_, was, list_, behind, repainted);
    renderer_->RepaintBackdrop(list_, behind + (kept - was),
                               changed ? ToPixels(*changed, Screen::Viewport(), Screen::Size()) : changed, Size());
  }
  return behind + front;
}

Bitmap Window::Capture() {
  Presenter::Present(list_);
  const auto deadline = std::chrono::steady_clock::now() + kDecodePatience;
  while (renderer_->Upload(list_), !renderer_->HasAllOf(list_)) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("a picture does not decode");
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return renderer_->DrawApart(list_, Size());
}

void ReportFocus(bool hasFocus) {
  World::Current().SetFocus(hasFocus);
  if (!hasFocus) Input::Cancel();
}

}  // namespace engine

#ifdef __SANITIZE_ADDRESS__
// Closing the window unloads the GL driver, and the leak check would then take what its statics held for leaks.
extern "C" int dlclose(void*) noexcept { return 0; }
// SDL leaves its D-Bus connection to the end of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so"; }
// Without a word of it at exit, which would be a line in the terminal besides the game's own.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
