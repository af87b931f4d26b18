/*
 * Runs a filter's tests one per process: the environment's SetUp comes before any test, gathers
 * the names of the selected ones, starts this program again for each and exits with the overall
 * result. A child's filter selects a single test, so its SetUp returns at once and the test runs
 * there as usual.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// When the filter selects several tests, runs this program again for each of them.
class OneProcessEach : public testing::Environment {
 public:
  void SetUp() override {
    const testing::UnitTest& all = *testing::UnitTest::GetInstance();
    if (all.test_to_run_count() < 2) return;
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
      for (int t = 0; t < all.GetTestSuite(s)->total_test_count(); ++t) {
        const testing::TestInfo& test = *all.GetTestSuite(s)->GetTestInfo(t);
        if (test.should_run()) names_.push_back(std::string(test.test_suite_name()) + "." + test.name());
      }
    }
    // Exiting here keeps the parent from running a test itself; its exit code is 0 only when each
    // child succeeded.
    std::exit(RunEach());
  }

 private:
  int RunEach() const {
    std::ostringstream failures;
    size_t failed = 0;
    for (const std::string& name : names_) {
      std::string program = "/proc/self/exe", filter = "--gtest_filter=" + name, brief = "--gtest_brief=1";
      char* arguments[] = {program.data(), filter.data(), brief.data(), nullptr};
      std::cout << "[ RUN      ] " << name << std::endl;
      pid_t child = 0;
      // Stays 1 when the child cannot be started, so that test counts as failed.
      int status = 1;
      if (posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ) == 0) waitpid(child, &status, 0);
      // This is the raw wait status, which is 0 only for a normal exit with code 0: a child ended
      // by a signal fails too.
      if (status == 0) continue;
      ++failed;
      failures << "[  FAILED  ] " << name << "\n";
    }
    std::cout << failures.str() << names_.size() - failed << " passed, " << failed << " failed" << std::endl;
    return failed == 0 ? 0 : 1;
  }

  std::vector<std::string> names_;
};

}  // namespace

// The game keeps run-long state in statics, as a game does, so every test gets a process of its own.
int main(int argc, char** argv) {
  // Set before anything is spawned, since the children inherit these through `environ`.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new OneProcessEach);
  return RUN_ALL_TESTS();
}
