#include <benchmark/benchmark.h>

#include "bench_support/measure.h"
#include "game_support/player.h"

using namespace pelmora;

namespace {

constexpr int kLevels = 24, kEditorLevels = 6;

double BareMegabytes() {
  Process bare({"bare_window"}, true);
  bench::AwaitFirstFrame(bare);
  return bench::PeakMegabytes(bare);
}

/// A driver draws only for a screenshot, so one is taken of every screen that a window would have shown.
struct Run {
  TempDir folder;
  DriveProcess game{folder.Path(), "", {"--screen", "540x960", "--seed", "1"}};
  Player player{game};

  Run() {
    player.onSight = [this] { game.Run("screenshot " + (folder / "shot.png").string()); };
  }

  void Win(Player::Collection collection, int number) {
    player.onSight();
    player.OpenLevel(collection, number);
    player.WinAndGoHome();
  }

  void ReportMemory(benchmark::State& state) const {
    state.counters["bare_MB"] = BareMegabytes();
    state.counters["over_bare_MB"] = bench::PeakMegabytes(game) - state.counters["bare_MB"];
  }
};

/// Budget: 100 MB over the bare window.
void LargestLevel(benchmark::State& state) {
  Run run;
  for (const char* key : {"FIRST_TIME_INSTALL 0", "Level_1 1", "CURRENT_LEVEL 24"})
    run.game.Run(std::string("set ") + key);
  run.player.Reach("HomeScene");
  for (auto _ : state) run.Win(Player::Collection::Normal, kLevels);
  run.ReportMemory(state);
}
BENCHMARK(LargestLevel)->Iterations(1)->Unit(benchmark::kSecond);

/// All thirty pictures in one run. Budgets: 200 MB over the bare window, and no update over 8 ms outside a scene's
/// fade.
void AllPictures(benchmark::State& state) {
  Run run;
  run.player.Reach("GamePlay");
  run.game.Run("stats");
  for (auto _ : state) {
    run.player.WinAndGoHome();
    for (int number = 2; number <= kLevels; ++number) run.Win(Player::Collection::Normal, number);
    for (int number = 1; number <= kEditorLevels; ++number) run.Win(Player::Collection::EditorChoice, number);
  }
  run.ReportMemory(state);
  const nlohmann::json update = run.game.Run("stats")["update_ms"];
  state.counters["update_p99_ms"] = update["p99"].get<double>();
  state.counters["update_max_ms"] = update["max_outside_fades"].get<double>();
}
BENCHMARK(AllPictures)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
