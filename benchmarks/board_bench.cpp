#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include "bench_support/measure.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "engine/ui/presenter.h"
#include "engine/ui/scene_fader.h"
#include "engine/ui/window.h"
#include "game_support/board_test.h"
#include "jigsaw/catalogue/level_config_utilities.h"

using namespace pelmora;

namespace {

constexpr Vec2 kWindow{540, 960};
constexpr int kFrames = 600;

/// The median time to draw what `change` leaves, until the last pixel is done.
double FrameTime(Window& window, const std::function<void(int frame)>& change) {
  window.Capture();
  std::vector<double> times;
  for (int frame = 0; frame < kFrames; ++frame) {
    times.push_back(bench::Milliseconds([&] {
      change(frame);
      window.Show();
      glFinish();
    }));
  }
  return bench::Percentile(times, 0.5);
}

double ThreeQuadsTime(Window& window) {
  for (const Ref<Object>& layer : Scenes::Root()->Parent()->Children()) layer->SetActive(false);
  const Ref<Object> quads = Scenes::Root()->Parent()->AddChild("Quads");
  quads->Stretch();
  const Sprite sprite = Sprite::Of(Texture::FromBitmap(Bitmap::Blank(1080, 1920)));
  for (int i = 0; i < 3; ++i) quads->Add<Image>(sprite)->color.a = 0.5f;
  return FrameTime(window, [&](int frame) { quads->Get<Image>()->color.r = frame % 2; });
}

/// The largest board, half done, while a piece is dragged about. Budgets: update and batching under 1 ms at the 99th
/// percentile; 20 draw calls; a whole frame within twice the cost of three full-screen blended quads.
void DragOnTheLargestBoard(benchmark::State& state) {
  const TempDir folder;
  WriteFile(folder / "settings.toml", kQuietSettings);
  Driver drive(
      {.game = {.dataDir = folder / "data", .configFile = folder / "settings.toml"}, .screen = kWindow, .seed = 1});
  if (!drive.WaitUntil([] { return GamePlayController::Instance() && !SceneFader::IsFading(); })) {
    return state.SkipWithError("the game does not start");
  }
  const LevelData largest = std::ranges::max(LevelConfigUtilities::NormalLevelList(), {}, &LevelData::pieceCount);
  OpenBoard(drive, largest);
  Solve(drive, largest.pieceCount / 2);
  drive.Wait(3);

  const Ref<GamePlayController> play = GamePlayController::Instance();
  // Its region is closed, so it settles nowhere.
  TrayPlayer(drive, play->gameScene->controller).PickUp(play->level->lsGrass.back()->lsGoalsPost.front()->piece);
  const auto drag = [&](int frame) { drive.Move(Vec2(540, 900) + Affine::From({0, 0}, frame * 3.f) * Vec2(300, 0)); };

  std::vector<double> updates;
  DrawList list;
  for (auto _ : state) {
    updates.push_back(bench::Milliseconds([&] {
      drag(static_cast<int>(updates.size()));
      Presenter::Present(list);
    }));
  }
  state.counters["update_p99_ms"] = bench::Percentile(updates, 0.99);
  state.counters["draw_calls"] = list.Batches().size();

  Window window({.size = kWindow, .isOffscreen = true});
  state.counters["frame_ms"] = FrameTime(window, drag);
  state.counters["quads_ms"] = ThreeQuadsTime(window);
  state.counters["ratio"] = state.counters["frame_ms"] / state.counters["quads_ms"];
}
BENCHMARK(DragOnTheLargestBoard)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
