#include <gmock/gmock.h>

#include <fmt/format.h>

#include <filesystem>
#include <ranges>

#include "engine/io/files.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace pelmora {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// How a `sudo` on the PATH answers each way of asking it, as a shell `case` of its arguments. Each call is noted.
struct Sudo {
  const char* name;
  const char* answers;
};

struct Outcome {
  int status = 0;
  std::vector<std::string> lines, sudoCalls;
};

/// Runs the set-up's choice of how to install two packages, as a user who is not root, with only `sudo`, `id` and
/// `grep` on the PATH.
Outcome ChooseHowToInstall(const Sudo* sudo) {
  const TempDir folder;
  std::filesystem::create_directory(folder / "bin");
  for (const char* tool : {"id", "grep"})
    std::filesystem::create_symlink(std::string("/usr/bin/") + tool, folder / "bin" / tool);
  if (sudo) {
    engine::WriteFile(folder / "bin/sudo", fmt::format("#!/bin/bash\necho \"$*\" >>'{}'\ncase \"$*\" in\n{}\nesac\n",
                                                       (folder / "calls").string(), sudo->answers));
    std::filesystem::permissions(folder / "bin/sudo", std::filesystem::perms::owner_all);
  }
  const std::string script =
      fmt::format("set -euo pipefail; source '{}'; sudo_or_stop zlib1g-dev sox; echo 'goes on'", SETUP_SCRIPT);
  Process shell({"/usr/bin/env", "PATH=" + (folder / "bin").string(), "/bin/bash", "-c", script}, true);
  Outcome outcome;
  while (const auto line = shell.ReadLine()) outcome.lines.push_back(*line);
  outcome.status = shell.Finish();
  if (const auto calls = engine::TryReadFile(folder / "calls")) {
    for (const auto& call : std::views::split(*calls, '\n')) {
      if (!call.empty()) outcome.sudoCalls.emplace_back(call.begin(), call.end());
    }
  }
  return outcome;
}

TEST(Installing, GivesTheRootCommandWithoutAskingForAPasswordThatCannotHelp) {
  constexpr const char* kRootCommand = "  apt-get update && apt-get install -y --no-install-recommends zlib1g-dev sox";
  const Sudo refusing{"a sudo that this user may not use",
                      "'-n true') echo 'sudo: a password is required' >&2; exit 1;;\n"
                      "'-n -v') echo 'Sorry, user player may not run sudo on host.' >&2; exit 1;;\n"
                      "*) exit 1;;"};
  const Sudo wrongPassword{"a sudo whose password is not given",
                           "'-n true'|'-n -v') echo 'sudo: a password is required' >&2; exit 1;;\n"
                           "*) exit 1;;"};
  const Sudo willing{"a sudo that needs no password", "'-n true') exit 0;;\n*) exit 1;;"};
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
  EXPECT_EQ(outcome.sudoCalls, std::vector<std::string>{"-n true"});
}

}  // namespace
}  // namespace pelmora
