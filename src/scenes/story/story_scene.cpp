/*
 * Builds the story's play scene: the controllers on one object, the play area, and above it the
 * controls with hearts, tray, dialogue, win screen and overlay. The builders pass their results on
 * through the fields of `GamePlayStoryCtrl` and `StoryGameScene`, so each one depends on what
 * earlier ones have set, and `BuildStoryScene` holds the order. No chapter is loaded here; the
 * scene just offers `levelParentCanvas` and the hidden templates for keys and bursts.
 */
#include "scenes/kit/play_parts.h"
#include "scenes/story/chapter_files.h"
#include "scenes/story/story_layouts.h"
#include "story/play/game_play_story_ctrl.h"
#include "story/play/gen_text.h"
#include "story/play/level_ctrl.h"
#include "story/play/scroll_ctrl.h"
#include "story/play/stand_shake.h"
#include "story/play/story_game_scene.h"
#include "story/play/turtorial_ctrl.h"

namespace pelmora {
namespace {

using namespace anchor;

constexpr Vec2 kChapterSize{960, 1152};
constexpr int kHearts = 3;

/// The burst's one play lasts a second.
constexpr float kBurstLife = 1;
void EndBurst(Object& burst, float seconds) {
  // The test already holds from 0.95 s, so the end does not hang on a frame that lands exactly on
  // 1 s. At 20 frames a second or more, some frame falls within that last stretch.
  if (seconds > kBurstLife - 0.05f) burst.Destroy();
}

// Swings between 0.97 and 1.03 about every 1.6 s, which is 2π / 4.
void Breathe(Object& object, float seconds) { object.scale = Vec2(1 + 0.03f * std::sin(seconds * 4)); }

void BuildPlayArea(const Ref<Object>& canvas, StoryGameScene& scene) {
  // Has to come first, because the lines below use the `rectMid` that it sets up.
  kit::PlayArea(canvas, scene, kChapterSize);
  scene.rectMid->Add<StandShake>();
  scene.levelParentCanvas = kit::Fill(scene.rectMid, "levelParentCanvas");
  // Cuts off whatever part of a level reaches beyond the play area. `keyDone` and `mask` hang on
  // the canvas instead, outside this clip.
  scene.levelParentCanvas->Add<Clip>();
  scene.keyDone = kit::Group(canvas, "keyDone");
  scene.mask = kit::IrisTemplate(canvas, "mask");
}

void BuildHearts(const Ref<Object>& controls, GamePlayStoryCtrl& story) {
  constexpr float kSide = 84, kPitch = 96;
  const Ref<Object> row = story.storyGameScene->lifeChance = kit::Group(
      controls, "lifeChance", {.at = {0, kit::kBarY + 28}, .size = {kHearts * kPitch, kSide}, .anchor = kTop});
  // They are lost from the right, as a bar empties.
  for (int i = 0; i < kHearts; ++i) {
    // Counts from the right: hearts 0, 1 and 2 stand at x = 96, 0 and -96, so the first entry of
    // `listLiveChance` is the rightmost heart. The socket has the same place and stays when its
    // heart goes.
    const Vec2 at(((kHearts - 1) / 2.f - i) * kPitch, 0);
    kit::Icon(row, "Socket", {.icon = "play/heart_socket", .at = at, .size = Vec2(kSide)});
    const Ref<Image> heart = kit::Icon(row, "heart", {.icon = "heart", .at = at, .size = Vec2(kSide)});
    story.levelCtrl->listLiveChance.emplace_back(heart->Node().Add<LifeChance>())->heart = heart;
  }
}

void BuildTray(const Ref<Object>& controls, GamePlayStoryCtrl& story) {
  StoryGameScene& scene = *story.storyGameScene;
  story.keyScroll = kit::TrayPanel(controls, "keyScroll", theme::kSky, scene.rectMid->Parent());
  // The scene, the story and the tutorial all have to hold this same controller.
  story.hScrollController = scene.controller = story.keyScroll->Add<ScrollCtrl>();
  story.turtorialCtrl->tray = scene.controller;
  scene.viewPort = story.keyScroll->Find("Well")->Get<Shape>();
  scene.viewPort->color = theme::kSky;
}

void BuildKeyTemplate(const Ref<Object>& front, StoryGameScene& scene) {
  const Ref<Image> picture = kit::TrayItemTemplate(front, "keyTemplate");
  // The key and its trigger go on the cell around the picture, so that a copy of the cell brings
  // all three along. The patterns from the chapter files carry no trigger.
  const Ref<Object> cell = picture->Node().Parent();
  scene.keyTemplate = cell->Add<KeyThing>();
  scene.keyTemplate->thumnail = picture;
  scene.keyTemplate->box = cell->Add<BoxTrigger>();
}

void BuildWinScreen(const Ref<Object>& controls, StoryGameScene& scene) {
  // Comes first, since it gives the spot for the button and the `winUI` that the caption hangs on.
  const Ref<Object> homeSpot = kit::WinScreen(controls, scene);
  scene.homeBtn = kit::IconButton(homeSpot, "homeBtn", {.icon = "home", .side = homeSpot->size.x});
  const Ref<Object> caption = kit::Group(scene.winUI, "Caption", {{0, kit::kWinNoteY - 10}, {900, 130}, kBottom});
  scene.txtTitle = kit::Label(caption, "txtTitle", {.fontSize = theme::kTitleSize, .at = {0, 24}, .size = {900, 84}});
  kit::Label(caption, "Label",
             {.text = kit::Localized("story_all_mended"), .color = theme::kTeal, .at = {0, -44}, .size = {900, 56}});
}

Ref<Object> BuildBurst(const Ref<Object>& front) {
  const Ref<Object> burst = kit::Group(front, "correctVFX");
  // Stays off as a template. `EndBurst` destroys the object whose animator calls it, so an object
  // that is switched on lasts for one play.
  burst->SetActive(false);
  burst->scale = Vec2(7);
  burst->Add<SkeletonGraphic>(Rig::Load("story/burst"), "pop");
  burst->Add<Animator>(EndBurst, kBurstLife);
  return burst;
}

/// It stands where the tray will be.
void BuildChatBox(GamePlayStoryCtrl& story) {
  constexpr float kBoxWidth = 700, kTextWidth = 620;
  StoryGameScene& scene = *story.storyGameScene;
  scene.chatBox = kit::Group(scene.UIBot, "chatBox", {.size = {1040, 340}});
  scene.chatBox->SetActive(false);
  const Ref<Object> root = kit::Fill(scene.chatBox, "textStoryGen");
  GenText& dialogue = *(story.textStoryGen = root->Add<GenText>());

  const Ref<Object> box = dialogue.dialogueBox =
      kit::Card(root, "dialogueBox", {.at = {325, 20}, .size = {kBoxWidth, 200}, .anchor = kLeft});
  // With its pivot at the left, the box runs from x = 325 to 1025 within the 1040 of `chatBox`,
  // clear of the portrait, which ends at 300. A centred pivot would put it over the portrait.
  box->pivot = kLeft;
  kit::Plate(box, "Tail", {.radius = 6, .at = {2, 0}, .size = {44, 44}, .anchor = kLeft})->Node().rotation = 45;
  const auto text = [&](std::string name) {
    const Ref<Text> label = kit::Label(box, std::move(name), {.at = {kBoxWidth / 2, 0}, .size = {kTextWidth, 0}});
    label->style = {.size = theme::kBodySize, .align = Align::Start, .verticalAlign = Align::Start};
    // Both anchors lie on the left edge, one at the bottom and one at the top, so the label
    // follows the box's height. Its own height is then a difference: 45 less than the box, or 155
    // for a box of 200.
    label->Node().anchorMin = kBottomLeft;
    label->Node().anchorMax = kTopLeft;
    label->Node().size.y = -45;
    return label;
  };
  dialogue.textSize = text("textSize");
  // Made by the same helper as `textObject`, so it has the same width and style. It is transparent
  // rather than switched off.
  dialogue.textSize->color.a = 0;
  dialogue.textObject = text("textObject");
  const Ref<Object> more = kit::Badge(
      box, "More", {.icon = "next", .color = theme::kTeal, .at = {-16, -4}, .size = {68, 68}, .anchor = kBottomRight});
  more->Add<Animator>(Breathe);

  const Ref<Object> portrait = kit::Group(root, "animChatBox", {.at = {150, 20}, .size = {300, 300}, .anchor = kLeft});
  dialogue.animChatBox = portrait->Add<AnimController>();
  dialogue.animChatBox->skeletonGraphic = portrait->Add<SkeletonGraphic>();
  // Comes last because it writes into the portrait's controller and graphic, which were set just
  // above.
  ReadDialogue(dialogue);
}

/// What lies over everything else: the spotlight on the hearts, what shows above it, and the tap that moves on.
void BuildOverlay(const Ref<Object>& front, GamePlayStoryCtrl& story) {
  // Needs `BuildChatBox` to have run, which sets `textStoryGen`.
  GenText& dialogue = *story.textStoryGen;
  dialogue.mask = kit::Group(front, "Spotlight", {.size = Vec2(430)});
  dialogue.mask->Add<Iris>()->color = theme::kInk.WithAlpha(0.6f);
  dialogue.mask->SetActive(false);
  story.storyGameScene->highLight = kit::Fill(front, "highLight");
  story.turtorialCtrl->hand = kit::Hand(front);
  const Ref<Object> sheet = kit::Fill(front, "skipTextBtn");
  // The sheet fills the screen when switched on and would take every tap, so it starts switched
  // off.
  sheet->SetActive(false);
  dialogue.skipTextBtn = sheet->Add<Button>();
}

}  // namespace

void BuildStoryScene(Ref<Object> root) {
  kit::Backdrop(root);
  const Ref<Object> brain = root->AddChild("GamePlayStoryCtrl");
  GamePlayStoryCtrl& story = *brain->Add<GamePlayStoryCtrl>();
  // All three controllers exist before any part is built: the top bar and the tray use the
  // tutorial, and the hearts go into the level controller's list.
  story.levelCtrl = brain->Add<LevelCtrl>();
  story.turtorialCtrl = brain->Add<TurtorialCtrl>();

  const Ref<Object> canvas = kit::Fill(root, "canvasGame");
  StoryGameScene& scene = *(story.storyGameScene = canvas->Add<StoryGameScene>());
  BuildPlayArea(canvas, scene);

  const Ref<Object> controls = kit::Fill(canvas, "Controls");
  controls->Add<Canvas>(CanvasLayer::Default, PlayScene::kControls);
  scene.backToHomeBtn = kit::TopBar(controls, scene, *story.turtorialCtrl, "backToHomeBtn");
  BuildHearts(controls, story);
  BuildTray(controls, story);
  // `BuildChatBox` hangs the dialogue on this object, so it has to exist first.
  scene.UIBot = kit::Group(controls, "UIBot", {.at = {0, 340}, .anchor = kBottom});
  BuildChatBox(story);
  BuildWinScreen(controls, scene);

  const Ref<Object> front = kit::Fill(controls, "Front");
  // Wires the tray that `BuildTray` made. The next two lines copy fields of its controller, so
  // they have to follow this call.
  kit::WireTray(*scene.controller, front);
  scene.contentInScrollView = scene.controller->parentElement;
  scene.blockRaycast = scene.controller->blockRaycast;
  BuildKeyTemplate(front, scene);
  story.levelCtrl->correctVFX = BuildBurst(front);
  kit::Emojis(front, scene);
  BuildOverlay(front, story);
}

}  // namespace pelmora
