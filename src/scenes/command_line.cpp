/*
 * Wraps a CLI11 parser whose shared flags write straight into the caller's `Game::Options`. A
 * program adds its own flags first and then calls `Run`, which parses, runs the body and turns
 * exceptions into exit statuses. The parser keeps references to the options and sizes it was
 * given, so these must live until parsing is over.
 */
#include "scenes/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

#include "app/config.h"
#include "platform/settings.h"

namespace pelmora {
namespace {

constexpr int kSmallestSide = 90;
constexpr int kLargestSide = 8192;

}  // namespace

CommandLine::CommandLine(const std::string& program, const std::string& description, Game::Options& options)
    : app_(std::make_unique<CLI::App>(description, program)) {
  app_->set_version_flag("--version", program + " " + std::string(Config::versionName));
  app_->add_option("--data-dir", options.dataDir, "Where the player's progress is kept")->type_name("DIR");
  app_->add_option("--config", options.configFile,
                   "The settings file; " + platform::Settings::DefaultFile().string() + " unless given")
      ->type_name("FILE");
  app_->add_flag("--offline", options.isOffline, "Plays as if there were no network");
  app_->footer(
      "The environment's PELMORA_LOG, set to debug, info, warning or error, is the least that the terminal shows of\n"
      "the log, over the settings' log.level.");
}

// Defined here because the header only declares `CLI::App`, and `unique_ptr` needs the complete
// type to delete it.
CommandLine::~CommandLine() = default;

void CommandLine::Add(const std::string& flag, const std::string& form, const std::string& help, Reader read) {
  // Captures copies, since the check runs during `Run`, long after the arguments of `Add` are
  // gone. Its error is a `ParseError`, so the program ends with status 2.
  const auto check = [=](const std::string& value) {
    if (!read(value)) throw CLI::ValidationError(flag, fmt::format("cannot use \"{}\" as {}", value, form));
  };
  app_->add_option_function<std::string>(flag, check, help)->type_name(form);
}

void CommandLine::AddSize(const std::string& flag, const std::string& help, Vec2& size) {
  Add(flag, "WxH", help, [&size](const std::string& value) {
    std::istringstream text(value);
    int width = 0, height = 0;
    char by = 0;
    text >> width >> by >> height;
    size = {width, height};
    // "1280x720" passes. "1280x720p" leaves text unread and fails on `eof`, "1280x" leaves the
    // height at 0, and "80x720" is under the smallest side.
    return text.eof() && by == 'x' && std::min(width, height) >= kSmallestSide &&
           std::max(width, height) <= kLargestSide;
  });
}

void CommandLine::Explain(const std::string& flag, const std::string& more) {
  // `get_option` throws for an unknown flag, so the flag must have been added before.
  CLI::Option* option = app_->get_option(flag);
  option->description(option->get_description() + more);
}

// An empty name makes CLI11 take the program's name from `argv[0]` when it parses.
void CommandLine::NameAsCalled() { app_->name(); }

int CommandLine::Run(int argc, char** argv, const std::function<int()>& body) {
  try {
    app_->parse(argc, argv);
    return body();
  } catch (const CLI::Success& request) {
    return app_->exit(request);
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what());
  } catch (const platform::SettingsError& error) {
    return Refuse(error.what());
  } catch (const std::exception& error) {
    return Refuse(error.what(), EXIT_FAILURE);
  }
}

int CommandLine::Refuse(const std::string& reason, int status) const {
  std::cerr << app_->get_name() << ": " << reason << '\n';
  return status;
}

}  // namespace pelmora
