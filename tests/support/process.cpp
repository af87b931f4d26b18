/*
 * Starts a program with two pipes and wraps this side's ends in stdio streams for reading and
 * writing lines. Finish, Kill and EndsWithin share the process id, which becomes 0 once the
 * program has been waited for, and the status kept from that wait.
 */
#include "support/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/io/files.h"

Process::Process(std::vector<std::string> command, bool capturesErrors) {
  // Writing to a program that has already ended then fails instead of ending this process.
  std::signal(SIGPIPE, SIG_IGN);
  if (const auto own = engine::Paths::Programs() / command[0]; std::filesystem::exists(own)) command[0] = own;
  std::vector<char*> arguments;
  for (std::string& word : command) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  int in[2], out[2];
  // Close-on-exec keeps the pipes' own descriptors out of the started program; the copies that
  // dup2 makes below do stay open in it.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  if (capturesErrors) posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
  const int error = posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: while this process held out[1], ReadLine would never see
  // the end of the output.
  close(in[0]);
  close(out[1]);
  input_ = fdopen(in[1], "w");
  output_ = fdopen(out[0], "r");
  if (error != 0) throw std::runtime_error("cannot start " + command[0]);
}

Process::~Process() {
  Kill();
  std::fclose(output_);
}

void Process::WriteLine(const std::string& line) {
  std::fprintf(input_, "%s\n", line.c_str());
  std::fflush(input_);
}

// A last line without a newline still counts: "a\nb" gives "a", then "b", then nothing.
std::optional<std::string> Process::ReadLine() {
  std::string line;
  for (int letter; (letter = std::fgetc(output_)) != EOF; line += static_cast<char>(letter)) {
    if (letter == '\n') return line;
  }
  return line.empty() ? std::nullopt : std::optional(line);
}

// The input is closed first, because a program that reads to its end would otherwise never exit.
// Calling this again neither closes nor waits and gives the same result: 137 after SIGKILL, which
// is 128 + 9.
int Process::Finish() {
  if (input_) std::fclose(std::exchange(input_, nullptr));
  if (id_ != 0) waitpid(std::exchange(id_, 0), &status_, 0);
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

bool Process::EndsWithin(std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (id_ != 0) {
    // The status is kept and the id cleared, so a later Finish does not wait for a process that is
    // gone.
    if (waitpid(id_, &status_, WNOHANG) == id_) {
      id_ = 0;
      break;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

int Process::Kill(int signal) {
  // With an id of 0, `kill` would signal this process's whole group.
  if (id_ != 0) kill(id_, signal);
  return Finish();
}
