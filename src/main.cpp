#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include "engine/core/screen.h"
#include "engine/io/files.h"
#include "engine/ui/window.h"
#include "platform/app.h"
#include "scenes/command_line.h"
#include "scenes/game.h"

using namespace pelmora;

namespace {

/// After a stall the game goes on from where it was, rather than leap ahead.
constexpr float kLongestFrame = 0.1f;

std::optional<Bitmap> ReadIcon() {
  const auto file = TryReadFile(Paths::Packaged() / "icon.png");
  return file ? std::optional(DecodeBitmap(*file)) : std::nullopt;
}

void RunLoop(Game& game, Window& window) {
  using Wall = std::chrono::steady_clock;
  using Span = std::chrono::duration<float>;
  Wall::time_point last = Wall::now(), due = last;
  while (window.PumpEvents() && !platform::App::IsQuitRequested()) {
    const Wall::time_point now = Wall::now();
    game.Step(std::min(Span(now - std::exchange(last, now)).count(), kLongestFrame));
    window.Show();
    if (Clock::FrameCount() == 1) Log::Info("First frame");
    due = std::max(due + std::chrono::round<Wall::duration>(Span(1.f / Screen::TargetFrameRate())), Wall::now());
    std::this_thread::sleep_until(due);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Game::Options options;
  Window::Options windowOptions{.title = "Pelmora"};
  CommandLine commandLine("pelmora", "Pelmora, a jigsaw game.", options);
  commandLine.AddSize("--window", "The window's size in pixels", windowOptions.size);
  commandLine.Explain("--data-dir", "; " + Paths::Data().string() + " unless given");
  commandLine.NameAsCalled();

  return commandLine.Run(argc, argv, [&] {
    // With no display, its one line is all that is said, before the game starts its sound and its services.
    Window::ConnectToDisplay(windowOptions);
    Game game(options);
    // Opening the window is the longest part of starting, so the icon is decoded meanwhile.
    std::future<std::optional<Bitmap>> decoding = std::async(std::launch::async, ReadIcon);
    Window window(windowOptions);
    Screen::Resize(window.Size());
    if (std::optional<Bitmap> icon = decoding.get()) window.SetIcon(std::move(*icon));
    RunLoop(game, window);
    return EXIT_SUCCESS;
  });
}
