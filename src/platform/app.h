#pragma once

namespace platform {

/// The game's say in its own running. Main thread only.
class App {
 public:
  /// The game ends after this frame, as if its window had been closed.
  static void RequestQuit() { isQuitRequested_ = true; }
  static bool IsQuitRequested() { return isQuitRequested_; }

 private:
  static inline bool isQuitRequested_ = false;
};

}  // namespace platform
