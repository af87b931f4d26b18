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
#include "platform/settings.h"

namespace pelmora {
namespace {

constexpr int kMostRunning = 10;
constexpr StringKey kDefaultResources{"DefaultResourceList", "[]"};

Ref<StaticController> instance;

std::set<std::string> ReadDefaults() {
  try {
    return nlohmann::json::parse(kDefaultResources.Get()).get<std::set<std::string>>();
  } catch (const nlohmann::json::exception& error) {
    Log::Error("The list of default resources is unreadable: {}", error.what());
    return {};
  }
}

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

}  // namespace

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

StaticController::~StaticController() = default;

void StaticController::InitInstant() {
  instance = Scenes::Survivors()->AddChild("StaticController")->Add<StaticController>();
  instance->Init();
}

Ref<StaticController> StaticController::Instance() { return instance; }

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

std::optional<Routine> StaticController::TakeQueued() {
  const std::scoped_lock lock(mutex_);
  if (_mainThreadQueue.empty()) return std::nullopt;
  Routine next = std::move(_mainThreadQueue.front());
  _mainThreadQueue.pop_front();
  return next;
}

Routine StaticController::Runner(Routine work) {
  ++running_;
  try {
    co_await std::move(work);
  } catch (...) {
    ReportFailure(this);
  }
  --running_;
}

void StaticController::DownloadResource(const std::string& id, ResourceKind kind, ResourceCallbacks<> callbacks) {
  if (!IsPlainFileName(id)) return callbacks.Fail();
  std::unique_lock lock(mutex_);
  if (const auto download = _currentDownloadFileList.find(id); download != _currentDownloadFileList.end()) {
    download->second.push_back(std::move(callbacks));
    return;
  }
  const bool isOnDisk = IsResourceExist(id);
  if (!isOnDisk && _lockResourceList->TryLock(id)) {
    _currentDownloadFileList[id].push_back(std::move(callbacks));
    _mainThreadQueue.push_back(Download(id, kind));
    return;
  }
  lock.unlock();
  if (!isOnDisk) return callbacks.Fail();
  RecordUse(GetLocalPath(id));
  callbacks.Succeed();
}

Routine StaticController::Download(std::string id, ResourceKind kind) {
  const HttpRequest request = Http::Send({.url = GetNetPath(id), .stallInterval = DownloadIntervalTime});
  while (!request.IsDone()) {
    std::unique_lock lock(mutex_);
    const std::vector<ResourceCallbacks<>> callers = _currentDownloadFileList[id];
    lock.unlock();
    for (const ResourceCallbacks<>& caller : callers) caller.Progress(request.Progress());
    co_await NextFrame();
  }
  bool isWritten = false;
  if (request.Response().IsSuccess()) {
    Background write(
        [id, kind, path = GetLocalPath(id), request] { return WriteToCache(id, kind, path, request.Response().body); });
    isWritten = co_await write;
  } else {
    Log::Warning("Cannot download {}: {}", id, request.Response().error);
  }
  EndDownload(id, isWritten);
}

void StaticController::EndDownload(const std::string& id, bool isWritten) {
  std::unique_lock lock(mutex_);
  const std::vector<ResourceCallbacks<>> callers = std::move(_currentDownloadFileList.extract(id).mapped());
  _lockResourceList->Unlock(id);
  lock.unlock();
  EventDispatcher::Instance().PostEvent(EventID::DOWNLOAD_COMPLETE, DownloadStatus{GetLocalPath(id), isWritten});
  isWritten ? SucceedAll(callers) : FailAll(callers);
}

void StaticController::DeleteResource(const std::string& id, bool force) {
  if (!IsPlainFileName(id)) return;
  if (force) {
    _lockResourceList->Lock(id);
  } else if (!_lockResourceList->TryLock(id)) {
    return;
  }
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

bool StaticController::IsResourceLock(const std::string& id) const { return _lockResourceList->Contains(id); }
void StaticController::LockResource(const std::string& id) { _lockResourceList->Lock(id); }

bool StaticController::IsDefaultResource(const std::string& id) const {
  const std::scoped_lock lock(mutex_);
  return _defaultResourceList.contains(id);
}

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

void StaticController::StoreDefaults() { kDefaultResources.Set(nlohmann::json(_defaultResourceList).dump()); }

}  // namespace pelmora
