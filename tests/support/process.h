#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

/// Another program, with pipes to its standard input and output. One that is still running is killed with this.
class Process {
 public:
  /// `command[0]` is a path, or the name of one of the project's programs, or else one on the PATH.
  explicit Process(std::vector<std::string> command, bool capturesErrors = false);
  ~Process();
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Id() const { return id_; }
  void WriteLine(const std::string& line);
  /// Nothing at the end of its output.
  std::optional<std::string> ReadLine();
  /// Ends its input and waits. The exit status, or 128 plus the signal that ended it.
  int Finish();
  int Kill(int signal = SIGKILL);
  /// Whether it ends by itself within `limit`; one that does can then be finished at once.
  bool EndsWithin(std::chrono::milliseconds limit);

 private:
  pid_t id_ = 0;
  int status_ = 0;
  std::FILE* input_ = nullptr;
  std::FILE* output_ = nullptr;
};
