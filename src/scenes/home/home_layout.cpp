/*
 * Builds the node tree of the home screen and wires its parts into the HomeController, HomeScene
 * and UIHomeScene components on the root. BuildHomeScene adds these first, because the builders it
 * then calls write the buttons, texts and panels they make straight into the components' fields.
 * One tab index runs through the looks in kTabs, the panels in objTab and the buttons in btnTab,
 * which is how a button, its bookmark and its page belong together. The levels tab is the one left
 * open at the start.
 */
#include "scenes/home/home_layout.h"

#include "app/layout_components.h"
#include "app/sound_components.h"
#include "scenes/home/carousel.h"
#include "scenes/home/leaderboard_tab.h"
#include "scenes/home/level_grid.h"
#include "scenes/kit/kit.h"
#include "scenes/story/story_layouts.h"
#include "screens/home/home_controller.h"
#include "screens/home/home_scene.h"
#include "screens/home/scroll_controller.h"
#include "screens/home/tab_buttons.h"
#include "screens/home/ui_home_scene.h"

namespace pelmora {
namespace {

constexpr float kTabBarHeight = 150;
/// The tab bar and the banner's strip: the table that the page lies on.
constexpr float kTableHeight = kTabBarHeight + theme::kBannerHeight;
constexpr float kCarouselHeight = 236;
constexpr float kCollectionsHeight = 120;
/// The side margin of the cards, the switch and the grid alike.
constexpr float kPageMargin = 28;

struct TabLook {
  const char* label;
  const char* icon;
};

// Read with HomeScene's tab index, so the rows must keep the order of kStoryTab, kLevelsTab and
// kLeaderboardTab, one row to each of the kTabCount tabs.
constexpr TabLook kTabs[] = {{"tab_story", "book"}, {"tab_puzzles", "puzzle"}, {"tab_ranking", "trophy"}};
constexpr TabLook kCollections[] = {{"collection_main", "picture"}, {"collection_special", "sparkle"}};
constexpr int kCollectionCount = std::ssize(kCollections);

void BuildTopBar(Ref<Object> page, HomeScene& home, UIHomeScene& ui) {
  const Ref<Object> bar = kit::Strip(page, "TopBar", {.height = theme::kTopBarHeight});
  kit::Icon(bar, "Mascot", {.icon = "home/piece_happy", .at = {88, 0}, .size = {128, 128}, .anchor = anchor::kLeft});
  kit::Label(bar, "Title",
             {.text = kit::Localized("game_name"),
              .fontSize = 68,
              .align = Align::Start,
              .at = {310, 0},
              .size = {300, 110},
              .anchor = anchor::kLeft});
  BuildStoryWidget(kit::Group(bar, "HelpStorySlot", {.at = {-388, 0}, .size = {440, 130}, .anchor = anchor::kRight}),
                   home);
  ui.txtCoins = kit::Label(bar, "txtCoins", {.size = {200, 60}});
  home.settingBtn = kit::IconButton(bar, "settingBtn", {.icon = "settings", .at = {-88, 0}, .anchor = anchor::kRight});
}

// `index` picks the look, the place on the track and the idBtn at once, so it must stay below
// kCollectionCount.
Ref<BtnSelectCollections> BuildCollectionTab(Ref<Object> track, int index) {
  const TabLook& look = kCollections[index];
  const Ref<Object> root = kit::SwitchChoice(track, fmt::format("collection{}", index), index, kCollectionCount);
  // Called twice with equal offsets, muted on the tab itself and white on its mark, so that the
  // two captions look alike but for their colour. The icon ends 69 left of the middle (-96 + 27)
  // and the words begin at -50 (85 - 135), which leaves 19 between them.
  const auto caption = [&](Ref<Object> parent, std::string name, Color color) {
    kit::Icon(parent, "Icon", {.icon = look.icon, .color = color, .at = {-96, 0}, .size = {54, 54}});
    return kit::Label(parent, std::move(name),
                      {.text = kit::Localized(look.label),
                       .fontSize = theme::kButtonTextSize,
                       .color = color,
                       .align = Align::Start,
                       .at = {85, 0},
                       .size = {270, 70}});
  };
  const Ref<BtnSelectCollections> tab = root->Add<BtnSelectCollections>();
  tab->idBtn = index;
  tab->thisBtn = root->Add<Button>();
  tab->thisBtn->dimsWhenDisabled = false;
  tab->txtName = caption(root, "txtName", theme::kMuted);
  tab->selectBtn = kit::SwitchMark(root, "selectBtn");
  caption(tab->selectBtn, "Label", kWhite);
  return tab;
}

void BuildLevelsTab(Ref<Object> panel, HomeController& controller, UIHomeScene& ui) {
  HomeScene& home = *controller.homeScene;
  // The carousel takes the first 236 of the panel and the switch the next 120, so both grids begin
  // 356 below the panel's top.
  const Insets belowCollections{.top = kCarouselHeight + kCollectionsHeight};
  home.scrollController = BuildLevelGrid(kit::Fill(panel, "scrollController", belowCollections));
  home.scrollControllerEditorChoice =
      BuildLevelGrid(kit::Fill(panel, "scrollControllerEditorChoice", belowCollections));
  // Both grids fill the same area, so only one may be active at a time.
  home.scrollControllerEditorChoice->Node().SetActive(false);

  const Ref<Object> strip = kit::Strip(panel, "Collections", {.offset = kCarouselHeight, .height = kCollectionsHeight});
  const Ref<Object> track = kit::SwitchTrack(strip, kPageMargin);
  for (int i = 0; i < kCollectionCount; ++i) home.collections[i] = BuildCollectionTab(track, i);

  controller._dailyQuestUI = BuildCarousel(kit::Strip(panel, "Carousel", {.height = kCarouselHeight}), ui);
}

void BuildTabs(Ref<Object> page, HomeController& controller, UIHomeScene& ui) {
  constexpr const char* kNames[] = {"StoryTab", "LevelsTab", "LeaderboardTab"};
  HomeScene& home = *controller.homeScene;
  for (int i = 0; i < HomeScene::kTabCount; ++i) {
    home.objTab[i] = kit::Fill(page, kNames[i], {.top = theme::kTopBarHeight, .bottom = kTableHeight});
    // Has to agree with BuildTabBar, which shows the active bookmark for the same tab; otherwise
    // the bar would mark one tab while the panel of another is open.
    home.objTab[i]->SetActive(i == HomeScene::kLevelsTab);
  }
  BuildStoryTab(home.objTab[HomeScene::kStoryTab], home);
  BuildLevelsTab(home.objTab[HomeScene::kLevelsTab], controller, ui);
  BuildLeaderboardTab(home.objTab[HomeScene::kLeaderboardTab]);
}

/// A bookmark that hangs from the page onto the table. Its top corners are clipped away by the bar.
Ref<Object> BuildBookmark(Ref<Object> button, std::string name, const TabLook& look, bool isSelected) {
  const Color ink = isSelected ? theme::kTeal : theme::kInk.WithAlpha(0.7f);
  // The button is 150 tall, so the bar clips at 75 above its middle. A selected mark, centred at
  // 26, spans -72 to 124 and loses 49 at the top. The other, centred at 38, spans -60 to 136 and
  // so hangs 12 less far down.
  const Ref<Object> mark = kit::Card(button, std::move(name),
                                     {.color = isSelected ? theme::kPaper : Color::Hex(0xE9CFA6),
                                      .at = {0, isSelected ? 26 : 38},
                                      .size = {316, 196}});
  kit::Icon(mark, "Icon",
            {.icon = look.icon, .color = ink, .at = {0, isSelected ? 2 : -6}, .size = Vec2(isSelected ? 76 : 58)});
  kit::Label(mark, "Label",
             {.text = kit::Localized(look.label), .fontSize = 34, .color = ink, .at = {0, -62}, .size = {280, 48}});
  return mark;
}

void BuildTabBar(Ref<Object> page, HomeController& controller, UIHomeScene& ui) {
  const Ref<Object> table = kit::Strip(page, "TabBar", {.height = kTableHeight, .edge = anchor::kBottom});
  table->Add<Clip>();
  table->Add<Image>(Sprites::Get("home/table"));

  HomeScene& home = *controller.homeScene;
  for (int i = 0; i < HomeScene::kTabCount; ++i) {
    // The middles lie at -340, 0 and 340, and buttons 330 wide leave 10 between them. The `i - 1`
    // centres exactly three tabs.
    const Ref<Object> root =
        kit::Group(table, fmt::format("btnTab{}", i),
                   {.at = {(i - 1) * 340, -kTabBarHeight / 2}, .size = {330, kTabBarHeight}, .anchor = anchor::kTop});
    const Ref<Button2State> tab = home.btnTab[i] = root->Add<Button2State>();
    tab->button = root->Add<Button>();
    tab->disableButton = BuildBookmark(root, "disableButton", kTabs[i], false);
    tab->activeButton = BuildBookmark(root, "activeButton", kTabs[i], true);
    tab->activeButton->SetActive(i == HomeScene::kLevelsTab);
    tab->disableButton->SetActive(i != HomeScene::kLevelsTab);
  }

  const kit::BadgeLook news{.text = "!", .at = {-84, -38}, .size = {54, 54}};
  // The badges hang on the tab's root and not on a bookmark, so swapping the two bookmarks leaves
  // them in place. The loop above must have filled btnTab by now.
  controller.notiStory = kit::Badge(home.btnTab[HomeScene::kStoryTab]->Node(), "notiStory", news);
  ui.iconNotiRank = kit::Badge(home.btnTab[HomeScene::kLeaderboardTab]->Node(), "iconNotiRank", news);
}

}  // namespace

void BuildHomeScene(Ref<Object> root) {
  const Ref<HomeController> controller = root->Add<HomeController>();
  // Set on the controller before a builder runs: BuildTabs, BuildLevelsTab and BuildTabBar reach
  // the HomeScene through it and need it non-null.
  const Ref<HomeScene> home = controller->homeScene = root->Add<HomeScene>();
  const Ref<UIHomeScene> ui = root->Add<UIHomeScene>();
  root->Add<PlayMusic>()->musicClip = AudioClip("HomeSceneBGMusic");

  home->homeCanvas = kit::Fill(root, "homeCanvas");
  kit::Plate(home->homeCanvas, "Backdrop", {.color = theme::kPaper, .radius = 0});
  const Ref<Object> page = kit::Fill(home->homeCanvas, "Page");
  // Sits on the page alone, so that the backdrop beside it still covers the whole canvas.
  page->Add<SafeAreaTop>();
  BuildTabs(page, *controller, *ui);
  BuildTopBar(page, *home, *ui);
  BuildTabBar(page, *controller, *ui);

  home->selectLevelBox = BuildLevelPanel(kit::Fill(home->homeCanvas, "SelectLevelBox"));
  // Made last, so that it lies over both the page and the level panel.
  ui->notClick = kit::Fill(home->homeCanvas, "notClick");
  ui->notClick->Add<Blocker>();
}

}  // namespace pelmora
