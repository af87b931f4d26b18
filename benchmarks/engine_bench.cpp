#include <benchmark/benchmark.h>

#include <thread>

#include "bench_support/measure.h"
#include "engine/anim/tween.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/ui/graphic.h"
#include "engine/ui/presenter.h"
#include "support/temp_dir.h"

using namespace engine;

namespace {

std::vector<std::string> GameCommand(const TempDir& data) {
  WriteFile(data / "empty.toml", "", Durability::Cached);
  return {"pelmora", "--data-dir", data.Path(), "--config", data / "empty.toml", "--window", "540x960", "--offline"};
}

double TimeToFirstFrame(const std::vector<std::string>& command) {
  std::optional<Process> process;
  return bench::Milliseconds([&] { bench::AwaitFirstFrame(process.emplace(command, true)); });
}

/// From the start of the process. Budget: 1.5 times the bare window's.
void FirstFrame(benchmark::State& state) {
  const TempDir data;
  std::vector<double> bare, game;
  for (auto _ : state) {
    bare.push_back(TimeToFirstFrame({"bare_window"}));
    game.push_back(TimeToFirstFrame(GameCommand(data)));
  }
  state.counters["bare_ms"] = bench::Percentile(bare, 0.5);
  state.counters["game_ms"] = bench::Percentile(game, 0.5);
  state.counters["ratio"] = state.counters["game_ms"] / state.counters["bare_ms"];
}
BENCHMARK(FirstFrame)->Iterations(9)->Unit(benchmark::kMillisecond);

/// Level 1's board, untouched. Budget: 5 % of a core.
void StillScreen(benchmark::State& state) {
  constexpr std::chrono::seconds kStartUp(7), kSpan(5);
  const TempDir data;
  Process game(GameCommand(data), true);
  std::this_thread::sleep_for(kStartUp);
  const double before = bench::CpuSeconds(game);
  for (auto _ : state) std::this_thread::sleep_for(kSpan);
  state.counters["percent_of_core"] = (bench::CpuSeconds(game) - before) / kSpan.count() * 100;
}
BENCHMARK(StillScreen)->Iterations(1)->Unit(benchmark::kSecond);

/// Update and batching of 500 objects with 100 running tweens. Budget: 0.5 ms.
void BusyScene(benchmark::State& state) {
  World world;
  for (int i = 0; i < 500; ++i) {
    const Ref<Object> object = world.Root().AddChild("object");
    object->Place(anchor::kBottomLeft, Vec2(i % 20, i / 20) * 50.f + 40.f, {48, 48});
    i % 4 == 0 ? Ref<Graphic>(object->Add<Shape>(kRed, 12)) : object->Add<Image>(Sprites::Get("ui/star"));
    if (i % 5 == 0) tween::Scale(object, 2, 1).Loops(Tween::kForever, LoopKind::Yoyo);
  }
  DrawList list;
  for (auto _ : state) {
    world.Step(1.f / 60);
    Presenter::Present(list);
  }
}
BENCHMARK(BusyScene)->Unit(benchmark::kMillisecond);

}  // namespace
