// Turning the cache's files into boards, pictures and records.

#include <nlohmann/json.hpp>

#include "engine/core/jobs.h"
#include "engine/io/files.h"
#include "engine/render/texture.h"
#include "jigsaw/content/asset_bundle.h"
#include "jigsaw/content/file_use.h"
#include "jigsaw/content/lock_set.h"
#include "jigsaw/content/static_controller.h"

namespace pelmora {
namespace {

/// The download's share of a load's progress, and the opening's share of the rest.
constexpr float kDownloadShare = 0.5f;
// Lerped over the second half, this puts an opened bundle at 0.5 + 0.8 * 0.5 = 0.9 of the whole
// load; its first asset makes up the last tenth.
constexpr float kOpeningShare = 0.8f;
constexpr std::size_t kMaxResourceSize = 64 * kMegabyte;
constexpr std::size_t kMaxJsonSize = 8 * kMegabyte;

}  // namespace

Sprite StaticController::DefaultSprite() {
  static const Sprite sprite = Sprite::Of(Texture::FromBitmap(Bitmap::Blank(1, 1)));
  return sprite;
}

void StaticController::CacheAssetBundle::UnloadAsset() {
  if (CacheObject) CacheObject->Destroy();
  AssetBundle.reset();
}

// A failed download leaves no file, since one is only ever renamed in whole, so there is nothing to clear up.
template <class Result>
void StaticController::WithFile(const std::string& id, ResourceKind kind, const ResourceCallbacks<Result>& callbacks,
                                Action load) {
  // A download fraction of 0.6 reaches the caller as 0.3 and a completed file as 0.5, so whatever
  // `load` reports has to go on from there.
  DownloadResource(id, kind,
                   {.owner = this,
                    .success = std::move(load),
                    .error = [callbacks] { callbacks.Fail(); },
                    .completed = [callbacks] { callbacks.Progress(kDownloadShare); },
                    .progress = [callbacks](float fraction) { callbacks.Progress(kDownloadShare * fraction); }});
}

// On this thread, so that the file is gone when the error callback asks for it again.
void StaticController::DiscardDamaged(const std::string& id, const std::exception& error) {
  // Call it before the callers are failed: an error callback that asks `WhyFailed` must find
  // `Unusable`. The removal takes an error code because a throw here, inside a loader's catch
  // block, would leave the waiting callers unanswered.
  Log::Warning("The cached file {} is damaged: {}", id, error.what());
  NoteFailure(id, FetchFailure::Unusable);
  std::error_code ignored;
  std::filesystem::remove(GetLocalPath(id), ignored);
}

void StaticController::LoadFirstAsset(const std::string& id, ResourceCallbacks<Ref<Object>> callbacks) {
  WithFile(id, ResourceKind::Board, callbacks, [this, id, callbacks] { RequestBundle(id, callbacks); });
}

void StaticController::RequestBundle(const std::string& id, ResourceCallbacks<Ref<Object>> callbacks) {
  const auto loaded = _assetBundleCacheList.find(id);
  // An entry may hold a null object, since `OpenBundle` stores whatever the bundle gave; it counts
  // as not loaded, and the bundle is opened again.
  if (loaded != _assetBundleCacheList.end() && loaded->second.CacheObject) {
    return callbacks.Succeed(loaded->second.CacheObject);
  }
  // The first request for an id locks it and queues the opening; later ones join the list. The
  // list is made only after the lock is won, so a refused request leaves none behind for others to
  // wait on.
  if (!_currentAssetBundleLoadList.contains(id)) {
    if (!_lockResourceList->TryLock(id)) return callbacks.Fail();
    const std::scoped_lock lock(mutex_);
    _mainThreadQueue.push_back(OpenBundle(id));
  }
  _currentAssetBundleLoadList[id].push_back(std::move(callbacks));
}

Routine StaticController::OpenBundle(std::string id) {
  const auto report = [&](float fraction) {
    // A copy, because a callback that asks for the same board may add to this list while it is
    // being walked.
    for (const auto& caller : std::vector(_currentAssetBundleLoadList[id])) {
      caller.Progress(Lerp(kDownloadShare, 1.f, fraction));
    }
  };
  Ref<Object> asset;
  try {
    Background open([path = GetLocalPath(id)] { return AssetBundle::Open(ReadFile(path, kMaxResourceSize)); });
    const std::shared_ptr<AssetBundle> bundle = co_await open;
    report(kOpeningShare);
    asset = bundle->LoadFirstAsset();
    _assetBundleCacheList[id] = {bundle, asset};
    report(1);
  } catch (const std::exception& error) {
    DiscardDamaged(id, error);
  }
  // The list is taken out and the id unlocked before anyone is told, so that an error callback
  // that asks again starts a new opening instead of joining this finished one or failing at
  // `TryLock`.
  const auto callers = std::move(_currentAssetBundleLoadList.extract(id).mapped());
  _lockResourceList->Unlock(id);
  asset ? SucceedAll(callers, asset) : FailAll(callers);
}

void StaticController::LoadSprite(const std::string& id, ResourceCallbacks<Sprite> callbacks) {
  if (const auto loaded = _spriteCacheList.find(id); loaded != _spriteCacheList.end()) {
    // This path skips `DownloadResource`, so the use of the file is noted here.
    RecordUse(GetLocalPath(id));
    return callbacks.Succeed(loaded->second);
  }
  WithFile(id, ResourceKind::Picture, callbacks, [this, id, callbacks] {
    // Another request may have finished decoding while this one waited for its file.
    if (_spriteCacheList.contains(id)) return callbacks.Succeed(_spriteCacheList[id]);
    std::vector<ResourceCallbacks<Sprite>>& callers = currentSpriteLoads_[id];
    callers.push_back(callbacks);
    // Only the first caller starts the decoding; the rest wait in the list until `DecodeSprite`
    // takes it out.
    if (callers.size() == 1) StartRoutine(DecodeSprite(id));
  });
}

Routine StaticController::DecodeSprite(std::string id) {
  Sprite sprite;
  try {
    Background decode([path = GetLocalPath(id)] { return Texture::FromEncoded(ReadFile(path, kMaxResourceSize)); });
    const std::shared_ptr<Texture> texture = co_await decode;
    sprite = _spriteCacheList[id] = Sprite::Of(texture);
  } catch (const std::exception& error) {
    DiscardDamaged(id, error);
  }
  const auto callers = std::move(currentSpriteLoads_.extract(id).mapped());
  sprite ? SucceedAll(callers, sprite) : FailAll(callers);
}

void StaticController::LoadDocument(const std::string& id, ResourceCallbacks<nlohmann::json> callbacks) {
  WithFile(id, ResourceKind::Document, callbacks, [id, callbacks] {
    const std::optional<Bytes> text = TryReadFile(GetLocalPath(id), kMaxJsonSize);
    // With exceptions off, bad JSON comes back as a discarded value instead of a throw. The result
    // is not cached: each load reads and parses the file anew.
    const nlohmann::json document = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!document.is_discarded()) return callbacks.Succeed(document);
    Log::Warning("The cached file {} is not JSON", id);
    callbacks.Fail();
  });
}

}  // namespace pelmora
