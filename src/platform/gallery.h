#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/io/bitmap.h"

namespace platform {

/// The device's photo gallery. On a desktop, an album is a folder in the user's pictures folder.
class Gallery {
 public:
  using Callback = std::function<void(bool isSaved, const std::filesystem::path& file)>;

  /// Where the albums are. On a headless device that is "gallery" in the data folder.
  static std::filesystem::path Folder();

  /// Writes a PNG on the job pool, numbered if need be so that it replaces nothing. `onDone` runs on the main thread.
  static void Save(std::shared_ptr<const engine::Bitmap> picture, const std::string& album, const std::string& name,
                   Callback onDone);
};

}  // namespace platform
