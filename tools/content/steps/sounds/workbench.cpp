/*
 * Gives other programs a temporary folder and runs them one at a time, waiting for each to end.
 * Run sends output and errors to one log in that folder, and starts it afresh each time, so two
 * runs at once on one bench would mix their texts.
 */
#include "content/steps/sounds/workbench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/io/files.h"

namespace content {

Workbench::Workbench() {
  std::string pattern = std::filesystem::temp_directory_path() / "pelmora-sound-XXXXXX";
  // Fills in the X's in place, so `pattern` then holds the real name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
  folder_ = pattern;
}

Workbench::~Workbench() {
  // Taking the error code keeps the destructor from throwing while another error is on its way.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string Workbench::Run(std::vector<std::string> command) const {
  std::vector<char*> arguments;
  arguments.reserve(command.size() + 1);
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  const Path log = folder_ / "log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A program that asks for input meets the end of the file at once instead of waiting.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // Must follow the opening of the log, since it copies whatever standard output is by then.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t id = 0;
  const int error = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);

  int status = 0;
  const bool succeeded = waitpid(id, &status, 0) == id && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::string printed = engine::ReadFile(log);
  if (!succeeded) throw std::runtime_error(command[0] + " failed: " + printed);
  return printed;
}

}  // namespace content
