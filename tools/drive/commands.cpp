/*
 * Turns one line of text into calls on the driver, the store or the clock, and the outcome into
 * one JSON object. `RunCommand` takes the first word, looks it up in `kCommands` and hands the
 * same `Words` to the handler, so arguments are used up from left to right. A handler writes its
 * results straight into the answer; when it throws, the catch in `RunCommand` builds an error
 * answer instead.
 */
#include "drive/commands.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>

#include "drive/driver.h"
#include "drive/solver.h"
#include "engine/core/scenes.h"
#include "engine/core/screen.h"
#include "engine/io/store.h"
#include "engine/ui/button.h"
#include "engine/ui/presenter.h"

namespace pelmora {
namespace {

using Json = nlohmann::ordered_json;

/// What is left of a command's line.
class Words {
 public:
  // Only a view is kept, so the text must outlive this object.
  explicit Words(std::string_view line) : rest_(line) { Trim(); }

  bool IsEmpty() const { return rest_.empty(); }

  // Without a space `find` gives `npos`, and the minimum makes the word run to the end.
  std::string Next() { return Take(std::min(rest_.find(' '), rest_.size())); }
  /// Names and texts may hold spaces.
  std::string Rest() { return Take(rest_.size()); }

  double Number(double least = -kLargest) {
    const std::string word = Next();
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be a number, so `12px` is refused. The range test is negated as a whole
    // because `from_chars` also reads `nan`, for which both comparisons are false.
    if (error != std::errc() || end != word.data() + word.size() || !(value >= least && value <= kLargest)) {
      throw std::invalid_argument("not a usable number: " + word);
    }
    return value;
  }

  /// Commands count from the top left; the world counts from the bottom.
  Vec2 Point() {
    // Each `Number` uses up a word, so x must be read before y. On a screen 1920 high, `100 200`
    // becomes (100, 1720).
    const double x = Number();
    return {x, Screen::Size().y - Number()};
  }

  bool Switch() {
    const std::string word = Next();
    if (word != "on" && word != "off") throw std::invalid_argument("expected on or off, not " + word);
    return word == "on";
  }

 private:
  static constexpr double kLargest = 1e10;

  // Words, numbers and texts are all taken here, so a missing one throws whichever reader asked.
  // Trimming afterwards keeps `rest_` free of outer blanks, which lets `IsEmpty` mean that no
  // argument is left.
  std::string Take(size_t length) {
    if (rest_.empty()) throw std::invalid_argument("an argument is missing");
    std::string taken(rest_.substr(0, length));
    rest_.remove_prefix(length);
    Trim();
    return taken;
  }

  void Trim() {
    constexpr std::string_view kBlank = " \t\r";
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kBlank), rest_.size()));
    // When nothing is left, `npos + 1` wraps to 0 and the view stays empty.
    rest_ = rest_.substr(0, rest_.find_last_not_of(kBlank) + 1);
  }

  std::string_view rest_;
};

double Tidy(double value) { return std::round(value * 100) / 100; }

void Look(Json& answer) {
  answer["scene"] = Scenes::CurrentName();
  Json& objects = answer["objects"] = Json::array();
  for (const Ref<Object>& object : Presenter::DrawOrder()) {
    if (!object->Parent()) continue;
    const Rect rect = object->WorldRect();
    // The rectangle is left, top, width and height, counted from the top left as in `Point`, so
    // its positions can go back into `down` or `move`.
    Json& entry = objects.emplace_back(Json{
        {"name", object->name},
        {"path", object->Path()},
        {"rect", {Tidy(rect.min.x), Tidy(Screen::Size().y - rect.max.y), Tidy(rect.Size().x), Tidy(rect.Size().y)}}});
    if (const auto text = Driver::TextOf(*object)) entry["text"] = *text;
    if (const Ref<Button> button = object->Get<Button>()) entry["interactable"] = button->interactable;
  }
}

void Get(const std::string& key, Json& answer) {
  answer["value"] = nullptr;
  if (const auto value = Store::Get(key)) std::visit([&](const auto& held) { answer["value"] = held; }, *value);
}

// The value is JSON, so a string needs its quotes; a bare word fails to parse before the store is
// touched.
void Set(Words& words) {
  const std::string key = words.Next();
  const Json value = Json::parse(words.Rest());
  if (value.is_null()) {
    Store::Delete(key);
  } else if (value.is_boolean()) {
    Store::SetInt(key, value.get<bool>());
  } else if (value.is_number_integer()) {
    // Integers must be tested before `is_number`, which is true for them too: `3` is stored as an
    // integer, `3.0` as a double.
    Store::Set(key, value.get<std::int64_t>());
  } else if (value.is_number()) {
    Store::Set(key, value.get<double>());
  } else {
    Store::SetString(key, value.is_string() ? value.get<std::string>() : value.dump());
  }
  Store::Commit();
}

void Stats(Driver& driver, Json& answer) {
  const Driver::Stats stats = driver.TakeStats();
  answer["frames"] = stats.frames;
  answer["update_ms"] = {
      {"p50", stats.p50}, {"p99", stats.p99}, {"max", stats.max}, {"max_outside_fades", stats.maxOutsideFades}};
  answer["errors"] = stats.errors;
  answer["draw_calls"] = stats.drawCalls;
}

void SolveSome(Driver& driver, Words& words, Json& answer) {
  constexpr double kAll = 1e6;
  // `Number` lets through up to 1e10, more than an int holds, so the cap must come before the
  // cast.
  answer["placed"] = Solve(driver, static_cast<int>(words.IsEmpty() ? kAll : std::min(words.Number(0), kAll)));
}

using Command = void (*)(Driver&, Words&, Json& answer);

const std::map<std::string, Command> kCommands = {
    {"wait", [](Driver& driver, Words& words, Json&) { driver.Wait(words.Number(0)); }},
    {"down", [](Driver& driver, Words& words, Json&) { driver.Down(words.Point()); }},
    {"move", [](Driver& driver, Words& words, Json&) { driver.Move(words.Point()); }},
    {"up", [](Driver& driver, Words&, Json&) { driver.Up(); }},
    {"tap", [](Driver& driver, Words& words, Json&) { driver.Tap(words.Rest()); }},
    {"type", [](Driver& driver, Words& words, Json&) { driver.Type(words.Rest()); }},
    {"solve", SolveSome},
    {"look", [](Driver&, Words&, Json& answer) { Look(answer); }},
    {"screenshot", [](Driver& driver, Words& words, Json&) { driver.Screenshot(words.Rest()); }},
    {"get", [](Driver&, Words& words, Json& answer) { Get(words.Rest(), answer); }},
    {"set", [](Driver&, Words& words, Json&) { Set(words); }},
    {"network", [](Driver& driver, Words& words, Json&) { driver.SetNetwork(words.Switch()); }},
    {"focus", [](Driver& driver, Words& words, Json&) { driver.SetFocus(words.Switch()); }},
    {"skip", [](Driver&, Words& words, Json&) { Clock::SkipDate(words.Number()); }},
    {"stats", [](Driver& driver, Words&, Json& answer) { Stats(driver, answer); }},
};

}  // namespace

std::string RunCommand(Driver& driver, const std::string& line) {
  Json answer{{"ok", true}};
  try {
    Words words(line);
    const std::string name = words.IsEmpty() ? "" : words.Next();
    const auto command = kCommands.find(name);
    if (command == kCommands.end()) throw std::invalid_argument("unknown command: " + name);
    command->second(driver, words, answer);
  } catch (const std::exception& error) {
    // Replaces the whole answer, so fields written before the failure are dropped.
    answer = {{"ok", false}, {"error", error.what()}};
  }
  // This runs outside the try; the replace handler keeps text that is not valid UTF-8 from making
  // `dump` throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace pelmora
