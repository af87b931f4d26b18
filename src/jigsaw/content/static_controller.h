#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <set>

#include "engine/core/bytes.h"
#include "engine/render/sprite.h"
#include "jigsaw/content/resource_callbacks.h"

namespace pelmora {

class AssetBundle;
class IStaticGarbage;

/// What a downloaded file must open as before the cache keeps it. Anything else, such as a login page that answered in
/// place of the file server, is not written and counts as a failed download.
enum class ResourceKind { Board, Picture, Document };

/// Throws unless `contents` opens as `kind`. It decodes the whole file, so call it off the main thread.
void CheckOpensAs(ResourceKind kind, const Bytes& contents);

/// The payload of `EventID::DOWNLOAD_COMPLETE`.
struct DownloadStatus {
  /// The file's path in the cache.
  std::string LocalPath;
  /// It was downloaded and written.
  bool State = false;
};

/// The cache of what the game fetches from the file server: boards, pictures and level lists, one file for each
/// resource id. Asking for an id that is already on its way joins that request. Nothing is retried; ask again.
///
/// The loaders are for the main thread. `DownloadResource`, `DeleteResource` and the `Is...` queries are safe on any.
class StaticController : public Component {
 public:
  static constexpr float DownloadIntervalTime = 3;
  /// The cache folder.
  static inline std::filesystem::path StaticHomePath;

  StaticController();
  ~StaticController() override;

  /// Start-up hook: makes the one surviving instance and starts pruning.
  static void InitInstant();
  static Ref<StaticController> Instance();

  static std::string GetLocalPath(const std::string& id) { return StaticHomePath / id; }
  static std::string GetNetPath(const std::string& id);
  /// One pixel, to show until a picture has loaded.
  static Sprite DefaultSprite();

  /// Fetches the file unless it is on disk. A caller who joins a download in flight gets what that one expects.
  void DownloadResource(const std::string& id, ResourceKind kind, ResourceCallbacks<> callbacks = {});

  // The loaders download first when they must. A board or a picture stays in memory for the rest of the run, and
  // one whose file turns out to be damaged is deleted, so that asking again fetches it again.

  /// Gives the `T` of the bundle's first asset: a dormant object that all callers share.
  template <std::derived_from<Component> T>
  void LoadAssetBundle(const std::string& id, ResourceCallbacks<Ref<T>> callbacks) {
    LoadFirstAsset(id, Adapt<Ref<Object>>(std::move(callbacks), [](const Ref<Object>& asset) {
                     const Ref<T> component = asset->Get<T>();
                     if (!component) throw std::runtime_error("the bundle holds another kind of asset");
                     return component;
                   }));
  }
  void LoadSprite(const std::string& id, ResourceCallbacks<Sprite> callbacks);
  /// The caller includes the JSON library.
  template <class T>
  void LoadJson(const std::string& id, ResourceCallbacks<T> callbacks) {
    LoadDocument(id,
                 Adapt<nlohmann::json>(std::move(callbacks), [](const auto& json) { return json.template get<T>(); }));
  }

  /// Deletes the file on the job pool. Without `force`, a locked id is left alone.
  void DeleteResource(const std::string& id, bool force);

  bool IsResourceExist(const std::string& id) const;
  bool IsResourceOnDownload(const std::string& id) const;
  /// Being downloaded, loaded or deleted.
  bool IsResourceLock(const std::string& id) const;
  void LockResource(const std::string& id);

  /// Default resources are never pruned.
  bool IsDefaultResource(const std::string& id) const;
  void AddDefaultResources(const std::string& id);
  void RemoveDefaultResources(const std::string& id);
  std::set<std::string> defaultResourceList() const;

 private:
  class LockSet;
  template <class... Result>
  using Callers = std::map<std::string, std::vector<ResourceCallbacks<Result...>>>;

  struct CacheAssetBundle {
    std::shared_ptr<pelmora::AssetBundle> AssetBundle;
    Ref<Object> CacheObject;

    void UnloadAsset();
  };

  /// Callbacks for a `From` that hand `convert` of it to `callbacks`, or fail them when that throws.
  template <class From, class To, class Convert>
  static ResourceCallbacks<From> Adapt(ResourceCallbacks<To> callbacks, Convert convert) {
    return {.success =
                [callbacks, convert](const From& from) {
                  std::optional<To> to;
                  try {
                    to = convert(from);
                  } catch (const std::exception& error) {
                    Log::Warning("A resource is not what was asked for: {}", error.what());
                  }
                  to ? callbacks.Succeed(*to) : callbacks.Fail();
                },
            .error = [callbacks] { callbacks.Fail(); },
            .progress = [callbacks](float fraction) { callbacks.Progress(fraction); }};
  }

  void Init();
  void OnDestroy() override;
  Routine MainThreadHandle();
  Routine Runner(Routine work);
  std::optional<Routine> TakeQueued();
  void StoreDefaults();

  Routine Download(std::string id, ResourceKind kind);
  void EndDownload(const std::string& id, bool isWritten);
  /// Runs `load` once the file is on disk, which is the first half of the progress.
  template <class Result>
  void WithFile(const std::string& id, ResourceKind kind, const ResourceCallbacks<Result>& callbacks, Action load);
  void LoadFirstAsset(const std::string& id, ResourceCallbacks<Ref<Object>> callbacks);
  void RequestBundle(const std::string& id, ResourceCallbacks<Ref<Object>> callbacks);
  Routine OpenBundle(std::string id);
  Routine DecodeSprite(std::string id);
  void LoadDocument(const std::string& id, ResourceCallbacks<nlohmann::json> callbacks);
  void DiscardDamaged(const std::string& id, const std::exception& error);

  /// Guards the queue, the downloads and the defaults, which the background passes reach too.
  mutable std::mutex mutex_;
  std::deque<Routine> _mainThreadQueue;
  Callers<> _currentDownloadFileList;
  std::set<std::string> _defaultResourceList;
  /// Shared with the jobs that delete files.
  std::shared_ptr<LockSet> _lockResourceList;

  int running_ = 0;
  Callers<Ref<Object>> _currentAssetBundleLoadList;
  Callers<Sprite> currentSpriteLoads_;
  std::map<std::string, CacheAssetBundle> _assetBundleCacheList;
  std::map<std::string, Sprite> _spriteCacheList;
  std::unique_ptr<IStaticGarbage> _basicGarbageCollector;
};

}  // namespace pelmora
