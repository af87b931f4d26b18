/*
 * Reads commands from standard input, passes each to `RunCommand` with one `Driver` that lives for
 * the whole session, and prints the answers.
 */
#include <charconv>
#include <iostream>

#include "drive/commands.h"
#include "drive/driver.h"
#include "engine/core/guard.h"
#include "platform/app.h"
#include "scenes/command_line.h"

using namespace pelmora;

int main(int argc, char** argv) {
  Driver::Options options;
  CommandLine commandLine("pelmora-drive", "Plays Pelmora with no window: one command a line in, one line of JSON out.",
                          options.game);
  commandLine.AddSize("--screen", "The screen's size in pixels; 1080x1920 unless given", options.screen);
  commandLine.Add("--seed", "N", "Makes the run repeatable", [&](const std::string& text) {
    // The number is parsed straight into the optional. Text left over, as in `42x`, or a minus
    // sign refuses the option.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), options.seed.emplace());
    return error == std::errc() && end == text.data() + text.size();
  });
  commandLine.Add("--date", "YYYY-MM-DDThh:mm:ss", "The device's date at the start", [&](const std::string& text) {
    options.date = ParseDateTime(text);
    return options.date.has_value();
  });

  return commandLine.Run(argc, argv, [&] {
    // A script must never play on the user's own progress by mistake.
    if (options.game.dataDir.empty()) return commandLine.Refuse("--data-dir is required");
    {
      // The inner block destroys the driver, and the game with it, before the failures are counted
      // below.
      Driver driver(options);
      for (std::string line; !platform::App::IsQuitRequested() && std::getline(std::cin, line);) {
        // `std::endl` flushes, so a script waiting on a pipe gets each answer before it sends the
        // next command.
        std::cout << RunCommand(driver, line) << std::endl;
      }
    }
    return FailureCount() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
  });
}
