/*
 * Sources the set-up script in bash, calls one of its functions and compares the exit status, the
 * printed lines and the programs that were called. Small shell scripts, put first on the PATH,
 * take the place of sudo, apt-get, cmake and others, and append their calls to a file that is read
 * back after the run. Each script run ends with an echo of "goes on", which appears when the
 * function returned and is absent when it stopped the shell. One test also runs ./play itself, to
 * see that it stops before it calls any of those programs.
 */
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <numeric>
#include <ranges>

#include "engine/io/files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace pelmora {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// The script lies one folder below the root: from /p/x/setup.sh the first step up gives /p/x and
// the second /p.
const std::filesystem::path kProject = std::filesystem::path(SETUP_SCRIPT).parent_path().parent_path();

/// How a `sudo` on the PATH answers each way of asking it, as a shell `case` of its arguments. Each call is noted.
struct Sudo {
  const char* name;
  // Branches such as `'-n true') exit 0;;`, matched against the arguments joined by spaces. They
  // are pasted between `case` and `esac`, so each needs its closing `;;`.
  const char* answers;
};

struct Outcome {
  int status = 0;
  // `sudoCalls` has one entry for each call, in order, holding the arguments without the program's
  // name.
  std::vector<std::string> lines, sudoCalls;
};

/// Runs the set-up's choice of how to install two packages, as a user who is not root, with only `sudo`, `id` and
/// `grep` on the PATH.
Outcome ChooseHowToInstall(const Sudo* sudo) {
  const TempDir folder;
  std::filesystem::create_directory(folder / "bin");
  // The PATH is this folder alone, so a sudo of the machine itself is not found, and the few tools
  // that are needed must be linked in by name.
  for (const char* tool : {"id", "grep"})
    std::filesystem::create_symlink(std::string("/usr/bin/") + tool, folder / "bin" / tool);
  if (sudo) {
    // The call is noted before the `case` runs, since the branches exit. The answers are an
    // argument and not part of the format, so braces in them would be left alone.
    engine::WriteFile(folder / "bin/sudo", fmt::format("#!/bin/bash\necho \"$*\" >>'{}'\ncase \"$*\" in\n{}\nesac\n",
                                                       (folder / "calls").string(), sudo->answers));
    std::filesystem::permissions(folder / "bin/sudo", std::filesystem::perms::owner_all);
  }
  // With `set -e` a failure ends the shell before the echo. The two packages here are the ones
  // that kRootCommand lists below.
  const std::string script =
      fmt::format("set -euo pipefail; source '{}'; sudo_or_stop zlib1g-dev sox; echo 'goes on'", SETUP_SCRIPT);
  // Both env and bash are named by their full paths, as the narrowed PATH has neither.
  Process shell({"/usr/bin/env", "PATH=" + (folder / "bin").string(), "/bin/bash", "-c", script}, true);
  Outcome outcome;
  while (const auto line = shell.ReadLine()) outcome.lines.push_back(*line);
  outcome.status = shell.Finish();
  // The file is made by the first call of sudo, so without one there is nothing to read and the
  // list stays empty.
  if (const auto calls = engine::TryReadFile(folder / "calls")) {
    for (const auto& call : std::views::split(*calls, '\n')) {
      // The text ends in a newline, so the split gives an empty last piece, which is no call.
      if (!call.empty()) outcome.sudoCalls.emplace_back(call.begin(), call.end());
    }
  }
  return outcome;
}

TEST(Installing, GivesTheRootCommandWithoutAskingForAPasswordThatCannotHelp) {
  // Contains compares whole lines with this, so the two leading spaces count.
  constexpr const char* kRootCommand = "  apt-get update && apt-get install -y --no-install-recommends zlib1g-dev sox";
  const Sudo refusing{"a sudo that this user may not use",
                      "'-n true') echo 'sudo: a password is required' >&2; exit 1;;\n"
                      "'-n -v') echo 'Sorry, user player may not run sudo on host.' >&2; exit 1;;\n"
                      "*) exit 1;;"};
  const Sudo wrongPassword{"a sudo whose password is not given",
                           "'-n true'|'-n -v') echo 'sudo: a password is required' >&2; exit 1;;\n"
                           "*) exit 1;;"};
  const Sudo willing{"a sudo that needs no password", "'-n true') exit 0;;\n*) exit 1;;"};
  // The calls tell how far the script went. `-n true` asks whether sudo works without a password,
  // and `-n -v` why it does not. Only the complaint that a password is required leads on to a
  // plain `-v`, which may ask for one; any other refusal stops before that.
  const struct {
    const Sudo* sudo;
    const char* reason;
    std::vector<std::string> sudoCalls;
  } cases[] = {
      {nullptr, "there is no sudo", {}},
      {&refusing, "sudo does not let", {"-n true", "-n -v"}},
      {&wrongPassword, "sudo did not let", {"-n true", "-n -v", "-v"}},
  };
  for (const auto& [sudo, reason, sudoCalls] : cases) {
    SCOPED_TRACE(sudo ? sudo->name : "no sudo");
    const Outcome outcome = ChooseHowToInstall(sudo);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.lines, Contains(AllOf(HasSubstr(reason), HasSubstr("As root, run:"))));
    EXPECT_THAT(outcome.lines, Contains(kRootCommand));
    EXPECT_THAT(outcome.lines, Not(Contains("goes on")));
    EXPECT_EQ(outcome.sudoCalls, sudoCalls);
  }

  const Outcome outcome = ChooseHowToInstall(&willing);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_THAT(outcome.lines, testing::ElementsAre("goes on"));
  // The first question was answered with success, so neither of the other two is put.
  EXPECT_EQ(outcome.sudoCalls, std::vector<std::string>{"-n true"});
}

struct ShellRun {
  int status = 0;
  std::vector<std::string> lines, calls;
};

/// Stand-ins for the system's programs, found on the PATH before its own. Each notes how it was called in `calls`.
class StandIns {
 public:
  // `body` is shell code that runs after the call has been noted, so a body that exits or replaces
  // itself with `exec` is still counted. A second Add of the same name writes over the first.
  void Add(const std::string& name, const std::string& body) const {
    std::filesystem::create_directories(folder_ / "bin");
    engine::WriteFile(folder_ / "bin" / name,
                      fmt::format("#!/bin/bash\necho \"{} $*\" >>'{}'\n{}\n", name, Calls().string(), body));
    std::filesystem::permissions(folder_ / "bin" / name, std::filesystem::perms::owner_all);
  }
  std::filesystem::path Calls() const { return folder_ / "calls"; }
  std::string Path() const { return (folder_ / "bin").string() + ":/usr/bin:/bin"; }
  const TempDir& Folder() const { return folder_; }

 private:
  TempDir folder_;
};

/// Runs `command` in bash with the set-up sourced, its root the project's folder unless `root` says otherwise, with
/// the stand-ins first on the PATH and the environment less the display's variables, plus `environment`.
ShellRun RunSetUp(const std::string& command, const StandIns& tools, const std::vector<std::string>& environment = {},
                  const std::filesystem::path& root = kProject) {
  // env wants its `-u` options before the assignments. `environment` follows them, so a case can
  // set again a variable that was just removed.
  std::vector<std::string> words{"/usr/bin/env"};
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
    words.insert(words.end(), {"-u", name});
  }
  words.push_back("PATH=" + tools.Path());
  words.insert(words.end(), environment.begin(), environment.end());
  // `command` runs after the script has been sourced, so it can call the script's functions and
  // also give its variables other values first.
  words.insert(words.end(), {"/bin/bash", "-c",
                             fmt::format("set -euo pipefail; root='{}'; source '{}'; {}; echo 'goes on'", root.string(),
                                         SETUP_SCRIPT, command)});
  Process shell(words, true);
  ShellRun run;
  while (const auto line = shell.ReadLine()) run.lines.push_back(*line);
  run.status = shell.Finish();
  if (const auto calls = engine::TryReadFile(tools.Calls())) {
    for (const auto& call : std::views::split(*calls, '\n')) {
      if (!call.empty()) run.calls.emplace_back(call.begin(), call.end());
    }
  }
  return run;
}

TEST(Installing, EachCommandInstallsTheToolsThatItUses) {
  const StandIns tools;
  const auto wanted = [&](const char* use) {
    // The function prints one package a line, and the closing echo adds "goes on", which is
    // checked and taken off so that only packages remain.
    std::vector<std::string> names = RunSetUp(fmt::format("wanted_packages {}", use), tools).lines;
    EXPECT_EQ(names.back(), "goes on");
    names.pop_back();
    // std::ranges::includes, used below, needs both lists sorted.
    std::ranges::sort(names);
    return names;
  };
  const std::vector<std::string> play = wanted("play"), test = wanted("test"), tidy = wanted("tidy");
  EXPECT_THAT(play, AllOf(Contains("libsdl2-dev"), Not(Contains("libgtest-dev")), Not(Contains("clang-tidy-16"))));
  EXPECT_THAT(test, AllOf(Contains("libgtest-dev"), Not(Contains("clang-tidy-16"))));
  EXPECT_TRUE(std::ranges::includes(test, play));
  // clang-tidy reads the sources as the tests' build compiles them, so it needs all of that build.
  EXPECT_THAT(tidy, Contains("clang-tidy-16"));
  EXPECT_TRUE(std::ranges::includes(tidy, test));
}

/// A Unix socket bound at a path, or at an abstract name when the path begins with '@', as a display server's is.
class Listening {
 public:
  // Throws when the socket cannot be bound or listened on, so an object that exists has somebody
  // listening. Nothing ever accepts a connection; listening is enough for these tests.
  explicit Listening(const std::string& path) : socket_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    // One byte less than the array holds, so that the zero at its end stays.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // On Linux a first byte of zero marks an abstract name, which has no file in the file system.
    if (path.starts_with('@')) address.sun_path[0] = '\0';
    // The length stops at the last character of the path. In an abstract name every byte that is
    // counted belongs to the name, so trailing zeros would make it another one.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    if (bind(socket_, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(socket_, 1) != 0) {
      throw std::runtime_error("cannot listen at " + path);
    }
  }
  // Frees the address for listening but leaves the socket's file where it was bound.
  ~Listening() { close(socket_); }
  // A copy would close the same descriptor a second time.
  Listening(const Listening&) = delete;
  Listening& operator=(const Listening&) = delete;

 private:
  int socket_;
};

TEST(Playing, SaysAtOnceWhenTheNamedDisplayHasNobodyListening) {
  const StandIns tools;
  const TempDir folder;
  std::filesystem::create_directories(folder / "x11");
  std::filesystem::create_directories(folder / "run");
  // `run` is a whole assignment for env. Where a message names just the folder, `substr(16)` cuts
  // off the 16 characters of "XDG_RUNTIME_DIR=".
  const std::string x11 = folder / "x11", run = "XDG_RUNTIME_DIR=" + (folder / "run").string();
  // Display 5 has a socket file, display 6 nothing but an abstract name, and display 7 neither.
  const Listening five(x11 + "/X5"), six("@" + x11 + "/X6"), wayland(folder / "run/wayland-1");
  const Listening elsewhere(folder / "compositor");
  // An ordinary file where the socket of display 8 would be: its presence must not pass for a
  // display that answers.
  engine::WriteFile(folder / "x11/X8", "");
  // An absolute path is used as it stands, so this case goes without XDG_RUNTIME_DIR.
  const std::string absolute = "WAYLAND_DISPLAY=" + (folder / "compositor").string();

  // Each: the environment, the arguments, and the part of the one line that says why, or none when the game may try.
  const struct {
    std::vector<std::string> environment;
    const char* arguments;
    std::string silence;
  } cases[] = {
      {{"DISPLAY=:5"}, "", ""},
      {{"DISPLAY=unix:5.0"}, "", ""},
      {{"DISPLAY=:6"}, "", ""},
      {{"DISPLAY=other-host:0"}, "", ""},
      {{"DISPLAY=:7"}, "", "nothing answers at DISPLAY=\":7\", which has no socket " + x11 + "/X7."},
      {{"DISPLAY=:8"}, "", "DISPLAY=\":8\", which has no socket " + x11 + "/X8."},
      {{"DISPLAY=nonsense"}, "", "DISPLAY=\"nonsense\", which names no display"},
      {{"WAYLAND_DISPLAY=wayland-1", run}, "", ""},
      {{absolute}, "", ""},
      {{"WAYLAND_DISPLAY=nowhere", run}, "", "WAYLAND_DISPLAY=\"nowhere\", which has no socket " + run.substr(16)},
      {{"WAYLAND_DISPLAY=wayland-1"}, "", "WAYLAND_DISPLAY=\"wayland-1\", since XDG_RUNTIME_DIR is not set"},
      {{"DISPLAY=:7", "WAYLAND_DISPLAY=wayland-1", run}, "", ""},
      {{"DISPLAY=:5", "WAYLAND_DISPLAY=nowhere", run}, "", ""},
      {{"DISPLAY=:7", "WAYLAND_DISPLAY=nowhere", run}, "", "X7, nor at WAYLAND_DISPLAY=\"nowhere\""},
      {{}, "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {{}, "--window 540x960 --help", ""},
      {{"DISPLAY=:7"}, "--version", ""},
      {{"SDL_VIDEODRIVER=offscreen"}, "", ""},
      {{"SDL_VIDEODRIVER=wayland,x11", "DISPLAY=:5"}, "", ""},
      {{"SDL_VIDEODRIVER=x11", "DISPLAY=:7", "WAYLAND_DISPLAY=wayland-1", run}, "", "DISPLAY=\":7\""},
  };
  // One display that answers will do: `:7` alone is refused, but passes beside wayland-1.
  // SDL_VIDEODRIVER=x11 narrows the question to X, so there wayland-1 no longer helps, and
  // offscreen needs no display. A display on another host is let through, and so are --help and
  // --version, which open no window.
  for (const auto& [environment, arguments, silence] : cases) {
    SCOPED_TRACE(fmt::format("{} {}", fmt::join(environment, " "), arguments));
    // `x11_sockets` is set after the sourcing, so the function looks for X5 to X8 in this test's
    // folder.
    const ShellRun outcome =
        RunSetUp(fmt::format("x11_sockets='{}'; stop_unless_a_display_answers {}", x11, arguments), tools, environment);
    if (silence.empty()) {
      EXPECT_EQ(outcome.status, 0);
      EXPECT_THAT(outcome.lines, ElementsAre("goes on"));
    } else {
      EXPECT_EQ(outcome.status, 1);
      EXPECT_THAT(outcome.lines, ElementsAre(AllOf(HasSubstr("There is no display to open the game's window on: "),
                                                   HasSubstr(silence), HasSubstr("Start ./play in a terminal"))));
    }
  }

  // ./play asks before it installs or builds anything.
  for (const char* tool : {"dpkg-query", "apt-get", "sudo", "cmake"}) tools.Add(tool, "exit 1");
  Process play({"/usr/bin/env", "-u", "DISPLAY", "-u", "SDL_VIDEODRIVER", "PATH=" + tools.Path(), run,
                "WAYLAND_DISPLAY=nowhere", kProject / "play"},
               true);
  std::vector<std::string> said;
  while (const auto line = play.ReadLine()) said.push_back(*line);
  EXPECT_EQ(play.Finish(), 1);
  EXPECT_THAT(said, ElementsAre(HasSubstr("nothing answers at WAYLAND_DISPLAY=\"nowhere\"")));
  EXPECT_FALSE(std::filesystem::exists(tools.Calls()));
}

/// Stand-ins for an install as root: nothing is installed, and apt-get finds its lock held by another program on
/// its first $HELD_UPDATES updates and $HELD_INSTALLS installs, and otherwise does its work, whose share of packages
/// set up steps back once as a trigger runs, or fails as $FAILS says.
void StandInForThePackageManager(const StandIns& tools) {
  tools.Add("dpkg-query", "exit 1");
  tools.Add("sudo", "[[ $1 == -n ]] || exec \"$@\"");
  // Returns at once but is noted, so minutes of waiting cost no time and can still be added up.
  tools.Add("sleep", "");
  // Add's first line has already noted the call in hand, so the count starts at 1: with
  // HELD_UPDATES=2 the first two updates fail and the third works. Updates and installs are
  // counted apart, and the `^` leaves out lines that sudo noted. Progress goes to descriptor 3,
  // which the caller must have open. Doubled braces are for fmt and reach the shell as single
  // ones.
  tools.Add("apt-get", fmt::format(R"sh(
calls=$(grep -c "^apt-get .*$1" '{}')
lock=/var/lib/dpkg/lock-frontend held=${{HELD_INSTALLS:-0}}
[[ $1 != update ]] || lock=/var/lib/apt/lists/lock held=${{HELD_UPDATES:-0}}
if [[ $held == always ]] || ((calls <= held)); then
  echo "E: Could not get lock $lock. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
[[ $1 == install ]] || exit 0
echo "Unpacking zlib1g-dev ..."
printf '%s\n' dlstatus:1:0:'Retrieving file 1 of 2' dlstatus:2:50:'Retrieving file 2 of 2' \
  pmstatus:zlib1g-dev:20:'Unpacking zlib1g-dev' pmstatus:sox:35:'Unpacking sox' \
  pmstatus:libc-bin:28:'Running ldconfig' pmstatus:sox:99.4:'Installed sox' >&3
[[ -z ${{FAILS:-}} ]] || {{ echo "E: $FAILS" >&2; exit 100; }})sh",
                                   tools.Calls().string()));
}

/// How long the install slept in all, in seconds.
int Slept(const ShellRun& run) {
  // `substr(6)` drops "sleep ", so "sleep 5" adds 5.
  return std::accumulate(run.calls.begin(), run.calls.end(), 0, [](int sum, const std::string& call) {
    return call.starts_with("sleep ") ? sum + std::stoi(call.substr(6)) : sum;
  });
}

TEST(Installing, WaitsWhileAnotherProgramHoldsThePackageManagerAndEndsAtAHundred) {
  constexpr const char* kWaiting =
      "  Another program is using the package manager (unattended-upgr, process 4242): waiting for it, for up to 5 "
      "minutes";
  for (const char* held : {"HELD_UPDATES=2", "HELD_INSTALLS=3"}) {
    SCOPED_TRACE(held);
    const StandIns tools;
    StandInForThePackageManager(tools);
    const ShellRun run = RunSetUp("install_missing_packages play", tools, {held});
    EXPECT_EQ(run.status, 0);
    // The list is exact. The step back from 35 to 28 is not shown, 99.4 is cut to 99, and the
    // package manager's own "Unpacking" line is kept out. It never reports 100, which therefore
    // comes from the script once the install has succeeded. The notice of waiting comes once,
    // however often the lock is met.
    EXPECT_THAT(run.lines,
                ElementsAre(HasSubstr("Installing the missing packages"), "  Reading the lists of packages", kWaiting,
                            "  Downloading: file 1 of 2", "  Downloading: file 2 of 2", "  Setting up: 20%",
                            "  Setting up: 35%", "  Setting up: 99%", "  Setting up: 100%", "goes on"));
    // Five seconds for each refusal: two make 10 and three make 15.
    EXPECT_EQ(Slept(run), std::string_view(held).ends_with('2') ? 10 : 15);
  }

  // A lock that stays held is given up after a few minutes, and a failure of another kind at once, with what the
  // package manager said; neither says 100 %.
  for (const char* failing : {"HELD_INSTALLS=always", "FAILS=Sub-process /usr/bin/dpkg returned an error code (1)"}) {
    SCOPED_TRACE(failing);
    const StandIns tools;
    StandInForThePackageManager(tools);
    const ShellRun run = RunSetUp("install_missing_packages play", tools, {failing});
    // Tells apart the two ways to fail: a lock that is worth waiting for, and an error that
    // another try would not mend.
    const bool isLocked = std::string_view(failing).starts_with("HELD");
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.lines, Contains(isLocked ? "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by "
                                               "process 4242 (unattended-upgr)"
                                             : "E: Sub-process /usr/bin/dpkg returned an error code (1)"));
    EXPECT_EQ(run.lines.back(), "Installing the packages failed; what the package manager said is above.");
    EXPECT_THAT(run.lines, Not(Contains("  Setting up: 100%")));
    if (isLocked) {
      EXPECT_THAT(run.lines, Contains("  It is still in use after 5 minutes."));
      EXPECT_EQ(std::ranges::count(run.lines, std::string(kWaiting)), 1);
      // The five minutes that the notice promised, in seconds.
      EXPECT_EQ(Slept(run), 300);
    } else {
      EXPECT_THAT(run.lines, Contains("  Setting up: 99%"));
      EXPECT_EQ(Slept(run), 0);
    }
  }
}

TEST(Building, SaysNothingWhenNothingIsMadeAndAllThatTheBuildSaidWhenItFails) {
  const std::vector<std::string> configuring{
      "Preset CMake variables:",
      "",
      "  CMAKE_BUILD_TYPE=\"Release\"",
      "",
      "-- The CXX compiler identification is GNU 12.2.0",
      "-- Found CURL: /usr/lib/x86_64-linux-gnu/libcurl.so (found version \"7.88.1\")",
      "--   Found sdl2, version 2.26.5",
      "-- Build files have been written to: build"};
  // Ninja runs the content step even when there is nothing to do. A build that says no more than
  // this must pass without a line.
  const std::vector<std::string> warm{"[0/2] Re-checking globbed directories...", "[1/1] Building the content",
                                      "Content: 0 made, 78 reused, 0 files written"};
  std::vector<std::string> first{"[0/2] Re-checking globbed directories..."};
  // Twenty steps with a warning after the fifth and a note after the twelfth, to see that both are
  // kept until the progress is done.
  for (int step = 1; step <= 20; ++step) {
    first.push_back(fmt::format("[{}/20] {}", step, step == 12 ? "Building the content" : "Building CXX object a.o"));
    if (step == 5) first.push_back("../src/a.cpp:3:5: warning: unused variable 'x'");
    if (step == 12) {
      first.insert(first.end(),
                   {"note: a.png is cropped to the board's shape", "Content: 78 made, 0 reused, 482 files written"});
    }
  }
  const std::vector<std::string> failing{"[0/2] Re-checking globbed directories...",
                                         "[1/3] Building the content",
                                         "Content: 0 made, 78 reused, 0 files written",
                                         "[2/3] Building CXX object src/main.cpp.o",
                                         "FAILED: src/main.cpp.o",
                                         "../src/main.cpp:60:14: error: expected primary-expression",
                                         "ninja: build stopped: subcommand failed."};
  std::vector<std::string> firstShown{"Building the game, which takes some minutes the first time",
                                      "  Preparing the build", "  Building: 0%"};
  // Each of the 20 steps is worth 5%, yet a line appears only at every full ten: step 1 shows
  // nothing and step 2 shows 10%.
  for (int tenth = 1; tenth <= 10; ++tenth) firstShown.push_back(fmt::format("  Building: {}%", tenth * 10));
  firstShown.insert(firstShown.end(), {"../src/a.cpp:3:5: warning: unused variable 'x'",
                                       "note: a.png is cropped to the board's shape", "goes on"});
  std::vector<std::string> failingShown{"Building the game, which takes some minutes the first time",
                                        "  Preparing the build", "  Building: 0%", "  Building: 33%",
                                        "  Building: 66%"};
  // After a failure the output of both stages follows in full and in order, with the lines that
  // had been held back. The percentages are rounded down: 1 of 3 is 33 and 2 of 3 is 66.
  failingShown.insert(failingShown.end(), configuring.begin(), configuring.end());
  failingShown.insert(failingShown.end(), failing.begin(), failing.end());
  failingShown.push_back("Building the game failed; all that the build said is above.");

  const struct {
    const char* name;
    bool isConfigured;
    // A reference, so the named lists above are not copied. For the case that gives a braced list,
    // the temporary lives as long as `cases` does.
    const std::vector<std::string>& says;
    int status;
    std::vector<std::string> shown;
  } cases[] = {
      {"a warm start", true, warm, 0, {"goes on"}},
      {"a change to one file",
       true,
       {warm[0], warm[1], warm[2], "[2/3] Building CXX object main.cpp.o", "[3/3] Linking CXX executable bin/pelmora"},
       0,
       {"Building the game", "  Building: 66%", "  Building: 100%", "goes on"}},
      {"a first build", false, first, 0, firstShown},
      {"a first build that fails", false, failing, 1, failingShown},
  };
  // In the change to one file, the `[1/1]` of the content step is not taken for 100%: the heading
  // waits for `[2/3]`, and 66% is the first figure. The heading speaks of some minutes only when
  // the build has not been configured yet.
  for (const auto& [name, isConfigured, says, status, shown] : cases) {
    SCOPED_TRACE(name);
    const StandIns tools;
    const TempDir& project = tools.Folder();
    std::filesystem::create_directories(project / "build");
    // An empty build.ninja is enough for the script to count the build as configured and skip the
    // preparing.
    if (isConfigured) engine::WriteFile(project / "build/build.ninja", "");
    engine::WriteFile(project / "configuring", fmt::format("{}\n", fmt::join(configuring, "\n")));
    engine::WriteFile(project / "building", fmt::format("{}\n", fmt::join(says, "\n")));
    // Any call without `--build` first is taken as the configuring, which prints its text and
    // succeeds. Only the build itself ends with the status of the case.
    tools.Add("cmake", fmt::format("[[ $1 == --build ]] || exec cat '{}'\ncat '{}'\nexit {}",
                                   (project / "configuring").string(), (project / "building").string(), status));
    const ShellRun run = RunSetUp("build release no-tests pelmora", tools, {}, project.Path());
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(run.lines, shown);
  }
}

}  // namespace
}  // namespace pelmora
