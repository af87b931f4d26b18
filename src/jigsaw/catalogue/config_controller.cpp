/*
 * Loads the two level lists from the cache, merges them with the story levels and publishes the
 * result, then asks remote config whether other lists are wanted. Init starts FirstLoad, which
 * waits for LoadOffline; that runs LoadList for each row of kLists and passes both lists to
 * AssignList. Nothing is published unless both could be read, so a failed load leaves the earlier
 * catalogue in place. CheckServer switches the ids in use after a download and goes through
 * LoadOffline again, with the same fallbacks.
 */
#include "jigsaw/catalogue/config_controller.h"

#include <nlohmann/json.hpp>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "engine/core/scenes.h"
#include "jigsaw/content/static_controller.h"
#include "services/remoteconfig/remote_config_controller.h"

namespace pelmora {
namespace {

/// What differs between the two level lists.
struct ListKind {
  LevelType type;
  const char* defaultId;
  const char* remoteKey;
  // A function rather than a value, because the id in use changes while the game runs.
  std::string (*IdInUse)();
  void (*Use)(const std::string& id);
};

// The order must match that of Lists, since AssignList takes the normal list from index 0 and the
// editor-choice list from index 1.
constexpr std::array<ListKind, 2> kLists{{
    {LevelType::Normal, LevelConfigUtilities::DefaultNormalConfig, "level_normal_config",
     UseProfile::CurrentNormalConfig, UseProfile::SetCurrentNormalConfig},
    {LevelType::EditorChoice, LevelConfigUtilities::DefaultEditorConfig, "level_editor_config",
     UseProfile::CurrentEditorConfig, UseProfile::SetCurrentEditorConfig},
}};

using MaybeList = std::optional<std::vector<LevelData>>;

/// Leaves `list` empty when the file is missing or unreadable.
Routine ReadList(std::string id, MaybeList* list) {
  const Ref<StaticController> cache = StaticController::Instance();
  if (!cache->IsResourceExist(id)) co_return;
  // The callbacks write to locals of this coroutine, so their owner is a local that ends together
  // with them.
  const Tracked reading;
  bool hasEnded = false;
  cache->LoadJson<ConfigData>(id, {.owner = reading,
                                   .success = [&](const ConfigData& config) { *list = config.levelList; },
                                   .completed = [&] { hasEnded = true; }});
  while (!hasEnded) co_await NextFrame();
}

/// Falls back from the list in use to the default list, and from that to a freshly unpacked one.
Routine LoadList(ListKind kind, MaybeList* list) {
  const std::string id = kind.IdInUse();
  const bool isMissing = !StaticController::Instance()->IsResourceExist(id);
  co_await ReadList(id, list);
  // From here on IdInUse names the default, even if the default itself turns out to need
  // unpacking.
  if (!*list) kind.Use(kind.defaultId);
  // A list that is there but unreadable gives way to the default on disk. If the list was missing,
  // or was the default itself, this step is skipped and the archive is unpacked at once.
  if (!*list && !isMissing && id != kind.defaultId) co_await ReadList(kind.defaultId, list);
  if (!*list) {
    co_await LevelConfigUtilities::InitDefaultConfigCoroutine(StaticController::StaticHomePath);
    co_await ReadList(kind.defaultId, list);
  }
  if (!*list) co_return;
  for (LevelData& level : **list) level.levelType = kind.type;
}

std::vector<LevelData> ReadStoryLevels() {
  std::vector<LevelData> levels;
  for (const std::string& path : Templates::Under(ConfigController::kStoryLevelFolder)) {
    // One broken chapter must not keep the jigsaws from loading.
    Guard(nullptr, [&] {
      const Ref<Object> packaged = Templates::Load(path);
      // Comes before the read, so that a template whose record cannot be read does not leave its
      // built level behind.
      packaged->Destroy();
      levels.push_back(packaged->Get<PackagedLevel>()->bundle);
    });
  }
  return levels;
}

}  // namespace

void ConfigController::Init(Action onComplete) { StartRoutine(FirstLoad(std::move(onComplete))); }

Routine ConfigController::FirstLoad(Action onComplete) {
  // The flag is the very member that IsConfigInit returns, so it is already true when onComplete
  // runs.
  co_await LoadOffline(&_isLevelConfigInit);
  if (!_isLevelConfigInit) {
    hasFailed_ = true;
    co_return;
  }
  // A callback that throws must not keep the server check below from starting.
  Guard(this, [&] { Call(onComplete); });
  if (!UseProfile::NewUser()) {
    co_await Until([] { return GameController::Instance()->currentScene == SceneType::MainHome; });
  }
  GetConfigFromServer({}, {});
}

Routine ConfigController::LoadOffline(bool* isLoaded) {
  Lists lists;
  for (size_t i = 0; i < kLists.size(); ++i) {
    MaybeList list;
    co_await LoadList(kLists[i], &list);
    if (!list) {
      Log::Error("The packaged level list {} cannot be read", kLists[i].defaultId);
      co_return;
    }
    lists[i] = std::move(*list);
  }
  AssignList(std::move(lists));
  *isLoaded = true;
}

void ConfigController::AssignList(Lists lists) {
  if (!storyLevels_) storyLevels_ = ReadStoryLevels();
  LevelConfigUtilities::Publish(Catalogue::Merge(std::move(lists[0]), std::move(lists[1]), *storyLevels_));
}

void ConfigController::GetConfigFromServer(Action onSuccess, Action onFail) {
  StartRoutine(CheckServer(std::move(onSuccess), std::move(onFail)));
}

Routine ConfigController::CheckServer(Action onSuccess, Action onFail) {
  const Ref<StaticController> cache = StaticController::Instance();
  std::array<std::string, kLists.size()> wanted;
  for (size_t i = 0; i < kLists.size(); ++i) {
    // The id in use goes along as the default value, and a list whose wanted id equals it is
    // skipped below.
    wanted[i] = RemoteConfigController::GetStringConfig(kLists[i].remoteKey, kLists[i].IdInUse());
  }
  Log::Debug("Change config| {}| {}", wanted[0], wanted[1]);

  const Tracked checking;
  bool hasChanged = false;
  int pending = 0;
  for (size_t i = 0; i < kLists.size(); ++i) {
    if (wanted[i] == kLists[i].IdInUse()) continue;
    // Counted before the request goes out, so that even a download that completed at once would
    // find itself counted.
    ++pending;
    cache->DownloadResource(
        wanted[i], ResourceKind::Document,
        {.owner = checking, .success = [&] { hasChanged = true; }, .completed = [&] { --pending; }});
  }
  while (pending > 0) co_await NextFrame();

  bool isLoaded = false;
  // One fetched list is enough to go on. The ids of both are switched, and LoadList copes with one
  // whose file is missing.
  if (hasChanged) {
    // The old ids must be taken off before the next loop calls Use, because IdInUse gives the new
    // ones after that.
    for (const ListKind& kind : kLists) cache->RemoveDefaultResources(kind.IdInUse());
    for (size_t i = 0; i < kLists.size(); ++i) {
      kLists[i].Use(wanted[i]);
      cache->AddDefaultResources(wanted[i]);
    }
    co_await LoadOffline(&isLoaded);
  }
  Call(isLoaded ? onSuccess : onFail);
}

}  // namespace pelmora
