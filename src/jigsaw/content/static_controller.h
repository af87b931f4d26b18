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

/// Why the cache has no file to give.
enum class FetchFailure {
  None,
  /// The player chose to be offline, or the device has no network.
  Offline,
  /// The connection failed, stalled or timed out: the network is in doubt.
  Network,
  /// A transfer ahead of need went too slowly to finish in reasonable time, and gave its place up.
  TooSlow,
  /// The host answered, but with an error such as 404 or 503, or broke its answer off.
  Refused,
  /// What came is not the file that was asked for, or it could not be kept or opened.
  Unusable,
};

/// Whether the failure is one of the network's, which the player can look into, rather than the host's or the file's.
constexpr bool IsNetworkFailure(FetchFailure failure) {
  return failure == FetchFailure::Offline || failure == FetchFailure::Network;
}

/// Who waits for a download. The player's own is watched only for stalls, so that a slow but moving one is never cut;
/// one that only fetches ahead of need gives its place up when it goes too slowly to finish in reasonable time.
enum class Transfer { Player, Background };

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
  /// A background transfer that would take longer than this in all, at its pace so far, is given up, ...
  static constexpr double BackgroundTimeLimit = 60;
  /// ... once it has run this long, so that its pace is known.
  static constexpr double BackgroundGraceTime = 10;
  /// A player who asks for a file that a background transfer is fetching takes that transfer over when it will be
  /// done within this many seconds at its pace so far, and has it started afresh otherwise.
  static constexpr double PlayerPatience = 10;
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

  /// Fetches the file unless it is on disk. A caller who joins a download in flight gets what that one expects; a
  /// player who joins a background transfer makes it the player's own.
  void DownloadResource(const std::string& id, ResourceKind kind, ResourceCallbacks<> callbacks = {},
                        Transfer transfer = Transfer::Player);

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
  /// On its way because the player asked for it, rather than ahead of need.
  bool IsPlayerDownload(const std::string& id) const;
  /// Why the last request for the id brought nothing; `None` once one has succeeded. Ask it from the error callback.
  FetchFailure WhyFailed(const std::string& id) const;
  /// Being downloaded, loaded or deleted.
  bool IsResourceLock(const std::string& id) const;
  /// Nothing in the game locks a resource yet.
  void LockResource(const std::string& id);

  /// Default resources are never pruned.
  bool IsDefaultResource(const std::string& id) const;
  void AddDefaultResources(const std::string& id);
  void RemoveDefaultResources(const std::string& id);
  /// Nothing in the game asks for the list yet: the collector asks `IsDefaultResource` of each file.
  std::set<std::string> defaultResourceList() const;

 private:
  class LockSet;
  template <class... Result>
  using Callers = std::map<std::string, std::vector<ResourceCallbacks<Result...>>>;

  /// A download in flight.
  struct CurrentDownloadFile {
    std::vector<ResourceCallbacks<>> callers;
    Transfer transfer = Transfer::Player;
    /// A player took over a background transfer that was going too slowly: the routine starts it afresh.
    bool isRestartWanted = false;
    /// When its request began, on the clock of the request's watchdog, and how far it had got at the last frame.
    double startTime = -1;
    float progress = 0;
  };

  struct CacheAssetBundle {
    std::shared_ptr<pelmora::AssetBundle> AssetBundle;
    Ref<Object> CacheObject;

    /// Nothing in the game calls it yet.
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
  /// Whether a player who joins `download` at `now` would wait little for it as it goes.
  static bool WillSoonBeDone(const CurrentDownloadFile& download, double now);
  /// Whether the background transfer `download` should give up at `now`.
  static bool IsTooSlow(const CurrentDownloadFile& download, double now);
  void EndDownload(const std::string& id, FetchFailure failure);
  void NoteFailure(const std::string& id, FetchFailure failure);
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
  std::map<std::string, CurrentDownloadFile> _currentDownloadFileList;
  std::map<std::string, FetchFailure> failures_;
  /// The files whose downloads could not start for want of a network, which the log names once.
  std::set<std::string> offlineNoted_;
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
