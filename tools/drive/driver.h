#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/prelude.h"
#include "scenes/game.h"

namespace engine {
class Window;
}

namespace pelmora {

/// The whole game, unchanged, with no window and no sound device, on a virtual clock at 60 frames a second. It is
/// played through the pointer alone. The game starts with the first frame, so the store can be prepared before.
/// Positions are in world space. What cannot be done throws `std::runtime_error`.
class Driver {
 public:
  struct Options {
    Game::Options game;
    Vec2 screen{1080, 1920};
    std::optional<std::uint64_t> seed;
    /// The device's date at the start; by default the real one.
    std::optional<DateTime> date;
  };

  struct Stats {
    int frames = 0;
    double p50 = 0, p99 = 0, max = 0;
    /// A scene is built behind the black of its fade, where a long frame is not seen.
    double maxOutsideFades = 0;
    int errors = 0;
    int drawCalls = 0;
  };

  explicit Driver(Options options);
  ~Driver();

  /// Runs as fast as it can, but keeps to real time while a transfer or a job is under way.
  void Frames(int count = 1);
  void Wait(double seconds);
  /// False when `limit` seconds of game time pass first.
  [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, double limit = 30);

  /// Each runs one frame.
  void Down(Vec2 point);
  void Move(Vec2 point);
  void Up();
  /// Moves the pointer there in even steps, one a frame.
  void Glide(Vec2 to, int frames);
  /// Presses and releases at the centre of `Find(name)`, through the ordinary hit test.
  void Tap(const std::string& name);
  void Type(const std::string& text);

  /// The frontmost active object of that name; empty when there is none.
  static Ref<Object> Find(const std::string& name);
  /// The words on an object: its own text, or a button's label.
  static std::optional<std::string> TextOf(const Object& object);

  void Screenshot(const std::filesystem::path& file);
  void SetNetwork(bool isOn) { game_.SetOnline(isOn); }
  void SetFocus(bool hasFocus);
  /// Since the last call. Times are in milliseconds.
  Stats TakeStats();

 private:
  Game game_;
  Vec2 screen_;
  std::unique_ptr<Window> window_;
  std::vector<double> updateTimes_;
  double longestOutsideFades_ = 0;
  int reportedErrors_ = 0;
};

}  // namespace pelmora
