#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/prelude.h"
#include "scenes/game.h"

namespace CLI {
class App;
}

namespace pelmora {

/// The command line of a program that runs the game, with the flags that all of them share.
class CommandLine {
 public:
  /// Reads a flag's value; false when it cannot.
  using Reader = std::function<bool(const std::string& value)>;

  CommandLine(const std::string& program, const std::string& description, Game::Options& options);
  ~CommandLine();

  /// `form` shows what the value looks like.
  void Add(const std::string& flag, const std::string& form, const std::string& help, Reader read);
  void AddSize(const std::string& flag, const std::string& help, Vec2& size);
  /// Adds to what --help says of a flag, such as what it is when not given.
  void Explain(const std::string& flag, const std::string& more);
  /// Names the program in its usage and its complaints as it was called, as ./play calls the game.
  void NameAsCalled();

  /// Reads the arguments and runs `body`, whose result is the exit status. A bad flag or setting is answered with
  /// one line and the status 2, and any other failure to start with one line and the status 1.
  int Run(int argc, char** argv, const std::function<int()>& body);
  /// Answers a wrong use of the program.
  int Refuse(const std::string& reason, int status = 2) const;

 private:
  std::unique_ptr<CLI::App> app_;
};

}  // namespace pelmora
