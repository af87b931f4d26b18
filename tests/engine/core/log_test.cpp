/*
 * Writes one message at each level and checks where it turns up: on standard error, which depends
 * on the threshold, or with a listener, which doesn't. TerminalCapture swaps standard error for a
 * file while it lives, and LogCapture gathers what a listener hears. The threshold and the on-off
 * switch are global, so tests that change them put them back.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

/// What is written to standard error while it lives.
class TerminalCapture {
 public:
  TerminalCapture() : saved_(dup(STDERR_FILENO)) {
    // Anything still buffered must go to the real terminal before the descriptor changes.
    std::fflush(stderr);
    std::FILE* file = std::fopen((folder_ / "stderr").c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    // dup2 gave standard error its own copy of the descriptor, so closing the file leaves the
    // capture running.
    std::fclose(file);
  }
  ~TerminalCapture() { Restore(); }

  std::string Text() {
    // Ends the capture, so the text is flushed to the file before it is read; later output goes to
    // the terminal again.
    Restore();
    std::stringstream text;
    text << std::ifstream(folder_ / "stderr").rdbuf();
    return text.str();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    // The -1 makes a second call do nothing, as the destructor also runs after Text.
    close(std::exchange(saved_, -1));
  }

  TempDir folder_;
  int saved_;
};

void WriteOneOfEach() {
  Log::Debug("traced {}", 1);
  Log::Info("happened {}", 2);
  Log::Warning("recovered {}", 3);
  Log::Error("lost {}", 4);
}

TEST(LogTest, TheTerminalShowsWarningsAndErrorsUnlessTheThresholdIsMoved) {
  const std::pair<Log::Level, std::string_view> cases[] = {
      {Log::Level::Warning, "WE"}, {Log::Level::Debug, "DIWE"}, {Log::Level::Error, "E"}};
  ASSERT_EQ(Log::Threshold(), Log::Level::Warning);
  for (const auto& [threshold, shown] : cases) {
    Log::SetThreshold(threshold);
    TerminalCapture terminal;
    WriteOneOfEach();
    const std::string text = terminal.Text();
    std::string letters;
    for (const auto& [letter, line] :
         {std::pair{'D', "traced 1"}, {'I', "happened 2"}, {'W', "recovered 3"}, {'E', "lost 4"}}) {
      if (text.find(fmt::format(" {} {}\n", letter, line)) != std::string::npos) letters += letter;
    }
    EXPECT_EQ(letters, shown) << text;
  }
  Log::SetThreshold(Log::Level::Warning);
}

TEST(LogTest, AListenerHearsEveryLevelWhateverTheThreshold) {
  const LogCapture log;
  TerminalCapture terminal;
  WriteOneOfEach();
  EXPECT_EQ(log.Text(), "traced 1\nhappened 2\nrecovered 3\nlost 4\n");
  EXPECT_EQ(terminal.Text().find("traced"), std::string::npos);
}

TEST(LogTest, SwitchedOffSaysNothingAnywhere) {
  const LogCapture log;
  TerminalCapture terminal;
  Log::SetEnabled(false);
  WriteOneOfEach();
  Log::SetEnabled(true);
  EXPECT_EQ(log.Text(), "");
  EXPECT_EQ(terminal.Text(), "");
}

TEST(LogTest, KnowsTheLevelsByName) {
  EXPECT_EQ(Log::ParseLevel("debug"), Log::Level::Debug);
  EXPECT_EQ(Log::ParseLevel("error"), Log::Level::Error);
  for (const char* name : {"", "Debug", "warn", "verbose"}) EXPECT_FALSE(Log::ParseLevel(name)) << name;
}

}  // namespace
}  // namespace engine
