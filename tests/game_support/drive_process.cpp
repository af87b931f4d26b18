/*
 * Talks to the driver line by line, one command out and one JSON answer back. Run builds on Try
 * and turns a refusal into an exception, while Find, WaitFor and LookAtBoard work from the object
 * list that `look` returns.
 */
#include "game_support/drive_process.h"

#include "engine/io/files.h"

namespace pelmora {
namespace {

std::vector<std::string> Command(const std::filesystem::path& folder, const std::string& settings,
                                 const std::vector<std::string>& arguments) {
  // Written while the base class's argument is being computed, so the file is there before the
  // process starts.
  WriteFile(folder / "settings.toml", settings, Durability::Cached);
  std::vector<std::string> command{"pelmora-drive", "--data-dir", folder / "data", "--config",
                                   folder / "settings.toml"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

DriveProcess::DriveProcess(const std::filesystem::path& folder, const std::string& settings,
                           const std::vector<std::string>& arguments)
    : Process(Command(folder, settings, arguments)) {}

nlohmann::json DriveProcess::Try(const std::string& command) {
  WriteLine(command);
  const auto answer = ReadLine();
  if (!answer) throw std::runtime_error("the driver ended during: " + command);
  return nlohmann::json::parse(*answer);
}

nlohmann::json DriveProcess::Run(const std::string& command) {
  nlohmann::json answer = Try(command);
  if (answer["ok"] != true) throw std::runtime_error(command + ": " + answer["error"].get<std::string>());
  return answer;
}

nlohmann::json DriveProcess::Find(const std::string& name) {
  const nlohmann::json objects = Run("look")["objects"];
  // Searched from the back: of several objects with one name the last listed is taken, which is
  // the frontmost.
  const auto found =
      std::find_if(objects.rbegin(), objects.rend(), [&](const auto& object) { return object["name"] == name; });
  return found == objects.rend() ? nullptr : *found;
}

void DriveProcess::WaitFor(const std::string& name, double limit) {
  // A scene's root is an object of the scene's name.
  for (double waited = 0; Find(name).is_null(); waited += 0.5) {
    // `waited` adds up only the waits asked for here, so a limit of 30 allows 60 of them and 61
    // looks before the throw.
    if (waited >= limit) throw std::runtime_error("waited in vain for " + name + " in " + Scene());
    Run("wait 0.5");
  }
  Run("wait 0.8");
}

BoardLook LookAtBoard(DriveProcess& drive) {
  BoardLook board;
  const nlohmann::json screen = drive.Run("look");
  for (const auto& object : screen["objects"]) {
    const std::string name = object["name"];
    if (name.starts_with("Slot ")) board.slots.push_back(object);
    // Once a piece is held, later ones are passed over, so the first in list order stays.
    if (name.starts_with("Piece ") && board.firstInTray.is_null()) board.firstInTray = object;
  }
  return board;
}

}  // namespace pelmora
