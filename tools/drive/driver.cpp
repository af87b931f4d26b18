/*
 * Steps the game frame by frame on a virtual clock and feeds it pointer and text input. Input
 * calls first report the event and then go through `Frames`, so the game has had a frame to react
 * when they return. `Frames` also records how long each step took, and `TakeStats` later drains
 * those records. The offscreen window exists only once a screenshot has been asked for.
 */
#include "drive/driver.h"

#include <chrono>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/store.h"
#include "engine/ui/button.h"
#include "engine/ui/presenter.h"
#include "engine/ui/scene_fader.h"
#include "engine/ui/text_field.h"
#include "engine/ui/window.h"

namespace pelmora {
namespace {

constexpr int kFramesPerSecond = 60;

/// The clock and the dice must be set before any part of the game reads them.
Game::Options Prepare(const Driver::Options& options) {
  Clock::UseVirtual(options.date ? ToUtc(*options.date) : Clock::UtcNow());
  if (options.seed) Random::Seed(*options.seed);
  Game::Options game = options.game;
  game.isHeadless = true;
  return game;
}

}  // namespace

// `game_` is the first member, so `Prepare` sets the clock and the seed before the game is
// constructed.
Driver::Driver(Options options) : game_(Prepare(options)), screen_(options.screen) { Screen::Resize(screen_); }

Driver::~Driver() = default;

void Driver::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    // The wait comes before the timer starts, so time spent on transfers or jobs does not count as
    // update time.
    Clock::WaitUntilIdle(1.0 / kFramesPerSecond);
    const auto start = std::chrono::steady_clock::now();
    game_.Step(1.f / kFramesPerSecond);
    updateTimes_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (window_) window_->Skip();
    if (!SceneFader::IsFading()) longestOutsideFades_ = std::max(longestOutsideFades_, updateTimes_.back());
  }
}

// Rounds to whole frames: 0.2 seconds is 12 frames, and 0.005 seconds is none.
void Driver::Wait(double seconds) { Frames(static_cast<int>(std::lround(seconds * kFramesPerSecond))); }

bool Driver::WaitUntil(const std::function<bool()>& condition, double limit) {
  // The condition is tested before the first frame and again before the limit, so one that already
  // holds costs no frame and one met by the last frame still counts.
  for (const double end = Clock::RealTime() + limit; !condition(); Frames()) {
    if (Clock::RealTime() >= end) return false;
  }
  return true;
}

void Driver::Down(Vec2 point) {
  Input::Press(point);
  Frames();
}

void Driver::Move(Vec2 point) {
  Input::Move(point);
  Frames();
}

void Driver::Up() {
  Input::Release();
  Frames();
}

void Driver::Glide(Vec2 to, int frames) {
  const Vec2 from = Input::Position();
  // Counting from 1 skips the starting point and ends exactly on `to`: four frames stop at 0.25,
  // 0.5, 0.75 and 1 of the way.
  for (int i = 1; i <= frames; ++i) Move(Lerp(from, to, static_cast<float>(i) / frames));
}

void Driver::Tap(const std::string& name) {
  const Ref<Object> object = Find(name);
  if (!object) throw std::runtime_error("no active object is named " + name);
  Down(object->WorldRect().Center());
  Up();
}

void Driver::Type(const std::string& text) {
  if (!TextField::Focused()) throw std::runtime_error("no text field has the focus");
  Input::Type(text);
  Frames();
}

Ref<Object> Driver::Find(const std::string& name) {
  const std::vector<Ref<Object>> objects = Presenter::DrawOrder();
  // Searched from the back because what is drawn last lies in front.
  const auto found =
      std::find_if(objects.rbegin(), objects.rend(), [&](const auto& object) { return object->name == name; });
  return found == objects.rend() ? nullptr : *found;
}

std::optional<std::string> Driver::TextOf(const Object& object) {
  if (const Ref<TextField> field = object.Get<TextField>()) return field->Value();
  const Ref<Text> text = object.Get<Button>() ? object.GetInChildren<Text>() : object.Get<Text>();
  if (!text || !text->IsRunning()) return std::nullopt;
  return text->text;
}

void Driver::Screenshot(const std::filesystem::path& file) {
  if (!window_) window_ = std::make_unique<Window>(Window::Options{.size = screen_, .isOffscreen = true});
  WriteFile(std::filesystem::absolute(file), EncodePng(window_->Capture()), Durability::Cached);
}

void Driver::SetFocus(bool hasFocus) {
  ReportFocus(hasFocus);
  World::Current().SetPaused(!hasFocus);
  Store::Commit();
}

Driver::Stats Driver::TakeStats() {
  std::vector<double> times = std::exchange(updateTimes_, {});
  std::ranges::sort(times);
  const auto percentile = [&](double share) {
    // Nearest rank in the sorted times: of 10, p50 is the fifth and p99 the tenth. The share must
    // be above 0, or the index would wrap.
    return times.empty() ? 0 : times[static_cast<size_t>(std::ceil(share * times.size())) - 1];
  };
  // Draw calls come from presenting the current state once more, not from the frames measured.
  // Errors are the growth of a running total: 5 now and 3 at the last call give 2.
  DrawList list;
  Presenter::Present(list);
  return {.frames = static_cast<int>(times.size()),
          .p50 = percentile(0.5),
          .p99 = percentile(0.99),
          .max = percentile(1),
          .maxOutsideFades = std::exchange(longestOutsideFades_, 0),
          .errors = FailureCount() - std::exchange(reportedErrors_, FailureCount()),
          .drawCalls = static_cast<int>(list.Batches().size())};
}

}  // namespace pelmora
