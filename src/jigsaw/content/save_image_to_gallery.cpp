/*
 * Holds one full picture, and the request and routine that fetch it, in state that belongs to the
 * current World. PreDownloadImage clears all three and starts a fetch through RetryDownloadImage;
 * Fetch stores the decoded bitmap, whose presence is what IsImageReady reports. Saving passes that
 * bitmap to the platform's gallery.
 */
#include "jigsaw/content/save_image_to_gallery.h"

#include "app/config.h"
#include "engine/core/jobs.h"
#include "engine/core/world.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "jigsaw/content/static_controller.h"
#include "platform/gallery.h"

namespace pelmora {
namespace {

struct FullPicture : Tracked {
  std::shared_ptr<const Bitmap> _currentImage;
  HttpRequest _currentRequest;
  TaskHandle fetch;
};

FullPicture& Current() { return World::Current().State<FullPicture>(); }

Routine Fetch(std::string url) {
  const HttpOptions options{
      .url = url, .headers = {{"Cache-Control", "no-cache"}}, .stallInterval = StaticController::DownloadIntervalTime};
  // Kept in the state too, so that PreDownloadImage can abort the transfer from outside the
  // routine.
  const HttpRequest request = Current()._currentRequest = Http::Send(options);
  const HttpResponse response = co_await request;
  Current()._currentRequest = {};
  // Cleared before the answer is judged, so a failed or unreadable fetch leaves no picture.
  Current()._currentImage = nullptr;
  if (!response.IsSuccess()) co_return;
  try {
    Background decode([body = response.body] { return std::make_shared<const Bitmap>(DecodeBitmap(body)); });
    const auto image = co_await decode;
    Current()._currentImage = image;
  } catch (const std::runtime_error& error) {
    Log::Error("The full picture is unreadable: {}", error.what());
  }
}

}  // namespace

void SaveImageToGallery::PreDownloadImage(const std::string& fullImageId) {
  // Stopped, not only aborted: its failure would otherwise clear the next level's picture.
  Current().fetch.Stop();
  std::exchange(Current()._currentRequest, {}).Abort();
  Current()._currentImage = nullptr;
  RetryDownloadImage(fullImageId);
}

void SaveImageToGallery::RetryDownloadImage(const std::string& fullImageId) {
  // PreDownloadImage has to stop the old fetch first, or this test would turn the new picture
  // away. An id that is not a plain name starts nothing.
  if (Current().fetch.IsRunning() || !IsPlainFileName(fullImageId)) return;
  Current().fetch = StartRoutine(Current(), Fetch(StaticController::GetNetPath(fullImageId)));
}

bool SaveImageToGallery::IsImageReady() { return Current()._currentImage != nullptr; }

void SaveImageToGallery::SaveCurrentImage(int realLevel, Action onSuccess, Action onFail) {
  if (!IsImageReady()) return Call(onFail);
  SaveImage(Current()._currentImage, fmt::format("Level {}", realLevel), std::move(onSuccess), std::move(onFail));
}

void SaveImageToGallery::SaveImage(std::shared_ptr<const Bitmap> image, const std::string& imageName, Action onSuccess,
                                   Action onFail) {
  // The save holds a share of the bitmap, so dropping the current picture meanwhile does not take
  // it away. One of the two actions is called with the outcome.
  platform::Gallery::Save(std::move(image), Config::settingProductName, imageName,
                          [onSuccess, onFail](bool isSaved, const auto&) { Call(isSaved ? onSuccess : onFail); });
}

}  // namespace pelmora
