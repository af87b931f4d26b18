#include <gmock/gmock.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "game_support/drive_process.h"
#include "support/virtual_display.h"

namespace pelmora {
namespace {

using namespace std::chrono_literals;

/// In the pixels of a window half the screen's size.
std::vector<std::string> MoveTo(const nlohmann::json& object, float drop = 0) {
  const std::vector<float> rect = object["rect"];
  return {"mousemove", std::to_string(std::lround((rect[0] + rect[2] / 2) / 2)),
          std::to_string(std::lround((rect[1] + rect[3] / 2 + drop) / 2))};
}

void Mouse(std::vector<std::string> action) {
  action.insert(action.begin(), "xdotool");
  ASSERT_EQ(Process(action).Finish(), 0);
  std::this_thread::sleep_for(150ms);
}

/// A virtual display of the game's window size, for as long as it lives.
class Display : public VirtualDisplay {
 public:
  Display() : VirtualDisplay("540x960") {}
};

/// Reads a game's log as it comes, so that a test can wait for a line for a while. It ends the game when it goes.
class LogWatch {
 public:
  explicit LogWatch(Process& game) : game_(game), reader_([this] { Read(); }) {}
  ~LogWatch() {
    game_.Kill(SIGKILL);
    reader_.join();
  }

  /// Whether a line that holds `words` comes within `limit`. Lines that came before are not looked at again.
  bool Awaits(const std::string& words, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, limit, [&] {
      for (; !lines_.empty(); lines_.pop_front()) {
        if (lines_.front().find(words) != std::string::npos) {
          lines_.pop_front();
          return true;
        }
      }
      return false;
    });
  }

 private:
  void Read() {
    while (const std::optional<std::string> line = game_.ReadLine()) {
      const std::scoped_lock lock(mutex_);
      lines_.push_back(*line);
      arrived_.notify_all();
    }
  }

  Process& game_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
  std::thread reader_;
};

/// The first board as the driver shows it, with the settings in `survey`. Which piece comes first in the tray is up to
/// chance, and differs in the window.
BoardLook SurveyFirstBoard(const TempDir& survey) {
  DriveProcess game(survey.Path());
  game.WaitFor("GamePlay");
  return LookAtBoard(game);
}

/// The game in a window on the display, with the survey's settings, its log on its output.
Process WindowedGame(const TempDir& survey, const TempDir& folder) {
  // Whatever sound device this machine has, or none: the sound library keeps its own complaints to itself.
  unsetenv("SDL_AUDIODRIVER");
  // The board's set-up and each settle are told at the debug level.
  setenv("PELMORA_LOG", "debug", 1);
  return Process(
      {"pelmora", "--data-dir", folder / "data", "--config", survey / "settings.toml", "--window", "540x960"}, true);
}

TEST(RealWindow, TheMousePlacesAPieceAndTheGameQuitsCleanly) {
  const TempDir survey, folder;
  const auto [slots, firstInTray] = SurveyFirstBoard(survey);
  ASSERT_EQ(slots.size(), 6u);

  const Display display;
  Process game = WindowedGame(survey, folder);
  for (std::string line; !line.ends_with("bgImg is not null");) {
    line = game.ReadLine().value();
    EXPECT_THAT(line, testing::Not(testing::StartsWith("ALSA lib")));
  }
  std::this_thread::sleep_for(3s);

  // A piece rides above the finger and settles as it passes its slot, so visiting every slot places it.
  constexpr float kLift = 300;
  Mouse(MoveTo(firstInTray));
  Mouse({"mousedown", "1"});
  for (const float drop : {-40.f, -80.f, -120.f}) Mouse(MoveTo(firstInTray, drop));
  for (const auto& slot : slots) {
    Mouse(MoveTo(slot, kLift));
    std::this_thread::sleep_for(600ms);
  }
  Mouse({"mouseup", "1"});
  EXPECT_EQ(game.Kill(SIGTERM), 0);

  const nlohmann::json placed = DriveProcess(folder.Path()).Get("Datas/DataLevelSave1");
  ASSERT_TRUE(placed.is_string());
  EXPECT_EQ(std::ranges::count(placed.get<std::string>(), ','), 1);
}

TEST(RealWindow, APressSoonAfterAPieceSettlesTakesTheNextOne) {
  const TempDir survey, folder;
  // The row closes up from the left after each settle, so its first place holds a piece while any is left.
  const auto [slots, firstPlace] = SurveyFirstBoard(survey);
  ASSERT_EQ(slots.size(), 6u);

  const Display display;
  Process game = WindowedGame(survey, folder);
  LogWatch log(game);
  ASSERT_TRUE(log.Awaits("bgImg is not null", 60s));
  std::this_thread::sleep_for(3s);

  // Each press follows the last settle by that much; it rests a moment before it heads up, as a quick player's does.
  // The lesson's hand, which would scroll the row, waits for a longer pause.
  constexpr float kLift = 300;
  const std::vector<std::string> place = MoveTo(firstPlace);
  for (const char* delay : {"0", "0.05", "0.2", "0.5", "0.95", "1.2"}) {
    Mouse({"mouseup", "1", "sleep", delay, place[0], place[1], place[2], "mousedown", "1"});
    for (const float drop : {-40.f, -80.f, -120.f}) Mouse(MoveTo(firstPlace, drop));
    // It rides above the finger and settles as it passes its slot.
    bool hasSettled = false;
    for (size_t i = 0; i < slots.size() && !hasSettled; ++i) {
      Mouse(MoveTo(slots[i], kLift));
      hasSettled = log.Awaits("vibration========", 600ms);
    }
    EXPECT_TRUE(hasSettled) << "pressed " << delay << " s after the last settle, or the start";
  }
  Mouse({"mouseup", "1"});
}

TEST(RealWindow, TheGameEndsWhenItsDisplayGoesAway) {
  // A remote desktop that drops, or a display server that dies: the game must not hang on its way out, deaf to
  // every signal but a kill.
  const TempDir folder;
  Display display;
  setenv("PELMORA_LOG", "info", 1);
  Process game({"pelmora", "--data-dir", folder / "data", "--window", "540x960"}, true);
  for (std::string line; !line.ends_with("First frame");) line = game.ReadLine().value();
  // Long enough for the workers, the local services' among them, to be asleep on the clock, as they are in play.
  std::this_thread::sleep_for(4s);
  display.Kill();
  ASSERT_TRUE(game.EndsWithin(20s));
  // It says why it ends, and it does not crash on the way.
  EXPECT_LT(game.Finish(), 128);
}

}  // namespace
}  // namespace pelmora
