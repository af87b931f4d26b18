#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/prelude.h"
#include "engine/render/sprite.h"
#include "platform/country.h"

namespace pelmora {

/// Downloads avatars and flags, each address once a run. A download outlives the screen that asked for it, so wrap
/// a getter in `Owned`.
class SyncUtilities {
 public:
  using SpriteGetter = std::function<void(const Sprite&)>;

  class SyncUtilitiesHandler : public Component {
   public:
    /// Seconds without a new byte after which a download is given up.
    static constexpr float NetIntervalTime = 5;

    Routine GetSpriteFromURL(std::string url, SpriteGetter onComplete, Action onFail);

   private:
    /// An empty sprite marks a download that is under way. A failed one leaves no entry, and so is tried again.
    std::map<std::string, Sprite> _spriteCache;
  };

  /// Start-up hook.
  static void Init();

  /// One transparent pixel: what a getter is given when its download fails.
  static Sprite DefaultSprite();
  static std::string FlagUrl(platform::Country country);

  static TaskHandle GetAvatarSprite(const std::string& avatarUrl, SpriteGetter spriteGetter);
  /// Nothing in the game calls it yet.
  static TaskHandle GetCountryFlagSprite(platform::Country country, SpriteGetter spriteGetter);

 private:
  static inline Ref<SyncUtilitiesHandler> _handler;
};

}  // namespace pelmora
