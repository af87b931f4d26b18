/*
 * Builds the popups that hand out rewards, the coin panel and the templates of the coin effect,
 * and registers them all. The daily gift and the quest reward share a present with a tag and the
 * two looks of a claim button. The reward list is different: it holds two hidden cell templates
 * and a grid, and a component on its panel follows the grid's size on every update. The builders
 * only lay things out and fill in fields; apart from the congratulation box, no button is
 * connected here.
 */
#include "engine/ui/layout.h"
#include "scenes/home/gift_box.h"
#include "scenes/popups/popup_parts.h"
#include "scenes/popups/popups.h"
#include "screens/home/coin_effect_move.h"
#include "screens/home/coin_panel.h"
#include "screens/popups/popup_daily_reward.h"
#include "screens/popups/popup_reward_base.h"
#include "screens/popups/reward_daily_quest_box.h"

namespace pelmora {
namespace {

// Shared so that a claim reads and looks the same in each popup. The quest box takes the label,
// icon and colour but sets its own button size.
const popup::ChoiceLook kClaim{.label = "claim"};
const popup::ChoiceLook kClaimDoubled{.label = "claim_x2", .icon = "video", .color = theme::kSun};

/// A shining present, and beside it a tag with a hint on it. Returns the tag's text.
Ref<Text> BuildPresent(Ref<Object> panel, std::string textName, std::string text) {
  const Ref<Object> stage = popup::ShiningStage(panel);
  BuildGiftBox(stage, "Gift", {.at = {0, 10}, .size = {380, 380}}, "idle2");
  // Centred at 190, outside the stage's radius of 175, so the tag hangs over the disc's lower
  // right edge.
  const Ref<Object> tag = kit::Card(stage, "Tag", {.radius = 48, .at = {190, -116}, .size = {196, 96}});
  kit::Icon(tag, "Icon", {.icon = "hint", .at = {-44, 0}, .size = {76, 76}});
  return kit::Label(tag, std::move(textName),
                    {.text = std::move(text), .fontSize = 48, .at = {36, 0}, .size = {90, 70}});
}

void BuildDailyReward(Ref<Object> root) {
  const auto box =
      kit::Popup<PopupDailyReward>(root, {.title = kit::Localized("daily_gift"), .height = popup::kHeight});
  // The amount is fixed, so the returned text is not kept.
  BuildPresent(box->mainPanel, "Amount", "+1");
  popup::Words(box->mainPanel, "daily_gift_text");
  box->btnClaimX1 = popup::Choice(box->mainPanel, "btnClaimX1", kClaim);
  box->btnClaimX2 = popup::Choice(box->mainPanel, "btnClaimX2", kClaimDoubled);
  box->close = kit::CloseButton(box->mainPanel, "close");
}

/// The doubled claim stands alone in the middle at first; the plain one comes in under it later, so that nothing moves
/// under the finger.
void BuildQuestReward(Ref<Object> root) {
  // The buttons are 160 apart and 136 high, which leaves 24 between them; the upper one ends at
  // 290 + 68 = 358, under the 380 kept free. The panel grows by the same 160 that the buttons take
  // beyond `kChoiceRoom`, to 1040, so the words keep their usual 180.
  constexpr float kUpper = 290, kLower = 130, kButtonsRoom = 380;
  constexpr Vec2 kButton{520, 136};
  const auto box = kit::Popup<RewardDailyQuestBox>(
      root,
      {.title = kit::Localized("quest_done_title"), .height = popup::kHeight + kButtonsRoom - popup::kChoiceRoom});
  box->rewardText = BuildPresent(box->mainPanel, "rewardText", "");
  popup::Words(box->mainPanel, "quest_done_text")->Node().Stretch({70, popup::kPictureRoom, 70, kButtonsRoom});
  // `popup::Choice` is not used, because its row sets buttons side by side and centres those that
  // are shown. Fixed places keep the upper button still when the lower one appears.
  const auto button = [&](const char* name, const popup::ChoiceLook& look, float y) {
    return kit::Button(box->mainPanel, name,
                       {.label = kit::Localized(look.label),
                        .icon = look.icon,
                        .color = look.color,
                        .at = {0, y},
                        .size = kButton,
                        .anchor = anchor::kBottom});
  };
  box->claimX2RewardBtn = button("claimX2RewardBtn", kClaimDoubled, kUpper);
  box->claimRewardBtn = button("claimRewardBtn", kClaim, kLower);
  box->closeBtn = kit::CloseButton(box->mainPanel, "closeBtn");
}

// Makes one of the two templates, of 180 or 216 a side. `FitToGrid` looks up "Tile" by name in
// each cell, so that child must stay and keep its name.
Ref<RewardElement> BuildRewardCell(Ref<Object> panel, bool isSmall) {
  const float side = isSmall ? 180 : 216;
  const Ref<Object> root = kit::Group(panel, isSmall ? "smallRewardPrefab" : "rewardPrefab", {.size = Vec2(side)});
  // Inactive, because it serves as a pattern and is not a reward itself.
  root->SetActive(false);
  const Ref<RewardElement> cell = root->Add<RewardElement>();
  cell->smallRewardElement = isSmall;
  // All that is drawn, which a crowded grid shrinks.
  const Ref<Object> tile = kit::Fill(root, "Tile");
  kit::Card(tile, "Card", {.size = Vec2(side)});
  // The aura has a parent of its own, so turning that leaves the icon and the value upright.
  cell->rotateObj = kit::Group(tile, "rotateObj", {.at = {0, 10}});
  cell->aura =
      kit::Icon(cell->rotateObj, "aura", {.icon = "home/rays", .color = theme::kSun, .size = Vec2(side - 24)})->Node();
  cell->iconImg = kit::Icon(tile, "iconImg", {.at = {0, 22}, .size = Vec2(side * 0.38f)});
  cell->animParent = kit::Group(tile, "animParent", {.at = {0, 22}});
  // The line is centred 34 above the tile's lower edge: at -74 in a large cell and at -56 in a
  // small one.
  cell->valueTxt =
      kit::Label(tile, "valueTxt", {.fontSize = theme::kButtonTextSize, .at = {0, 34 - side / 2}, .size = {side, 56}});
  return cell;
}

constexpr float kRoomyCell = 256;
/// A crowded grid's cells, four abreast, are nearly as wide together as the widest panel, so their tiles shrink to
/// keep clear of the panel's stitched line.
constexpr float kCrowdedTileScale = 0.85f;

/// Makes a panel as tall as its grid of rewards needs, and wider for a crowded one, which has a fourth column.
class FitToGrid : public Component {
 public:
  Ref<GridLayout> grid;

  // The grid is stretched over the panel, so its `size.y` is the negative of the room kept above
  // and below it: -(130 + 250) = -380. Subtracting it adds that room, and a single row of 256
  // gives a panel of 636. The maximum keeps one row's height even when the grid is empty.
  void LateUpdate() override {
    constexpr float kUsualWidth = 900, kCrowdedWidth = 1050;
    // Cells of exactly 256 count as roomy. Three of them with gaps of 20 take 808 of the 872
    // inside a panel of 900; four would take 1084, so a fourth column needs smaller cells.
    const bool isCrowded = grid->cellSize.x < kRoomyCell;
    Node().size.x = isCrowded ? kCrowdedWidth : kUsualWidth;
    Node().size.y = std::max(grid->PreferredSize().y, kRoomyCell) - grid->Node().size.y;
    // The scale is written in both cases, so tiles return to full size when the grid is no longer
    // crowded.
    for (const Ref<Object>& cell : grid->Node().Children())
      cell->Find("Tile")->scale = Vec2(isCrowded ? kCrowdedTileScale : 1);
  }
};

void BuildRewardList(Ref<Object> root) {
  // No height is given, since `FitToGrid` sets it.
  const auto box = kit::Popup<PopupRewardBase>(root, {.title = kit::Localized("rewards")});
  const Ref<Object> panel = box->mainPanel;
  box->rewardClip = AudioClip("rewardClip");
  // Both templates hang under the panel and not under `contentPool`, so the grid does not count
  // them among its cells.
  box->rewardPrefab = BuildRewardCell(panel, false);
  box->smallRewardPrefab = BuildRewardCell(panel, true);

  const Ref<Object> sparkles = kit::Fill(panel, "Sparkles");
  // One sprite serves both sides: the left one, at -300, is mirrored by a horizontal scale of -1.
  for (const float side : {-1.f, 1.f}) {
    kit::Icon(sparkles, "Sparkle",
              {.icon = "home/sparkles", .at = {side * 300, 130}, .size = {150, 150}, .anchor = anchor::kBottom})
        ->Node()
        .scale.x = side;
  }
  box->parslayer = {sparkles->Add<Canvas>()};

  box->contentPool = kit::Fill(panel, "contentPool", {14, 130, 14, 250});
  box->canvasRewardContent = box->contentPool->Add<Canvas>();
  // The same grid is added to the pool, given to `FitToGrid` and kept here to be set up.
  const Ref<GridLayout> grid = panel->Add<FitToGrid>()->grid = box->contentPool->Add<GridLayout>();
  grid->cellSize = Vec2(kRoomyCell);
  grid->spacing = {20, 20};
  grid->alignsLastRow = true;
  box->claimBtn = popup::Choice(panel, "claimBtn", kClaim);
}

void BuildCongratulationBox(Ref<Object> root) {
  const auto box =
      kit::Popup<CongratulationBox>(root, {.title = kit::Localized("congratulations"), .height = popup::kHeight});
  kit::Icon(popup::ShiningStage(box->mainPanel), "Picture", {.icon = "home/rosette", .size = {320, 320}});
  popup::Words(box->mainPanel, "congratulations_text");
  // The box gets no field for this button; it is connected to `Close` directly.
  popup::Choice(box->mainPanel, "okButton", {.label = "ok"})->onClick.Connect(box.Get(), &BaseBox::Close);
}

void BuildCoinPanel(Ref<Object> root) {
  root->Place(anchor::kCenter, {0, 0}, {340, 96});
  const Ref<CoinPanel> panel = root->Add<CoinPanel>();
  // Behind the plate, from under which it drops.
  panel->coinEffectTextRect =
      kit::Label(root, "coinEffectTextRect", {.color = theme::kTeal, .size = {220, 60}})->Node();
  kit::Card(root, "Plate", {.radius = 48});
  // The coin's left edge, at -172, is about level with the plate's at -170.
  panel->coinIcon = kit::Icon(root, "coinIcon", {.icon = "coin", .at = {-124, 0}, .size = {96, 96}});
  panel->coinAmountTxt = kit::Label(root, "coinAmountTxt", {.text = "0", .at = {8, 0}, .size = {150, 60}});
  panel->freeCoinButton =
      kit::IconButton(root, "freeCoinButton", {.icon = "plus", .color = theme::kTeal, .at = {150, 0}});
}

void BuildCoin(Ref<Object> root) {
  root->Place(anchor::kCenter, {0, 0}, {110, 110});
  root->Add<Image>(Sprites::Get("ui/coin"));
}

}  // namespace

void RegisterRewardBoxes() {
  Templates::Register(PathPrefabs::POPUP_DAILY_REWARD, BuildDailyReward);
  Templates::Register(PathPrefabs::RewardDailyQuestBox, BuildQuestReward);
  Templates::Register(PathPrefabs::POPUP_REWARD_BASE, BuildRewardList);
  Templates::Register(PathPrefabs::REWARD_CONGRATULATION_BOX, BuildCongratulationBox);
  Templates::Register(CoinPanel::kPath, BuildCoinPanel);
  Templates::Register(PathPrefabs::COIN_PREFAB, BuildCoin);
  // This template draws nothing of its own; it is an object with just the component.
  Templates::Register(PathPrefabs::COIN_EFFECT_MOVE, [](Ref<Object> root) { root->Add<CoinEffectMove>(); });
}

}  // namespace pelmora
