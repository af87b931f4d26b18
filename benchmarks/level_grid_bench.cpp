#include <benchmark/benchmark.h>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "bench_support/measure.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/ui/presenter.h"
#include "game_support/game_test.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/config_controller.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/scroll_controller.h"

using namespace pelmora;

namespace {

/// A returning player's game. There is one to a process, so every catalogue size shares it.
class HomeScreen {
 public:
  HomeScreen() {
    WriteFile(folder_ / "settings.toml", kQuietSettings, Durability::Cached);
    drive_.emplace(Driver::Options{.game = {.dataDir = folder_ / "data", .configFile = folder_ / "settings.toml"}});
    UseProfile::SetIsFirstTimeInstall(false);
    DataLevelSave::MarkWon(1);
    if (!drive_->WaitUntil([] { return static_cast<bool>(HomeController::Instance()); })) {
      throw std::runtime_error("the home screen did not come");
    }
    shipped_ = LevelConfigUtilities::NormalLevelList();
  }

  /// Opens the screen anew on so many levels, which take turns at the shipped pictures. The player is at the last,
  /// where the cells are dearest to fill.
  Ref<RecyclingList> Open(int count) {
    constexpr int kFirstId = 10'000;
    std::vector<LevelData> levels;
    for (int i = 0; i < count; ++i) levels.emplace_back(shipped_[i % shipped_.size()]).levelId = kFirstId + i;
    GameController::Instance()->configController->AssignList({std::move(levels), {}});
    UseProfile::SetLevelUnlock(count);
    Scenes::Load(SceneName::HOME_SCENE);
    drive_->Wait(1);
    return HomeController::Instance()->homeScene->scrollController->scroller;
  }

  Driver& Drive() { return *drive_; }

 private:
  TempDir folder_;
  std::optional<Driver> drive_;
  std::vector<LevelData> shipped_;
};

int CountObjects(const Object& object) {
  int count = 1;
  object.ForEachChild([&](const Object& child) { count += CountObjects(child); });
  return count;
}

/// Update and batching of each frame while the grid is flung. Budget: 2 ms at the 99th percentile, and as many
/// objects with 5,000 levels as with 50.
void FlingGrid(benchmark::State& state, HomeScreen& home, int levels) {
  constexpr int kSwipeFrames = 5, kCoastFrames = 40;
  constexpr Vec2 kTop{540, 1300}, kBottom{540, 400};
  Driver& drive = home.Drive();
  const Ref<RecyclingList> list = home.Open(levels);
  DrawList drawn;
  std::vector<double> times;
  const auto frame = [&](auto step) {
    // The driver would wait for the job pool inside the step, which a frame of the game never does.
    Clock::WaitUntilIdle(1);
    times.push_back(bench::Milliseconds([&] {
      step();
      Presenter::Present(drawn);
    }));
  };

  double travelled = 0;
  for (auto _ : state) {
    const float start = list->Offset();
    const bool goesUp = start > list->MaxOffset() / 2;
    const Vec2 from = goesUp ? kTop : kBottom, to = goesUp ? kBottom : kTop;
    frame([&] { drive.Down(from); });
    for (int i = 1; i <= kSwipeFrames; ++i) {
      const Vec2 point = Lerp(from, to, static_cast<float>(i) / kSwipeFrames);
      frame([&] { drive.Move(point); });
    }
    frame([&] { drive.Up(); });
    for (int i = 0; i < kCoastFrames; ++i) frame([&] { drive.Frames(); });
    travelled += std::abs(list->Offset() - start);
  }
  state.counters["p50_ms"] = bench::Percentile(times, 0.5);
  state.counters["p99_ms"] = bench::Percentile(times, 0.99);
  state.counters["objects"] = CountObjects(*Scenes::Root());
  state.counters["screens_scrolled"] = travelled / list->ViewLength();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  HomeScreen home;
  for (const int levels : {50, 5000}) {
    benchmark::RegisterBenchmark(fmt::format("FlingGrid/{}", levels).c_str(),
                                 [&home, levels](benchmark::State& state) { FlingGrid(state, home, levels); })
        ->Iterations(60)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
}
