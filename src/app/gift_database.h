#pragma once

#include <map>

#include "app/prelude.h"
#include "engine/render/sprite.h"

namespace pelmora {

enum class GiftType { None = 0, Coin = 1, Health = 2, Hint = 3, Jigsaw = 5 };

/// How one kind of reward is shown.
struct Gift {
  Sprite giftSprite;
  /// A template to copy; may be empty.
  Ref<Object> giftAnim;

  const Sprite& getGiftSprite() const { return giftSprite; }
  Ref<Object> getGiftAnim() const { return giftAnim; }
};

/// The look of every kind of reward. A kind that is not listed has no picture and no animation.
struct GiftDatabase {
  std::map<GiftType, Gift> giftList;

  bool GetGift(GiftType giftType, Gift& gift) const {
    const auto found = giftList.find(giftType);
    gift = found == giftList.end() ? Gift{} : found->second;
    return found != giftList.end();
  }
  Sprite GetIconItem(GiftType type) const { return Find(type).getGiftSprite(); }
  Ref<Object> GetAnimItem(GiftType type) const { return Find(type).getGiftAnim(); }
  /// No gift is a character, so nothing in the game asks this any more.
  static bool IsCharacter(GiftType) { return false; }

 private:
  Gift Find(GiftType type) const {
    Gift gift;
    GetGift(type, gift);
    return gift;
  }
};

/// Holds the gift table on the app root.
class DataContain : public Component {
 public:
  GiftDatabase giftDatabase;

  void Init() {}
};

/// One row of a reward popup.
struct GiftRewardShow {
  GiftType type = GiftType::None;
  int amount = 0;
  Sprite icon;
  Ref<Object> rewardAnim;
};

/// One entry of a weighted draw of rewards.
struct RewardRandom {
  int id = 0;
  GiftType typeItem = GiftType::None;
  int amount = 0;
  int weight = 0;

  RewardRandom() = default;
  RewardRandom(GiftType item, int amount, int weight) : typeItem(item), amount(amount), weight(weight) {}

  /// Nothing in the game calls it yet; it is the gift that a draw by `weight` would give.
  GiftRewardShow GetReward() const { return {.type = typeItem, .amount = amount}; }
};

}  // namespace pelmora
