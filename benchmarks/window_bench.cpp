// The real window on a virtual display with software GL, where every pixel drawn is paid for by the processor. Each
// screen's share of a core is set against that of the bare window redrawing its one quad 60 times a second, in the
// same run. Budgets: a screen at rest at most half of the bare redraw; a drag no dearer than a full redraw of the
// board.

#include <benchmark/benchmark.h>

#include <thread>

#include "bench_support/measure.h"
#include "engine/io/files.h"
#include "game_support/drive_process.h"

using namespace pelmora;

namespace {

using namespace std::chrono_literals;

constexpr auto kSpan = 5s;
/// Start-up, the loading screen and a scene's fade.
constexpr auto kSettling = 9s;
constexpr const char* kWindow = "540x960";

/// A virtual display for the whole run, which the window fills, so that the mouse moves in the window's pixels.
class Display {
 public:
  Display() {
    setenv("DISPLAY", (":" + server_.ReadLine().value()).c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
  }

 private:
  Process server_{{"Xvfb", "-displayfd", "1", "-screen", "0", "540x960x24", "-nolisten", "tcp"}};
};

Display& TheDisplay() {
  static Display display;
  return display;
}

/// A share of a core over the span, while `during` runs now and then.
double PercentOfCore(
    const Process& process, const std::function<void()>& during = [] {}) {
  const double before = bench::CpuSeconds(process);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < kSpan) {
    during();
    std::this_thread::sleep_for(16ms);
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return (bench::CpuSeconds(process) - before) / spent.count() * 100;
}

double BareRedraw() {
  Process bare({"bare_window", "--redraw"}, true);
  bench::AwaitFirstFrame(bare);
  return PercentOfCore(bare);
}

Process Game(const TempDir& folder, const std::vector<std::string>& more = {}) {
  std::vector<std::string> command{"pelmora",  "--data-dir", folder / "data", "--config", folder / "settings.toml",
                                   "--window", kWindow};
  command.insert(command.end(), more.begin(), more.end());
  return Process(command, true);
}

void Report(benchmark::State& state, double bare, double game) {
  state.counters["bare_percent"] = bare;
  state.counters["game_percent"] = game;
  state.counters["ratio"] = game / bare;
}

/// The game's share against the bare redraw's, once it has started on `folder` and settled, with nothing touched.
void MeasureAtRest(benchmark::State& state, const TempDir& folder) {
  for (auto _ : state) {
    const double bare = BareRedraw();
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    Report(state, bare, PercentOfCore(game));
  }
}

void Mouse(std::vector<std::string> action) {
  action.insert(action.begin(), "xdotool");
  Process(action).Finish();
}

/// The centre of an object that the driver looked at, in the window's pixels, which are half the screen's.
std::vector<std::string> MoveTo(const nlohmann::json& object, float lift = 0) {
  const std::vector<float> rect = object["rect"];
  const int x = static_cast<int>(std::lround((rect[0] + rect[2] / 2) / 2));
  const int y = static_cast<int>(std::lround((rect[1] + rect[3] / 2 - lift) / 2));
  return {"mousemove", std::to_string(x), std::to_string(y)};
}

/// The first launch: the consent form over the loading screen and its clouds.
void ConsentForm(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  WriteFile(folder / "settings.toml", "", Durability::Cached);
  MeasureAtRest(state, folder);
}
BENCHMARK(ConsentForm)->Iterations(1)->Unit(benchmark::kSecond);

/// The home screen with its carousel and its pulsing marker.
void HomeScreen(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  {
    DriveProcess drive(folder.Path());
    for (const char* key : {"FIRST_TIME_INSTALL 0", "CURRENT_LEVEL 3", "CURRENT_LEVEL_PLAY_1 3", "Level_1 1",
                            "Complete_1 1", "Level_2 1", "Complete_2 1"}) {
      drive.Run(std::string("set ") + key);
    }
    drive.Run("wait 1");
  }
  MeasureAtRest(state, folder);
}
BENCHMARK(HomeScreen)->Iterations(1)->Unit(benchmark::kSecond);

/// The first board, untouched, and then a piece dragged round and round over it.
void Board(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  nlohmann::json piece;
  {
    DriveProcess survey(folder.Path());
    survey.WaitFor("GamePlay");
    survey.Run("wait 5");
    piece = LookAtBoard(survey).firstInTray;
  }
  if (piece.is_null()) return state.SkipWithError("the board has no piece in its tray");
  std::filesystem::remove_all(folder / "data");
  for (auto _ : state) {
    const double bare = BareRedraw();
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    Report(state, bare, PercentOfCore(game));
    Mouse(MoveTo(piece));
    Mouse({"mousedown", "1"});
    for (const float lift : {40.f, 80.f, 160.f, 300.f}) Mouse(MoveTo(piece, lift));
    int step = 0;
    state.counters["drag_percent"] = PercentOfCore(game, [&] {
      const float angle = static_cast<float>(step++) * 0.15f;
      Mouse({"mousemove", std::to_string(270 + static_cast<int>(std::cos(angle) * 60)),
             std::to_string(860 + static_cast<int>(std::sin(angle) * 60))});
    });
    state.counters["drag_ratio"] = state.counters["drag_percent"] / bare;
    Mouse({"mouseup", "1"});
  }
}
BENCHMARK(Board)->Iterations(1)->Unit(benchmark::kSecond);

/// The finished first picture, moving, once the win's show is over.
void WinScreen(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  BoardLook board;
  {
    DriveProcess drive(folder.Path());
    drive.WaitFor("GamePlay");
    drive.Run("wait 5");
    drive.Run("solve 5");
    drive.Run("wait 2");
  }
  {
    // As the window will open it: the one piece left, first in the tray.
    DriveProcess survey(folder.Path());
    survey.WaitFor("GamePlay");
    survey.Run("wait 5");
    board = LookAtBoard(survey);
    survey.Kill();
  }
  const auto& [slots, last] = board;
  if (last.is_null() || slots.empty()) return state.SkipWithError("the board has no piece left in its tray");
  for (auto _ : state) {
    const double bare = BareRedraw();
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    Mouse(MoveTo(last));
    Mouse({"mousedown", "1"});
    for (const float lift : {40.f, 80.f, 120.f}) Mouse(MoveTo(last, lift));
    for (const auto& slot : slots) {
      Mouse(MoveTo(slot, -300));
      std::this_thread::sleep_for(300ms);
    }
    Mouse({"mouseup", "1"});
    std::this_thread::sleep_for(kSettling);
    Report(state, bare, PercentOfCore(game));
  }
}
BENCHMARK(WinScreen)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
