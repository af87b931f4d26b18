/*
 * Builds the tree of managers under one root object and returns its `GameController`, whose fields
 * lead to most of them. A manager sits on a child of the root named after its type, and the
 * components it works with, such as audio sources, share that child. What belongs to a single
 * manager is wired in a helper, so `BuildAppRoot` is left with the order and the fields.
 */
#include "scenes/loading/app_root.h"

#include "app/game_controller.h"
#include "app/gift_database.h"
#include "app/music_manager.h"
#include "app/save_controller.h"
#include "app/use_profile.h"
#include "engine/core/type_name.h"
#include "jigsaw/board/data_level_save.h"
#include "jigsaw/catalogue/config_controller.h"
#include "online/leaderboard/iq_leaderboard.h"
#include "online/leaderboard/leaderboard_controller.h"
#include "online/sync/sync_controller.h"
#include "scenes/effects_layer.h"
#include "scenes/kit/kit.h"
#include "screens/popups/box_controller.h"
#include "screens/popups/daily_quest.h"
#include "services/ads/admob_ads.h"
#include "services/ads/ads_controller.h"
#include "services/analytics/analytics_controller.h"
#include "services/remoteconfig/firebase_config_controller.h"
#include "services/update/force_update_controller.h"

namespace pelmora {
namespace {

template <class T>
Ref<T> AddManager(const Ref<Object>& root) {
  return root->AddChild(TypeName(typeid(T)))->template Add<T>();
}

Ref<MusicManager> AddMusic(const Ref<Object>& root) {
  const Ref<MusicManager> music = AddManager<MusicManager>(root);
  // Three sources on one object, so that the loop set on the music does not touch effects or
  // interface sounds.
  music->musicSource = music->Node().Add<AudioSource>();
  music->musicSource->loop = true;
  music->effectSource = music->Node().Add<AudioSource>();
  music->soundUISource = music->Node().Add<AudioSource>();
  return music;
}

Ref<DataContain> AddGifts(const Ref<Object>& root) {
  const Ref<DataContain> data = AddManager<DataContain>(root);
  // This replaces the whole list. A gift type without an entry here has no sprite in the database.
  data->giftDatabase.giftList = {{GiftType::Coin, {Sprites::Get("ui/coin")}},
                                 {GiftType::Hint, {Sprites::Get("ui/hint")}},
                                 {GiftType::Jigsaw, {Sprites::Get("ui/token")}}};
  return data;
}

Ref<AdmobAds> AddAds(const Ref<Object>& root) {
  const Ref<AdmobAds> ads = AddManager<AdmobAds>(root);
  ads->adsController = ads->Node().Add<AdsController>();
  // The two hold each other: the controller shares the object of `ads`, and this back link has to
  // be set by hand.
  ads->adsController->admobAds = ads;
  return ads;
}

}  // namespace

// The controller is added first and its fields fill up line by line, so a manager cannot count on
// a field that is set further down. `startLoading` is left to the caller.
Ref<GameController> BuildAppRoot(Ref<Object> scene) {
  const Ref<Object> root = kit::Fill(scene, "GameController");
  const Ref<GameController> game = root->Add<GameController>();
  AddManager<BoxController>(root);
  game->useProfile = AddManager<UseProfile>(root);
  game->dataContain = AddGifts(root);
  game->musicManager = AddMusic(root);
  game->moneyEffectController = BuildEffectsLayer(root);
  game->admobAds = AddAds(root);
  game->AnalyticsController = AddManager<AnalyticsController>(root);
  game->configController = AddManager<ConfigController>(root);
  game->firebaseConfigController = AddManager<FirebaseConfigController>(root);
  game->dataLevelSave = AddManager<DataLevelSave>(root);
  game->saveController = AddManager<SaveController>(root);
  game->syncController = AddManager<SyncController>(root);
  game->leaderboardController = AddManager<LeaderboardController>(root);
  // Goes through the field set on the line before, so these two lines cannot change places.
  game->leaderboardController->iqLeaderboard = AddManager<IqLeaderboard>(root);
  game->dailyQuest = AddManager<DailyQuest>(root);
  game->forceUpdateController = AddManager<ForceUpdateController>(root);
  game->levelHolder = root->AddChild("levelHolder");
  game->levelHolder->SetActive(false);
  return game;
}

}  // namespace pelmora
