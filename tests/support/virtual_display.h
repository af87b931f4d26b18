#pragma once

#include <csignal>
#include <cstdlib>
#include <string>

#include "support/process.h"

/// A virtual X display of the given size, such as "540x960", that `DISPLAY` names for as long as it lives; a window
/// opened meanwhile goes to it, whatever video driver the environment chose.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::string& size)
      : server_({"Xvfb", "-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"}) {
    setenv("DISPLAY", (":" + server_.ReadLine().value()).c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }

  /// Ends the display's server at once, as a remote desktop that drops does.
  void Kill() { server_.Kill(SIGKILL); }

 private:
  Process server_;
};
