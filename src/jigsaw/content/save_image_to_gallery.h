#pragma once

#include <memory>
#include <string>

#include "app/prelude.h"
#include "engine/io/bitmap.h"

namespace pelmora {

/// Fetches the full picture of the level being played, keeps it in memory only, and saves it to the device's gallery.
/// Main thread only. Wrap the two actions in `Owned`: a save ends in a later frame.
class SaveImageToGallery {
 public:
  /// Drops the picture in memory, and any fetch under way, for this one.
  static void PreDownloadImage(const std::string& fullImageId);
  /// Does nothing while a fetch is under way.
  static void RetryDownloadImage(const std::string& fullImageId);
  static bool IsImageReady();

  /// Fails at once when the picture is not ready.
  static void SaveCurrentImage(int realLevel, Action onSuccess, Action onFail);
  static void SaveImage(std::shared_ptr<const Bitmap> image, const std::string& imageName, Action onSuccess,
                        Action onFail);
};

}  // namespace pelmora
