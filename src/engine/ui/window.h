#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>

#include "engine/io/bitmap.h"
#include "engine/render/renderer.h"
#include "engine/ui/surface.h"

union SDL_Event;

namespace engine {

/// The native window: shows the world and turns the system's events into input, focus and screen size. It can be
/// opened before there is a world.
class Window {
 public:
  struct Options {
    std::string title;
    /// Zero takes the tallest portrait window that suits the display.
    Vec2 size{0, 0};
    /// Draws into memory and needs no display.
    bool isOffscreen = false;
  };

  /// Throws `std::runtime_error`, with a line fit for the user, when there is no display. The window does this itself;
  /// a program calls it first to say so before anything else.
  static void ConnectToDisplay(const Options& options);

  /// Throws `std::runtime_error`, with a line fit for the user, when there is no display or no OpenGL ES 2.
  explicit Window(const Options& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// In pixels.
  Vec2 Size() const;
  void SetIcon(Bitmap icon);

  /// Feeds the world what has happened. False once the player has closed the window.
  bool PumpEvents();
  /// Draws what changed of the world, unless it looks just as it did. True when it drew.
  bool Show();
  /// The upkeep of `Show`, for a frame that is not drawn.
  void Skip() { renderer_->FreeReleasedTextures(); }
  /// The world as it looks now, once every picture in it is decoded.
  Bitmap Capture();
  /// The frame that `Show` last showed, as the window holds it.
  Bitmap LastFrame() { return surface_->ReadLastFrame(*renderer_); }
  /// What the last frame that `Show` drew redrew, in window pixels; none when it was all.
  const Areas& LastRedrawn() const { return surface_->LastRedrawn(); }
  /// How many layers at the back the frames start from a kept picture of; zero when they are all drawn.
  size_t KeptLayers() const { return renderer_->BackdropItems(); }
  /// How many times the kept layers were drawn whole into their picture.
  int BackdropsDrawn() const { return renderer_->BackdropsDrawn(); }

 private:
  struct Native;

  void Handle(const SDL_Event& event);
  /// Keeps the layers at the start of the list as a backdrop once `alike` of them have stayed so, and drops it when
  /// one of its own has changed.
  void KeepSteadyLayers(size_t alike);
  /// How many layers at the start of the list count as steady this frame: those alike with the last frame's and, while
  /// a popup's sheet is shown, all that is drawn behind it, which a backdrop that holds it is repainted with here.
  size_t SteadyLeading(std::span<const Texture* const> repainted);
  Vec2 ToWorld(int x, int y) const;

  std::unique_ptr<Native> native_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Surface> surface_;
  DrawList list_, shown_;
  /// Where the shown frame was drawn, in window pixels, and the size of its screen.
  Rect shownViewport_;
  Vec2 shownScreen_{0, 0};
  int framesHeld_ = 0;
  /// Ambient motion is drawn every fourth frame: 15 times a second, which a slow loop needs no more than. Motion that
  /// redraws much of the window at each step, as rain over a whole scene does, every eighth: 7.5 times a second, for
  /// half the price. The rain's streaks trail a fading tail over the way that they fall between two such steps.
  static constexpr int kAmbientEvery = 4, kWideAmbientEvery = 8;
  /// How many frames an ambient one stands for, by how much of the window the last ambient step changed, also beside
  /// motion that ends, so that rain keeps one pace while words type out over it.
  int ambientEvery_ = kAmbientEvery;
  /// How many layers at the start of the list stayed alike in each of the last frames drawn, the latest first.
  std::deque<size_t> alikeLayers_;
  bool mustRedraw_ = true;
  bool isMinimised_ = false;
  bool hasFocus_ = true;
};

/// Tells the world that the game lost or regained the screen. Losing it also lets go of the pointer.
void ReportFocus(bool hasFocus);

}  // namespace engine
