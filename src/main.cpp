#include <chrono>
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

  return commandLine.Run(argc, argv, [&] {
    Game game(options);
    Window window(windowOptions);
    Screen::Resize(window.Size());
    if (const auto icon = TryReadFile(Paths::Packaged() / "icon.png")) window.SetIcon(DecodeBitmap(*icon));
    RunLoop(game, window);
    return EXIT_SUCCESS;
  });
}
