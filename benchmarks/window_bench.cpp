// The real window on a virtual display with software GL, where every pixel drawn is paid for by the processor. Each
// screen's share of a core is set against that of the bare window redrawing its one quad 60 times a second, in the
// same run. Budgets: a screen at rest at most half of the bare redraw; a drag no dearer than a full redraw of the
// board. The window is 540x960, or the size that PELMORA_BENCH_WINDOW gives, such as 1080x1920; the game's screen is
// 1080x1920 at both.

#include <benchmark/benchmark.h>

#include <thread>

#include "bench_support/measure.h"
#include "engine/io/files.h"
#include "game_support/drive_process.h"
#include "support/virtual_display.h"

using namespace pelmora;

namespace {

using namespace std::chrono_literals;

constexpr auto kSpan = 5s;
/// A page of the carousel glides into place in about 56 frames.
constexpr auto kSlideTime = 950ms;
constexpr float kCarouselShare = 236.f / 1920;
/// Start-up, the loading screen and a scene's fade.
constexpr auto kSettling = 9s;
/// Of the game's screen, whatever the window's size.
constexpr float kScreenWidth = 1080;

struct WindowSize {
  int width = 540, height = 960;

  /// Scaled from the window's size.
  std::string Scaled(float share) const {
    return std::to_string(std::lround(width * share)) + "x" + std::to_string(std::lround(height * share));
  }
};

const WindowSize& TheWindow() {
  static const WindowSize size = [] {
    WindowSize read;
    const char* given = std::getenv("PELMORA_BENCH_WINDOW");
    if (given && std::sscanf(given, "%dx%d", &read.width, &read.height) != 2) read = {};
    return read;
  }();
  return size;
}

/// A virtual display for the whole run, which the window fills, so that the mouse moves in the window's pixels.
class Display : public VirtualDisplay {
 public:
  Display() : VirtualDisplay(TheWindow().Scaled(1)) {}
};

Display& TheDisplay() {
  static Display display;
  return display;
}

/// A share of a core over `span`, while `during` runs now and then.
double PercentOfCore(
    const Process& process, const std::function<void()>& during = [] {}, std::chrono::seconds span = kSpan) {
  const double before = bench::CpuSeconds(process);
  const auto start = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - start < span) {
    during();
    std::this_thread::sleep_for(16ms);
  }
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  return (bench::CpuSeconds(process) - before) / spent.count() * 100;
}

/// Of the whole window, or of a window as wide and `share` as tall.
double BareRedraw(float share = 1) {
  const WindowSize& window = TheWindow();
  const std::string size =
      std::to_string(window.width) + "x" + std::to_string(std::lround(static_cast<float>(window.height) * share));
  Process bare({"bare_window", "--redraw", size}, true);
  bench::AwaitFirstFrame(bare);
  return PercentOfCore(bare);
}

Process Game(const TempDir& folder, const std::vector<std::string>& more = {}) {
  std::vector<std::string> command{
      "pelmora",  "--data-dir",         folder / "data", "--config", folder / "settings.toml",
      "--window", TheWindow().Scaled(1)};
  command.insert(command.end(), more.begin(), more.end());
  return Process(command, true);
}

void Report(benchmark::State& state, double bare, double game) {
  state.counters["bare_percent"] = bare;
  state.counters["game_percent"] = game;
  state.counters["ratio"] = game / bare;
}

/// The game's share against the bare redraw's over `span`, once it has started on `folder` and settled, with nothing
/// touched.
void MeasureAtRest(benchmark::State& state, const TempDir& folder, std::chrono::seconds span = kSpan) {
  for (auto _ : state) {
    const double bare = BareRedraw();
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    Report(state, bare,
           PercentOfCore(
               game, [] {}, span));
  }
}

void Mouse(std::vector<std::string> action) {
  action.insert(action.begin(), "xdotool");
  Process(action).Finish();
}

/// A point of the screen in the window's pixels.
std::vector<std::string> MoveTo(float x, float y) {
  const float scale = static_cast<float>(TheWindow().width) / kScreenWidth;
  return {"mousemove", std::to_string(std::lround(x * scale)), std::to_string(std::lround(y * scale))};
}

/// The centre of an object that the driver looked at.
std::vector<std::string> MoveTo(const nlohmann::json& object, float lift = 0) {
  const std::vector<float> rect = object["rect"];
  return MoveTo(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2 - lift);
}

void Click(const nlohmann::json& object) {
  Mouse(MoveTo(object));
  Mouse({"click", "1"});
  // Off every button, where the pointer's presence changes nothing.
  Mouse(MoveTo(kScreenWidth - 2, 2));
}

/// The frontmost object of that name that the driver sees.
nlohmann::json Find(DriveProcess& drive, const std::string& name) {
  nlohmann::json found;
  const nlohmann::json look = drive.Run("look");
  for (const nlohmann::json& object : look["objects"]) {
    if (object["name"] == name) found = object;
  }
  if (found.is_null()) throw std::runtime_error("the driver sees no " + name + " in " + look.dump().substr(0, 300));
  return found;
}

/// A player past the first levels, at home, with the boards around his level on disk: the preload has fetched them
/// while he played the first ones. Left to fetch them while a screen is measured, it would add the check of each
/// board that it keeps, a tenth of a second of decoding every three or four seconds, to what the screen costs.
void PlayedFolder(const TempDir& folder) {
  DriveProcess drive(folder.Path());
  for (const char* key : {"FIRST_TIME_INSTALL 0", "CURRENT_LEVEL 3", "CURRENT_LEVEL_PLAY_1 3", "Level_1 1",
                          "Complete_1 1", "Level_2 1", "Complete_2 1"}) {
    drive.Run(std::string("set ") + key);
  }
  // A sweep rests three seconds after each board, and the driver runs that rest as fast as it can.
  drive.Run("wait 180");
}

/// Where the home screen's controls are, as the driver sees them.
struct HomeLook {
  nlohmann::json storyTab, rankingTab, giftCard, firstChapter;
};

HomeLook LookAtHome(const TempDir& folder) {
  DriveProcess drive(folder.Path());
  drive.WaitFor("btnTab0");
  drive.Run("wait 2");
  HomeLook look{.storyTab = Find(drive, "btnTab0"), .rankingTab = Find(drive, "btnTab2")};
  look.giftCard = Find(drive, "dailyGiftButton");
  drive.Run("tap btnTab0");
  drive.WaitFor("objContinue");
  look.firstChapter = Find(drive, "objContinue");
  return look;
}

/// The game started on `folder`, settled at home, led elsewhere by `steps` and settled there, with nothing touched.
void MeasureAfter(benchmark::State& state, const TempDir& folder, const std::function<void()>& steps,
                  std::chrono::seconds settling) {
  for (auto _ : state) {
    const double bare = BareRedraw();
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    steps();
    std::this_thread::sleep_for(settling);
    if (game.EndsWithin(0ms)) return state.SkipWithError("the game has ended");
    Report(state, bare, PercentOfCore(game));
  }
}

/// The first launch: the consent form over the loading screen and its clouds.
void ConsentForm(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  WriteFile(folder / "settings.toml", "", Durability::Cached);
  MeasureAtRest(state, folder);
}
BENCHMARK(ConsentForm)->Iterations(1)->Unit(benchmark::kSecond);

/// The home screen with its carousel, whose pages turn by themselves, and its pulsing marker, over the usual span,
/// over one that holds two of the carousel's turns, 5 s apart, and over a minute.
void HomeScreen(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  MeasureAtRest(state, folder, std::chrono::seconds(state.range(0)));
}
BENCHMARK(HomeScreen)
    ->ArgName("seconds")
    ->Arg(kSpan.count())
    ->Arg(10)
    ->Arg(60)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

/// The carousel's slide alone: the wheel over it turns a page one way and then back, each as soon as the last has
/// come to rest, so that nearly every frame of the span is one of a slide. Beside the bare redraw of the whole window,
/// that of a window the size of the strip that a slide changes, the carousel's 236 rows of the screen's 1920.
void CarouselSlide(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const nlohmann::json card = LookAtHome(folder).giftCard;
  for (auto _ : state) {
    const double bare = BareRedraw(), strip = BareRedraw(kCarouselShare);
    Process game = Game(folder);
    std::this_thread::sleep_for(kSettling);
    Mouse(MoveTo(card));
    auto due = std::chrono::steady_clock::now();
    bool isForward = true;
    Report(state, bare, PercentOfCore(game, [&] {
             if (std::chrono::steady_clock::now() < due) return;
             // Button 5 turns the wheel toward the next page, 4 back.
             Mouse({"click", isForward ? "5" : "4"});
             isForward = !isForward;
             due += kSlideTime;
           }));
    state.counters["strip_percent"] = strip;
    state.counters["strip_ratio"] = state.counters["game_percent"] / strip;
  }
}
BENCHMARK(CarouselSlide)->Iterations(1)->Unit(benchmark::kSecond);

/// The daily gift's popup, with its shining present, over the home screen.
void GiftPopup(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const nlohmann::json card = LookAtHome(folder).giftCard;
  MeasureAfter(
      state, folder,
      [&] {
        // The carousel turns on its own; swiped back to its first page, it shows the gift's card.
        for (int swipe = 0; swipe < 3; ++swipe) {
          Mouse(MoveTo(card));
          Mouse({"mousedown", "1"});
          for (const float x : {300.f, 600.f, 900.f}) Mouse(MoveTo(x, 282));
          Mouse({"mouseup", "1"});
          std::this_thread::sleep_for(100ms);
        }
        std::this_thread::sleep_for(600ms);
        Click(card);
      },
      5s);
}
BENCHMARK(GiftPopup)->Iterations(1)->Unit(benchmark::kSecond);

/// The list of chapters.
void StoryTab(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const nlohmann::json tab = LookAtHome(folder).storyTab;
  MeasureAfter(
      state, folder, [&] { Click(tab); }, 4s);
}
BENCHMARK(StoryTab)->Iterations(1)->Unit(benchmark::kSecond);

/// The ranking, which has no server to ask.
void Ranking(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const nlohmann::json tab = LookAtHome(folder).rankingTab;
  MeasureAfter(
      state, folder, [&] { Click(tab); }, 4s);
}
BENCHMARK(Ranking)->Iterations(1)->Unit(benchmark::kSecond);

/// The first chapter, untouched once its first words are typed out: its rain, its people's breathing and fidgets, and
/// its blinking marker.
void Chapter(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const HomeLook home = LookAtHome(folder);
  MeasureAfter(
      state, folder,
      [&] {
        Click(home.storyTab);
        std::this_thread::sleep_for(2s);
        Click(home.firstChapter);
      },
      22s);
}
BENCHMARK(Chapter)->Iterations(1)->Unit(benchmark::kSecond);

/// The home screen once the window has grown by a pixel, grown much, shrunk below its size and come back, as a
/// player's dragged border does.
void Resize(benchmark::State& state) {
  TheDisplay();
  const TempDir folder;
  PlayedFolder(folder);
  const std::string first = TheWindow().Scaled(1);
  MeasureAfter(
      state, folder,
      [&] {
        const std::string taller = std::to_string(TheWindow().width) + "x" + std::to_string(TheWindow().height + 1);
        for (const std::string& size : {taller, TheWindow().Scaled(1.3f), TheWindow().Scaled(0.83f), first}) {
          const auto x = size.find('x');
          Mouse({"search", "--name", "Pelmora", "windowsize", "%@", size.substr(0, x), size.substr(x + 1)});
          std::this_thread::sleep_for(1s);
        }
      },
      3s);
}
BENCHMARK(Resize)->Iterations(1)->Unit(benchmark::kSecond);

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
      Mouse(MoveTo(540 + std::cos(angle) * 120, 1720 + std::sin(angle) * 120));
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
