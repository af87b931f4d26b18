/*
 * Saves pictures as PNG files in album folders. Save hands the encoding and writing to a job, and
 * then posts the outcome to the main thread, where the caller's callback runs.
 */
#include "platform/gallery.h"

#include <sstream>

#include "engine/core/jobs.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "platform/device.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

/// The desktop notes the folder's name, which depends on the user's language, as `XDG_PICTURES_DIR="$HOME/Bilder"`.
fs::path UsersPictures() {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=\"", kHome = "$HOME/";
  const char* homeVariable = std::getenv("HOME");
  const fs::path home = homeVariable ? fs::path(homeVariable) : engine::Paths::Data();
  std::istringstream lines(engine::TryReadFile(engine::Paths::Config().parent_path() / "user-dirs.dirs").value_or(""));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kKey)) continue;
    // With the line above, the key takes 18 characters and the closing quote is at 30, so the 12
    // between are "$HOME/Bilder", which becomes "Bilder" under the home folder. An absolute path
    // replaces the home folder when joined to it.
    const std::string folder = line.substr(kKey.size(), line.find('"', kKey.size()) - kKey.size());
    return home / (folder.starts_with(kHome) ? folder.substr(kHome.size()) : folder);
  }
  return home / "Pictures";
}

fs::path Write(const engine::Bitmap& picture, const std::string& album, const std::string& name) {
  // Both names become parts of a path, so they are checked before anything is encoded or written.
  if (!engine::IsPlainFileName(album) || !engine::IsPlainFileName(name)) throw std::runtime_error("a bad name");
  const engine::Bytes png = engine::EncodePng(picture);
  const fs::path folder = Gallery::Folder() / album;
  fs::path file = folder / (name + ".png");
  for (int copy = 2; fs::exists(file); ++copy) file = folder / fmt::format("{} ({}).png", name, copy);
  engine::WriteFile(file, png);
  return file;
}

}  // namespace

fs::path Gallery::Folder() { return Device::IsHeadless() ? engine::Paths::Data() / "gallery" : UsersPictures(); }

void Gallery::Save(std::shared_ptr<const engine::Bitmap> picture, const std::string& album, const std::string& name,
                   Callback onDone) {
  engine::Jobs::Run([=] {
    fs::path file;
    try {
      // Assigned only once the write has succeeded, so an empty path stands for failure below.
      file = Write(*picture, album, name);
    } catch (const std::exception& error) {
      engine::Log::Error("The picture cannot be saved: {}", error.what());
    }
    engine::MainThread::Post([onDone, file] { onDone(!file.empty(), file); });
  });
}

}  // namespace platform
