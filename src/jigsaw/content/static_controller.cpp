// The cache's files: downloading, deleting, and the sets of locked and default ids.

#include "jigsaw/content/static_controller.h"

#include <nlohmann/json.hpp>

#include "app/names.h"
#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "engine/io/bitmap.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/store.h"
#include "jigsaw/content/asset_bundle.h"
#include "jigsaw/content/basic_garbage_collector.h"
#include "jigsaw/content/file_use.h"
#include "jigsaw/content/lock_set.h"
#include "platform/device.h"
#include "platform/settings.h"

namespace pelmora {
namespace {

// Further downloads wait in the queue, in the order they were asked for, while this many run.
constexpr int kMostRunning = 10;
constexpr StringKey kDefaultResources{"DefaultResourceList", "[]"};

Ref<StaticController> instance;

// Text that is not JSON, or not a list of strings, gives an empty set, and the game goes on with
// no default resources.
std::set<std::string> ReadDefaults() {
  try {
    return nlohmann::json::parse(kDefaultResources.Get()).get<std::set<std::string>>();
  } catch (const nlohmann::json::exception& error) {
    Log::Error("The list of default resources is unreadable: {}", error.what());
    return {};
  }
}

// Runs in a Background job. The contents are checked before anything is written, so a wrong answer
// never becomes a cached file. RecordUse then stamps the file by Clock, which the collector also
// measures its age by.
bool WriteToCache(const std::string& id, ResourceKind kind, const std::string& path, const Bytes& contents) {
  try {
    CheckOpensAs(kind, contents);
  } catch (const std::exception& error) {
    Log::Warning("The download of {} is not what was asked for, and is not kept: {}", id, error.what());
    return false;
  }
  try {
    WriteFile(path, contents);
    RecordUse(path);
    return true;
  } catch (const std::exception& error) {
    Log::Error("{} {} {}", error.what(), id, path);
    return false;
  }
}

// Meant for answers that are not a success: with HttpFailure::None the transfer itself worked, so
// it was the host that refused. Whether the device is reachable decides between a fault on the way
// and being offline.
FetchFailure Classify(const HttpResponse& response) {
  switch (response.failure) {
    case HttpFailure::None: return FetchFailure::Refused;
    case HttpFailure::TooLarge: return FetchFailure::Unusable;
    case HttpFailure::Offline: return FetchFailure::Offline;
    // A host that breaks its answer off fails as one that refuses it, unless the network went with it.
    case HttpFailure::BrokenOff: return platform::Device::IsReachable() ? FetchFailure::Refused : FetchFailure::Offline;
    default: return platform::Device::IsReachable() ? FetchFailure::Network : FetchFailure::Offline;
  }
}

}  // namespace

// What is decoded is thrown away; returning without an exception is the whole result. accept
// reports bad JSON by its return value, so that case has to throw for itself.
void CheckOpensAs(ResourceKind kind, const Bytes& contents) {
  switch (kind) {
    case ResourceKind::Board: AssetBundle::Open(contents); return;
    case ResourceKind::Picture: DecodeBitmap(contents); return;
    case ResourceKind::Document:
      if (!nlohmann::json::accept(contents)) throw std::runtime_error("not JSON");
      return;
  }
}

StaticController::StaticController()
    : _lockResourceList(std::make_shared<LockSet>()),
      _basicGarbageCollector(std::make_unique<BasicGarbageCollector>(*this)) {}

// Defined here because the unique_ptr needs the complete BasicGarbageCollector to destroy it.
StaticController::~StaticController() = default;

void StaticController::InitInstant() {
  instance = Scenes::Survivors()->AddChild("StaticController")->Add<StaticController>();
  instance->Init();
}

Ref<StaticController> StaticController::Instance() { return instance; }

// The order matters: the collector's thread reads the folder and the default ids, so both must be
// set before it starts. Without the list it could delete old default files.
void StaticController::Init() {
  StaticHomePath = Paths::Data() / "Static";
  std::error_code error;
  std::filesystem::create_directories(StaticHomePath, error);
  if (error) Log::Error("Cannot make {}: {}", StaticHomePath.string(), error.message());
  _defaultResourceList = ReadDefaults();
  StartRoutine(MainThreadHandle());
  _basicGarbageCollector->StartGarbage();
}

void StaticController::OnDestroy() { _basicGarbageCollector->StopGarbage(); }

// Escaped, so that no id can change the request's path or add a query.
std::string StaticController::GetNetPath(const std::string& id) {
  return platform::Settings::Current().hosts.files + "/" + EscapeUrl(id);
}

// Runs for as long as the controller does, and each frame moves queued work into free places.
Routine StaticController::MainThreadHandle() {
  for (;;) {
    while (running_ < kMostRunning) {
      std::optional<Routine> work = TakeQueued();
      if (!work) break;
      StartRoutine(Runner(std::move(*work)));
    }
    co_await NextFrame();
  }
}

// The mutex is held only while the queue is changed, not while the work runs, because Download
// locks it too.
std::optional<Routine> StaticController::TakeQueued() {
  const std::scoped_lock lock(mutex_);
  if (_mainThreadQueue.empty()) return std::nullopt;
  Routine next = std::move(_mainThreadQueue.front());
  _mainThreadQueue.pop_front();
  return next;
}

// Catches everything so that running_ is lowered whatever the work does. An exception that got
// past would cost a place for good, and after ten of them nothing more would start.
Routine StaticController::Runner(Routine work) {
  ++running_;
  try {
    co_await std::move(work);
  } catch (...) {
    ReportFailure(this);
  }
  --running_;
}

// A request ends in one of four ways: it joins a download under way, starts one, succeeds at once
// because the file is on disk, or fails because the id is locked for another reason.
void StaticController::DownloadResource(const std::string& id, ResourceKind kind, ResourceCallbacks<> callbacks,
                                        Transfer transfer) {
  if (!IsPlainFileName(id)) return callbacks.Fail();
  std::unique_lock lock(mutex_);
  if (const auto found = _currentDownloadFileList.find(id); found != _currentDownloadFileList.end()) {
    CurrentDownloadFile& download = found->second;
    download.callers.push_back(std::move(callbacks));
    // Interest only ever rises: a player's request lifts a background download, and a background
    // request that joins a player's leaves it as it is.
    if (transfer == Transfer::Player && download.transfer == Transfer::Background) {
      download.transfer = Transfer::Player;
      download.isRestartWanted = !WillSoonBeDone(download, Clock::RealTime());
    }
    return;
  }
  // Looked up under the mutex. EndDownload drops its entry under the same mutex after the file is
  // written, so a request finds either the download or its finished file.
  const bool isOnDisk = IsResourceExist(id);
  if (!isOnDisk && _lockResourceList->TryLock(id)) {
    CurrentDownloadFile& download = _currentDownloadFileList[id];
    download.callers.push_back(std::move(callbacks));
    download.transfer = transfer;
    // The entry exists from now on, before anything is sent, so later requests join it while it
    // waits in the queue.
    _mainThreadQueue.push_back(Download(id, kind));
    return;
  }
  if (!isOnDisk) failures_[id] = FetchFailure::Unusable;
  // Released before any callback, since a callback may ask the cache for something else and need
  // the mutex.
  lock.unlock();
  if (!isOnDisk) return callbacks.Fail();
  // Starts the collector's 48 hours anew for this file.
  RecordUse(GetLocalPath(id));
  callbacks.Succeed();
}

// A connection opened moments ago is as good as a new one, and its pace is not known yet.
bool StaticController::WillSoonBeDone(const CurrentDownloadFile& download, double now) {
  const double elapsed = now - download.startTime;
  if (download.startTime < 0 || elapsed < DownloadIntervalTime) return true;
  return download.progress > 0 && elapsed * (1 - download.progress) / download.progress <= PlayerPatience;
}

// A length that the host does not name leaves only the time spent so far to judge by.
bool StaticController::IsTooSlow(const CurrentDownloadFile& download, double now) {
  const double elapsed = now - download.startTime;
  if (download.startTime < 0 || elapsed < BackgroundGraceTime) return false;
  const double whole = download.progress > 0 ? elapsed / download.progress : elapsed;
  return whole > BackgroundTimeLimit;
}

Routine StaticController::Download(std::string id, ResourceKind kind) {
  // Resets the start time and progress along with the request, so a restarted transfer is judged
  // by its own pace, and clears the wish for a restart so that it is met only once.
  const auto send = [this, &id] {
    HttpRequest request = Http::Send({.url = GetNetPath(id), .stallInterval = DownloadIntervalTime});
    const std::scoped_lock lock(mutex_);
    CurrentDownloadFile& download = _currentDownloadFileList[id];
    download.startTime = Clock::RealTime();
    download.progress = 0;
    download.isRestartWanted = false;
    return request;
  };
  HttpRequest request = send();
  bool isTooSlow = false;
  while (!request.IsDone()) {
    std::unique_lock lock(mutex_);
    CurrentDownloadFile& download = _currentDownloadFileList[id];
    const float progress = download.progress = request.Progress();
    const bool isRestartWanted = download.isRestartWanted;
    isTooSlow = download.transfer == Transfer::Background && IsTooSlow(download, Clock::RealTime());
    // Copied under the mutex, because others may join while the callbacks run. The lock must also
    // be gone before NextFrame, or it would be held across frames.
    const std::vector<ResourceCallbacks<>> callers = download.callers;
    lock.unlock();
    if (isTooSlow) break;
    if (isRestartWanted) {
      // Its connection may be one that trickles on although the host now answers well.
      Log::Info("{} was coming slowly; it is asked for afresh", id);
      request.Abort();
      request = send();
    }
    for (const ResourceCallbacks<>& caller : callers) caller.Progress(progress);
    co_await NextFrame();
  }
  // Stands only if the loop was left because of the pace; both other branches replace it.
  FetchFailure failure = FetchFailure::TooSlow;
  if (isTooSlow) {
    request.Abort();
    Log::Info("{} comes too slowly to fetch ahead of need; it is tried again later", id);
  } else if (const HttpResponse& response = request.Response(); response.IsSuccess()) {
    // The job's copy of the request keeps the body alive while it is written. The id is still
    // locked, so the collector passes over the half-written file.
    Background write(
        [id, kind, path = GetLocalPath(id), request] { return WriteToCache(id, kind, path, request.Response().body); });
    failure = co_await write ? FetchFailure::None : FetchFailure::Unusable;
  } else {
    failure = Classify(response);
    // Nothing to be done about it until the network is back, and a cell that asks again every few seconds would fill
    // the log.
    if (failure != FetchFailure::Offline) {
      Log::Warning("Cannot download {}: {}", id, response.error);
    } else if (offlineNoted_.insert(id).second) {
      // insert reports true only for an id that is new to the set, so each id is noted once.
      Log::Info("Cannot download {}: {}", id, response.error);
    }
  }
  EndDownload(id, failure);
}

// The entry, the lock and the reason change together under the mutex, before anyone is told. An
// error callback can therefore call WhyFailed, or ask for the same id again, and meet the finished
// state. The id must have an entry, as extract's result is used unchecked.
void StaticController::EndDownload(const std::string& id, FetchFailure failure) {
  std::unique_lock lock(mutex_);
  const std::vector<ResourceCallbacks<>> callers = std::move(_currentDownloadFileList.extract(id).mapped().callers);
  _lockResourceList->Unlock(id);
  if (failure == FetchFailure::None) {
    failures_.erase(id);
  } else {
    failures_[id] = failure;
  }
  lock.unlock();
  const bool isWritten = failure == FetchFailure::None;
  EventDispatcher::Instance().PostEvent(EventID::DOWNLOAD_COMPLETE, DownloadStatus{GetLocalPath(id), isWritten});
  isWritten ? SucceedAll(callers) : FailAll(callers);
}

void StaticController::NoteFailure(const std::string& id, FetchFailure failure) {
  const std::scoped_lock lock(mutex_);
  failures_[id] = failure;
}

// None also stands for an id that has not been asked for, or whose last download succeeded.
FetchFailure StaticController::WhyFailed(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  const auto found = failures_.find(id);
  return found == failures_.end() ? FetchFailure::None : found->second;
}

// Without force, a locked id is left alone without a word. With force a further lock is added on
// top of the others, and the file goes even while they are held.
void StaticController::DeleteResource(const std::string& id, bool force) {
  if (!IsPlainFileName(id)) return;
  if (force) {
    _lockResourceList->Lock(id);
  } else if (!_lockResourceList->TryLock(id)) {
    return;
  }
  // The job holds the path and a share of the lock set instead of the controller, so it can finish
  // after the controller is gone. Removing a file that is not there is no error.
  Jobs::Run([id, path = GetLocalPath(id), locks = _lockResourceList] {
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) Log::Warning("Cannot delete {}: {}", path, error.message());
    locks->Unlock(id);
  });
}

bool StaticController::IsResourceExist(const std::string& id) const {
  std::error_code ignored;
  return IsPlainFileName(id) && std::filesystem::is_regular_file(GetLocalPath(id), ignored);
}

bool StaticController::IsResourceOnDownload(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  return _currentDownloadFileList.contains(id);
}

bool StaticController::IsPlayerDownload(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  const auto found = _currentDownloadFileList.find(id);
  return found != _currentDownloadFileList.end() && found->second.transfer == Transfer::Player;
}

bool StaticController::IsResourceLock(const std::string& id) const { return _lockResourceList->Contains(id); }
// Locks add up: an id locked twice needs two unlocks before it is free.
void StaticController::LockResource(const std::string& id) { _lockResourceList->Lock(id); }

bool StaticController::IsDefaultResource(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  return _defaultResourceList.contains(id);
}

// Returns a copy, since the set may change as soon as the mutex is released.
std::set<std::string> StaticController::defaultResourceList() const {
  const std::scoped_lock lock(mutex_);
  return _defaultResourceList;
}

void StaticController::AddDefaultResources(const std::string& id) {
  const std::scoped_lock lock(mutex_);
  _defaultResourceList.insert(id);
  StoreDefaults();
}

void StaticController::RemoveDefaultResources(const std::string& id) {
  const std::scoped_lock lock(mutex_);
  _defaultResourceList.erase(id);
  StoreDefaults();
}

// Takes no lock itself: callers hold mutex_, so the stored text matches the set they have just
// changed. The whole set is written each time, as a JSON array.
void StaticController::StoreDefaults() { kDefaultResources.Set(nlohmann::json(_defaultResourceList).dump()); }

}  // namespace pelmora
