/*
 * Builds the jigsaw scene and wires it to its controllers. The `GamePlayController` object carries
 * the logic and the canvas carries the view; the shared kit builds the common parts and fills in
 * their fields, and the code here adds what the board alone has. The order of the calls matters:
 * the top bar needs the tutorial controller, and the tray and the win screen need the play area.
 * `Front` is the last child of the controls, so dragged pieces, emojis and the hand lie over the
 * rest.
 */
#include "scenes/play/game_play_scene.h"

#include "app/sound_components.h"
#include "jigsaw/board/app_pause.h"
#include "jigsaw/board/empty.h"
#include "jigsaw/board/game_play_controller.h"
#include "jigsaw/board/game_scene.h"
#include "jigsaw/board/piece.h"
#include "jigsaw/board/tutorial_controller.h"
#include "jigsaw/content/asset_bundle.h"
#include "jigsaw/play/settle_effect.h"
#include "online/leaderboard/leaderboard_element_ui.h"
#include "scenes/home/leaderboard_tab.h"
#include "scenes/kit/play_parts.h"

namespace pelmora {
namespace {

using namespace anchor;
using kit::kBarY;

/// Centres an icon and the label after it, whatever the label says by now.
class CenteredPair : public Component {
 public:
  void LateUpdate() override {
    constexpr float kGap = 16;
    // The children are taken by their place, so the icon must be added before the label.
    const Ref<Object> icon = Node().Child(0), label = Node().Child(1);
    const Ref<Text> text = label->Get<Text>();
    // Measures again only when the words change; a new font size alone would not move the pair.
    if (text->text == shown_) return;
    shown_ = text->text;
    // Each part moves aside by half of the other's width plus half the gap. With a 56 wide icon
    // and 100 of text the whole is 172 wide: the icon's centre goes to -58 and the text's to 36,
    // so they span -86 to 86. The width of the label's box plays no part.
    icon->position.x = -(text->PreferredSize().x + kGap) / 2;
    label->position.x = (icon->size.x + kGap) / 2;
  }

 private:
  std::string shown_;
};

// `play.gameScene` must be set by now. `PlayArea` fills in its `rectMid`, which the next layers
// are put under.
void BuildBoard(const Ref<Object>& root, GamePlayController& play) {
  GameScene& scene = *play.gameScene;
  kit::PlayArea(root, scene, AssetBundle::kBoardSize);
  // The open region's lines lie between the background and the settled pieces.
  play.midCanvas = kit::Fill(scene.rectMid, "midCanvas");
  play.midCanvas->Add<Canvas>(CanvasLayer::Default, PlayScene::kPlaced);
  const Ref<Object> background = kit::Fill(play.midCanvas, "bgImgLv");
  // The background is a child of `midCanvas`, but a canvas of its own gives it the order `kGround`
  // in place of its parent's `kPlaced`.
  background->Add<Canvas>(CanvasLayer::Default, PlayScene::kGround);
  play.bgImgLv = background->Add<Image>();
  play.doneCanvas = kit::Fill(root, "doneCanvas");
  play.Mask = kit::IrisTemplate(root, "Mask");
}

void BuildTopBar(const Ref<Object>& controls, GamePlayController& play) {
  GameScene& scene = *play.gameScene;
  scene.homeBtn = kit::TopBar(controls, scene, *play.tutorialController, "homeBtn");
  scene.homeBtn->onClick.Connect(&scene, &GameScene::OnClickBackHomeScene);

  // Stands in the room left above the progress bar: its foot is 103 below the screen's top, and
  // the bar begins at 114.
  scene.pieceCountObj =
      kit::Group(controls, "pieceCountObj", {.at = {0, kBarY + 24}, .size = {300, 70}, .anchor = kTop});
  scene.pieceCountObj->Add<CenteredPair>();
  kit::Icon(scene.pieceCountObj, "Icon", {.icon = "puzzle", .color = theme::kTeal, .size = {56, 56}});
  scene.numberPiece = kit::Label(scene.pieceCountObj, "numberPiece", {.fontSize = 56, .size = {200, 70}});

  play.btnTestLevel =
      kit::IconButton(controls, "btnTestLevel", {.icon = "skip", .at = {248, kBarY}, .anchor = kTopLeft});
  play.btnTestLevel->onClick.Connect(&play, &GamePlayController::TestLevel);
  play.btnTestLevel->Node().SetActive(false);
}

/// One happy swell, and then rest.
constexpr float kCheerTime = 0.8f;
// Half a sine wave: the scale is 1 at the start, 1.14 at 0.4 seconds and 1 again at 0.8. The clamp
// holds it there if time runs on.
void Cheer(Object& card, float seconds) {
  constexpr float kTime = kCheerTime, kSwell = 0.14f;
  card.scale = Vec2(1 + kSwell * std::sin(Clamp01(seconds / kTime) * std::numbers::pi_v<float>));
}

/// The player behind two others, over the foot of the picture. Hidden until the climb is played.
void BuildClimb(const Ref<Object>& win, GameScene& scene) {
  constexpr float kGap = 20;
  const Ref<Object> row = scene.leaderboardContainer =
      kit::Group(win, "leaderboardContainer", {.at = {0, -120}, .size = {820, 290}});
  row->Add<LineLayout>(Axis::Horizontal, kGap);
  // The row lays its cards out in the order they are built, so the player's own card comes last.
  for (auto& other : scene.otherPlayerLeaderboardUis) other = BuildPlayerCard(row, "otherPlayerLeaderboardUi", false);
  scene.selfLeaderboardElementUI = BuildPlayerCard(row, "selfLeaderboardElementUI", true);
  // Switched off, so that the swell waits until the animator is enabled.
  scene.selfLeaderboardElementUI->Node().Add<Animator>(Cheer, kCheerTime)->SetEnabled(false);
  row->SetActive(false);
}

void BuildWinScreen(const Ref<Object>& controls, GameScene& scene) {
  // This call also sets `scene.winUI`, so it must come before the next line reads it.
  scene.winHomeSpot = kit::WinScreen(controls, scene);
  const Ref<Object> win = scene.winUI;
  BuildClimb(win, scene);

  // Spans 408 to 532 above the foot, between the buttons, which end at 355, and the picture, which
  // begins at 632. As a direct child of `win` anchored to the foot, it is lifted by `HugPicture`
  // together with the buttons on a tall screen.
  const kit::Spot save{.at = {0, kit::kWinNoteY}, .size = {600, 124}, .anchor = kBottom};
  scene.saveImageObj = kit::Group(win, "saveImageObj", save);
  scene.saveImageBtn = kit::Button(scene.saveImageObj, "saveImageBtn",
                                   {.label = kit::Localized("save_picture"),
                                    .icon = "download",
                                    .color = theme::kSun,
                                    .size = save.size,
                                    .tag = "video"});
  // The video that the first save plays is told inside the button, not on a dot that hangs over its corner.
  scene.saveImageBtn->Node().Find("Tag")->name = "iconAdsSave";
  // Takes the very place of the save button, so the two must not be shown at once; this one starts
  // hidden.
  const Ref<Object> saved = kit::Group(win, "youSaveSuccessfullyTextObj", {save.at, {800, 100}, kBottom});
  saved->Add<CenteredPair>();
  kit::Icon(saved, "Icon", {.icon = "check", .color = theme::kTeal, .size = {56, 56}});
  kit::Label(saved, "Label", {.text = kit::Localized("picture_saved"), .color = theme::kTeal, .size = {700, 100}});
  saved->SetActive(false);
  scene.youSaveSuccessfullyTextObj = saved;
}

}  // namespace

void BuildGamePlayScene(Ref<Object> root) {
  kit::Backdrop(root);
  const Ref<Object> brain = root->AddChild("GamePlayController");
  const Ref<GamePlayController> play = brain->Add<GamePlayController>();
  play->m_DontDestroyOnLoad = false;
  play->tutorialController = brain->Add<TutorialController>();
  brain->Add<PlayerContain>();
  brain->Add<PlayMusic>()->musicClip = AudioClip("GameplayBGMusic");

  const Ref<Object> canvas = kit::Fill(root, "canvasGame");
  const Ref<GameScene> scene = play->gameScene = canvas->Add<GameScene>();
  BuildBoard(canvas, *play);

  const Ref<Object> controls = kit::Fill(canvas, "Controls");
  controls->Add<Canvas>(CanvasLayer::Default, PlayScene::kControls);
  BuildTopBar(controls, *play);
  // The parent of `rectMid` is the room that the tray shrinks as it grows, so the board must be
  // built first. The controller goes on the panel itself, where `WireTray` looks for the scroll
  // view.
  scene->controller =
      kit::TrayPanel(controls, "Tray", theme::kSand, scene->rectMid->Parent())->Add<HScrollController>();
  BuildWinScreen(controls, *scene);

  const Ref<Object> front = kit::Fill(controls, "Front");
  kit::WireTray(*scene->controller, front);
  // `WireTray` creates both of these objects, so copying them any earlier would leave the scene
  // without them.
  scene->contentInScrollView = scene->controller->parentElement;
  scene->blockRaycast = scene->controller->blockRaycast;
  const Ref<Image> pieceImage = kit::TrayItemTemplate(front, "pieceTemplate");
  // The `Piece` goes on the cell, which is the inactive object, and not on the image inside it.
  scene->pieceTemplate = pieceImage->Node().Parent()->Add<Piece>();
  scene->pieceTemplate->thumnail = pieceImage;

  kit::Emojis(front, *scene);
  play->tutorialController->hand = kit::Hand(front);
  // The tutorial and the pause handler are given the same tray that the scene uses.
  play->tutorialController->tray = brain->Add<AppPause>()->tray = scene->controller;
}

void BuildGameAssets(Ref<Object> root) { root->Add<GameAssets>(); }

}  // namespace pelmora
