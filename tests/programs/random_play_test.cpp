// A player who taps at random on a device that keeps dying. docs/driver.md tells how to make a long run of it.

#include <fmt/ranges.h>

#include <deque>
#include <random>
#include <thread>

#include "game_support/drive_process.h"
#include "game_support/progress.h"
#include "jigsaw/play/sliding_tray.h"

namespace pelmora {
namespace {

using nlohmann::json;
using Commands = std::vector<std::string>;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr size_t kCommandsRemembered = 80;
constexpr int kMostStepsOut = 150;
/// The buttons that a player who wants to leave tries first.
const std::set<std::string> kExits{"adClose",
                                   "consentAccept",
                                   "close",
                                   "closeBtn",
                                   "closeButton",
                                   "btnClose",
                                   "homeBtn",
                                   "nextLv",
                                   "skipIntro",
                                   "continueBtn",
                                   "noBtn",
                                   "okButton",
                                   "btnNoThanks",
                                   "reviewLater",
                                   "cancelButton",
                                   "backToHomeBtn",
                                   "closePopupFailConnect"};

int Setting(const char* variable, int fallback) {
  const char* text = std::getenv(variable);
  return text ? std::stoi(text) : fallback;
}

void Append(Commands& commands, const Commands& more) { commands.insert(commands.end(), more.begin(), more.end()); }

/// What `look` shows, boiled down.
struct View {
  struct Control {
    std::string name;
    /// The scene's canvas, a popup or an ad: the second step of the path.
    std::string layer;
    Vec2 centre;
  };

  explicit View(const json& look) : scene(look["scene"]) {
    for (const json& object : look["objects"]) {
      const std::string &name = object["name"].get_ref<const std::string&>(),
                        &path = object["path"].get_ref<const std::string&>();
      const json& rect = object["rect"];
      const Vec2 centre(rect[0].get<float>() + rect[2].get<float>() / 2,
                        rect[1].get<float>() + rect[3].get<float>() / 2);
      names.insert(name);
      if (!Rect{{0, 0}, {kWidth, kHeight}}.Contains(centre)) continue;
      const size_t layerStart = path.find('/') + 1;
      const Control control{name, path.substr(layerStart, path.find('/', layerStart) - layerStart), centre};
      if (object.value("interactable", false)) buttons.push_back(control);
      if (name.starts_with("Piece ") || name.starts_with("Key ")) items.push_back(control);
      if (name.starts_with("Slot ") || name.starts_with("Target ")) places.push_back(control);
    }
    std::ranges::copy_if(buttons, std::back_inserter(front),
                         [&](const Control& button) { return button.layer == buttons.back().layer; });
  }

  /// Pieces or keys are on offer, with no popup or ad over them.
  bool IsPlayable() const { return !items.empty() && !front.empty() && front[0].layer == items[0].layer; }

  std::string scene;
  std::set<std::string> names;
  /// Only those on the screen. `front` holds the buttons of the frontmost layer.
  std::vector<Control> buttons, front, items, places;
};

class RandomPlayer {
 public:
  explicit RandomPlayer(int seed) : dice_(seed) { Launch(); }

  /// Goes on to a first win in any case, since a run that earns nothing can lose nothing.
  void Play(int inputs, int kills) {
    while (inputs_ < inputs || kills_ < kills || progress_.won.empty()) {
      const bool isKillDue = kills_ < kills && inputs_ >= static_cast<double>(inputs) * kills_ / kills;
      isKillDue ? Kill() : PlayRound();
    }
    FindWayOut();
    Quit();
  }

  const Progress& Earned() const { return progress_; }
  std::string History() const { return fmt::format("{}", fmt::join(history_, "\n")); }
  std::string Figures() const {
    return fmt::format("{} inputs, {} kills ({} during a command), {} quits, {} ways out, {} frames; rounds {}",
                       inputs_, kills_, killsInCommand_, quits_, waysOut_, frames_, rounds_);
  }

 private:
  int Roll(int least, int most) { return std::uniform_int_distribution(least, most)(dice_); }
  bool Chance(int percent) { return Roll(1, 100) <= percent; }
  template <class T>
  const T& Pick(const std::vector<T>& choices) {
    return choices[Roll(0, static_cast<int>(choices.size()) - 1)];
  }
  Vec2 Anywhere() { return {Roll(0, kWidth), Roll(0, kHeight)}; }

  static std::string At(const char* verb, Vec2 point) {
    return fmt::format("{} {:.0f} {:.0f}", verb, point.x, point.y);
  }
  static Commands Tap(Vec2 point) { return {At("down", point), "up"}; }

  Commands Drag(Vec2 from, Vec2 to) {
    Commands commands{At("down", from)};
    // Straight up first, which is what takes a piece out of the tray.
    if (Chance(60)) commands.push_back(At("move", from - Vec2(0, 100)));
    for (int step = 1, steps = Roll(1, 5); step <= steps; ++step) {
      commands.push_back(At("move", Lerp(from, to, static_cast<float>(step) / steps)));
    }
    if (Chance(30)) commands.push_back("wait 0.15");
    if (Chance(5)) Append(commands, Interruption());
    commands.push_back("up");
    return commands;
  }

  Commands Interruption() {
    if (Chance(40)) return {Chance(35) ? "network off" : "network on"};
    const int away = Chance(15) ? Roll(8, 50) * 3600 : Roll(1, 300);
    date_ += std::chrono::seconds(away);
    const std::string skip = fmt::format("skip {}", away);
    return Chance(75) ? Commands{"focus off", skip, "wait 0.02", "focus on"} : Commands{skip};
  }

  Commands Gesture(const View& view) {
    const int roll = Roll(1, 100);
    if (roll <= 3) return Interruption();
    if (roll <= 5) return {Pick<std::string>({"type Ada", "type  ", "type Zoë'); --", "type <b>%s{}"})};
    if (roll <= 12) return {fmt::format("wait {}", Roll(1, 20) / 100.0)};
    if (roll <= 24) return Tap(Anywhere());
    if (roll <= 36) return Drag(Anywhere(), Anywhere());
    if (view.IsPlayable() && roll <= 92) {
      const Vec2 from = Pick(view.items).centre;
      if (view.places.empty() || Chance(25)) return Drag(from, {Anywhere().x, from.y});
      return Drag(from, Pick(view.places).centre + Vec2(0, TrayItem::kCarryHeight));
    }
    if (view.buttons.empty()) return Tap(Anywhere());
    return Tap(Pick(Chance(80) ? view.front : view.buttons).centre);
  }

  /// The view goes stale on the way, which is how taps come to land on what is opening or closing. Too short to win a
  /// level and replay it, which would look like lost pieces.
  Commands Burst(const View& view) {
    Commands commands;
    for (int count = Roll(1, 12); count > 0; --count) Append(commands, Gesture(view));
    return commands;
  }

  /// Left to chance alone, a run would hardly get beyond the first few levels.
  Commands Errand() {
    const std::string chapter = fmt::format("tap Chapter {}", progress_.unlockedChapter % 100);
    return Pick<Commands>({{"tap btnContinue", "wait 1"},
                           {"tap btnTab1", "tap collection0", "wait 0.3", "tap btnContinue", "wait 1"},
                           {"tap btnTab0", "wait 0.3", chapter, "wait 1"},
                           {"tap collection1", "wait 0.3"},
                           {"tap dailyGiftButton", "wait 0.6"},
                           {"tap rewardButton", "wait 0.3"}});
  }

  void Note(const std::string& command) {
    history_.push_back(command);
    if (history_.size() > kCommandsRemembered) history_.pop_front();
    presses_ += command.starts_with("down") || command.starts_with("tap");
    inputs_ += !command.starts_with("wait");
  }

  /// Does not wait for the answers.
  void Send(const Commands& commands) {
    for (const std::string& command : commands) Note(command);
    game_->WriteLine(fmt::format("{}", fmt::join(commands, "\n")));
  }

  void Await(size_t answers) {
    for (; answers > 0; --answers) {
      if (!game_->ReadLine()) throw std::runtime_error("the game died");
    }
  }

  /// A command may be refused, as `type` is without a text field.
  void Do(const Commands& commands) {
    Send(commands);
    Await(commands.size());
  }

  View Look() {
    View view(game_->Run("look"));
    history_.push_back(
        fmt::format("# {}, {} in front", view.scene, view.front.empty() ? "nothing" : view.front[0].layer));
    return view;
  }

  void Audit() {
    const json stats = game_->Run("stats");
    if (stats["errors"] != 0) throw std::runtime_error("the engine caught an exception");
    frames_ += stats["frames"].get<int>();
    date_ += std::chrono::milliseconds(stats["frames"].get<int>() * 17);

    const Progress now = Progress::Read(*game_);
    try {
      CheckBalance(now);
      CheckStep(progress_, now, std::exchange(presses_, 0));
    } catch (const std::exception& fault) {
      throw std::runtime_error(
          fmt::format("{}\nbefore: {}\nafter: {}", fault.what(), progress_.ToString(), now.ToString()));
    }
    progress_ = now;
  }

  void PlayRound() {
    const View view = Look();
    ++rounds_[view.scene];
    if (view.IsPlayable() && Chance(25)) {
      Solve(Chance(50) ? 100 : Roll(1, 4));
    } else if (Chance(2)) {
      FindWayOut();
    } else if (view.scene == "HomeScene" && Chance(35)) {
      Do(Errand());
    } else {
      Do(Burst(view));
      if (Chance(view.IsPlayable() ? 10 : 40)) Do({"wait 0.6"});
    }
    Audit();
  }

  /// Whatever has been done to a board, it can still be played.
  void Solve(int count) {
    Do({"wait 0.6"});
    const View before = Look();
    if (!before.IsPlayable()) return;
    const std::string command = fmt::format("solve {}", count);
    Note(command);
    const json answer = game_->Try(command);
    if (answer["ok"] == true) return;
    const View after = Look();
    if (after.scene == before.scene && after.IsPlayable()) throw std::runtime_error("stuck: " + answer.dump());
  }

  /// Leaves by the buttons until the home screen, or the board of a first level that has no way home yet, answers.
  void FindWayOut() {
    ++waysOut_;
    for (int step = 0; step < kMostStepsOut; ++step) {
      const View view = Look();
      const bool isThere = view.scene == "HomeScene" || (view.scene == "GamePlay" && progress_.won.empty());
      if (isThere && !view.names.contains("SettingsBox")) {
        Do({"tap settingBtn", "wait 0.05"});
        if (Look().names.contains("SettingsBox")) return Audit();
      }
      std::vector<View::Control> exits = view.front;
      std::erase_if(exits, [](const View::Control& button) { return !kExits.contains(button.name); });
      if (!exits.empty() && Chance(85)) {
        Do(Tap(Pick(exits).centre));
      } else {
        Do(Tap(view.front.empty() || Chance(30) ? Anywhere() : Pick(view.front).centre));
      }
      Do({"wait 0.7"});
      Audit();
    }
    throw std::runtime_error("there is no way out");
  }

  void Launch() {
    // Frames that were cut short are not counted, and the date must not run backwards.
    date_ += std::chrono::minutes(5);
    Commands arguments{"--seed", std::to_string(Roll(1, 1'000'000)), "--date",
                       FormatDateTime(date_, "%Y-%m-%dT%H:%M:%S")};
    if (Chance(15)) arguments.push_back("--offline");
    history_.push_back(fmt::format("# launch {}", fmt::join(arguments, " ")));
    game_.emplace(folder_.Path(), "", arguments);
  }

  void Quit() {
    ++quits_;
    if (const int status = game_->Finish()) throw std::runtime_error(fmt::format("it quit with status {}", status));
  }

  void KillNow() {
    ++kills_;
    if (game_->Kill() != 128 + SIGKILL) throw std::runtime_error("the game died by itself");
    Launch();
  }

  void KillDuring(const Commands& commands) {
    ++killsInCommand_;
    // The wait keeps frames running, however soon the rest is done.
    Send(commands);
    Send({"wait 200"});
    Await(Roll(0, static_cast<int>(commands.size()) - 1));
    std::this_thread::sleep_for(std::chrono::microseconds(Roll(0, 1 << Roll(8, 18))));
    KillNow();
    Audit();
  }

  void Kill() {
    if (frames_ == 0) {
      // The very first start, which unpacks the levels and makes the account.
      KillDuring({"wait 0.02", "wait 0.5", "wait 0.5", "wait 0.5"});
    } else if (Chance(65)) {
      const View view = Look();
      KillDuring(view.IsPlayable() && Chance(60) ? Commands(Roll(1, 6), "solve 1") : Burst(view));
    } else {
      KillNow();
      if (const Progress left = Progress::Read(*game_); left != progress_) {
        throw std::runtime_error(fmt::format("a kill turned {}\ninto {}", progress_.ToString(), left.ToString()));
      }
    }
    // Untouched, so that whatever the start itself takes or pays shows.
    Do({"wait 4"});
    Audit();
    FindWayOut();
    fmt::print(stderr, "so far: {}\n", Figures());
    if (!Chance(8)) return;
    Quit();
    Launch();
    Audit();
  }

  std::mt19937 dice_;
  TempDir folder_;
  std::optional<DriveProcess> game_;
  DateTime date_ = *ParseDateTime("2026-03-01T10:00:00");
  Progress progress_;
  /// Since the last audit.
  int presses_ = 0;

  std::deque<std::string> history_;
  int inputs_ = 0, kills_ = 0, killsInCommand_ = 0, quits_ = 0, waysOut_ = 0, frames_ = 0;
  std::map<std::string, int> rounds_;
};

TEST(RandomPlay, LosesNothingPaysNothingTwiceAndAlwaysHasAWayOut) {
  const int seed = Setting("PELMORA_RANDOM_SEED", 1);
  RandomPlayer player(seed);
  try {
    player.Play(Setting("PELMORA_RANDOM_INPUTS", 2500), Setting("PELMORA_RANDOM_KILLS", 6));
  } catch (const std::exception& fault) {
    ADD_FAILURE() << fault.what() << "\nafter these commands:\n" << player.History();
  }
  fmt::print("seed {}: {}\n{}\n", seed, player.Figures(), player.Earned().ToString());
}

}  // namespace
}  // namespace pelmora
