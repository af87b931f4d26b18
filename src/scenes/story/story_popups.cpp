/*
 * Builds the story's lose box, completion and suggestion popups, token gift and intro from kit
 * parts, and registers a builder for each. Each builder adds the controlling component to its root
 * or gets it from `kit::Popup`, then hands it the objects it works with through its fields.
 * Objects that must not show or sound at the start are left switched off for that component. Two
 * small animation functions serve the gift and the intro, and work out their state from the
 * elapsed seconds alone.
 */
#include "app/sound_components.h"
#include "scenes/popups/popup_parts.h"
#include "scenes/story/chapter_files.h"
#include "scenes/story/story_layouts.h"
#include "story/home/intro_controller.h"
#include "story/home/jigsaw_gift_recive.h"
#include "story/home/popup_complete_story.h"
#include "story/home/popup_suggest_story.h"
#include "story/play/lose_box.h"

namespace pelmora {
namespace {

/// Above any stack of popups.
constexpr int kIntroOrder = 900;
// Colours both the intro's background and the sheet that covers its cut.
constexpr Color kNight = Color::Hex(0x1B1830);

/// Dark at one second, which is when the intro cuts.
constexpr float kCut = 1, kDarkFor = 0.1f, kFadeTime = 0.8f;
void DipToDark(Object& sheet, float seconds) {
  // Opacity falls off on both sides of the cut: 0 up to 0.1 s, 0.5 at 0.5 s, 1 from 0.9 s to 1.1
  // s, and 0 again at 1.9 s. The clamp is needed because the bare formula gives -0.125 at the
  // start and 1.125 at the cut.
  sheet.Get<Shape>()->color.a = Clamp01(1 - (std::abs(seconds - kCut) - kDarkFor) / kFadeTime);
}

constexpr float kPopInTime = 0.4f;
void PopIn(Object& object, float seconds) {
  // The time is clamped, not the result, so the scale can overshoot 1 as `OutBack` does and then
  // rests at its end value.
  object.scale = Vec2(Evaluate(Ease::OutBack, Clamp01(seconds / kPopInTime)));
}

/// A rig of that height under the ribbon, and a few words between it and the buttons.
Ref<Object> Illustration(const Ref<Object>& panel, float height, const std::string& wordsKey) {
  // The words begin where the picture's band ends. For a height of 720 that is 720 below the
  // header, with the picture's centre 360 below it.
  popup::Words(panel, wordsKey)->Node().Stretch({70, kit::kDialogHeader + height, 70, popup::kChoiceRoom});
  return kit::Group(panel, "Illustration", {.at = {0, -kit::kDialogHeader - height / 2}, .anchor = anchor::kTop});
}

void BuildLoseBox(Ref<Object> root) {
  const auto box = kit::Popup<LoseBox>(
      root, {.title = kit::Localized("story_lost_title"), .height = popup::kHeight, .color = theme::kCoral});
  popup::Picture(box->mainPanel, "play/heart_patched", theme::kCoral);
  popup::Words(box->mainPanel, "story_lost_text");
  box->homeBtn =
      popup::Choice(box->mainPanel, "homeBtn", {.label = "story_home", .icon = "home", .color = theme::kCard});
  box->retryBtn = popup::Choice(box->mainPanel, "retryBtn", {.label = "story_retry", .icon = "replay"});
}

void BuildCompletion(Ref<Object> root) {
  const auto box =
      kit::Popup<PopupCompleteStory>(root, {.title = kit::Localized("story_complete_title"), .height = 1160});
  box->skeletonGraphic =
      Illustration(box->mainPanel, 720, "story_complete_text")->Add<SkeletonGraphic>(Rig(), "animation");
  box->skeletonDatas = ReadCompletionRigs();
  box->continueBtn = popup::Choice(box->mainPanel, "continueBtn", {.label = "story_continue", .width = 440});
}

void BuildSuggestion(Ref<Object> root) {
  const auto box =
      kit::Popup<PopupSuggestStory>(root, {.title = kit::Localized("story_suggest_title"), .height = 1110});
  const Ref<Object> picture = Illustration(box->mainPanel, 620, "story_suggest_text");
  box->animController = picture->Add<AnimController>();
  box->animController->skeletonGraphic = picture->Add<SkeletonGraphic>(Rig::Load("story/suggest"));
  // One pair with one stage is the least that can name an animation here. It is the same nesting
  // that a chapter file fills for a level.
  box->animController->allAnimPairs.emplace_back().allAction.emplace_back().brokenAnimName = "idle";
  // These two buttons are connected at once, whereas the boxes above hand theirs over as fields.
  popup::Choice(box->mainPanel, "helpButton", {.label = "story_help", .icon = "book", .width = 480})
      ->onClick.Connect(box.Get(), &PopupSuggestStory::HelpButton);
  kit::CloseButton(box->mainPanel, "closeButton")->onClick.Connect(box.Get(), &PopupSuggestStory::Close);
}

void BuildTokenGift(Ref<Object> root) {
  constexpr Vec2 kTokenSize{300, 300};
  const Ref<JigsawGiftRecive> gift = root->Add<JigsawGiftRecive>();
  gift->backdrop = root->Add<Shape>(theme::kInk.WithAlpha(0.88f));
  gift->button = root->Add<Button>();
  // The button is the whole root, so a tap anywhere counts, and the press effect would act on the
  // entire screen.
  gift->button->showsPress = false;

  gift->anim = kit::Group(root, "anim", {.at = {0, 100}});
  const Ref<Object> halo = kit::Group(gift->anim, "Halo");
  // `PopIn` overwrites the scale of its object. The rays need their own scale of 3.4, so they are
  // a child of the halo and the two scales multiply.
  halo->Add<Animator>(PopIn, kPopInTime);
  const Ref<Object> rays = kit::Group(halo, "Rays");
  rays->scale = Vec2(3.4f);
  rays->Add<SkeletonGraphic>(Rig::Load("home/glow"), "shine")->color = theme::kSun;
  kit::Plate(halo, "Disc", {.color = theme::kPaper, .radius = Shape::kRound, .size = {400, 400}});
  kit::Plate(halo, "Rim", {.color = theme::kSun, .radius = Shape::kRound, .size = {410, 410}})->stroke = 16;

  // The tokens are children of the root, not of `anim`, so they take over its position to stand in
  // the middle of the halo.
  const kit::IconLook token{.icon = "token", .at = gift->anim->position, .size = kTokenSize};
  gift->posJigsaw = kit::Icon(root, "posJigsaw", token)->Node();
  gift->posJigsaw->Add<Animator>(PopIn, kPopInTime);
  gift->jigsawPrefabs = kit::Icon(root, "Token", token)->Node();
  // The hidden token has the same look, place and size as `posJigsaw`, so a copy of it starts out
  // exactly over that one.
  gift->jigsawPrefabs->SetActive(false);
  gift->txtNumber =
      kit::Label(root, "txtNumber", {.fontSize = 128, .color = kWhite, .at = {0, -240}, .size = {600, 170}});
  kit::Label(gift->txtNumber->Node(), "Label",
             {.text = kit::Localized("story_tokens"),
              .fontSize = 56,
              .color = theme::kSun,
              .at = {0, -120},
              .size = {800, 80}});
}

void BuildIntro(Ref<Object> root) {
  root->Add<Canvas>(CanvasLayer::Popup, kIntroOrder);
  // As a raycast target the background takes the taps, which would otherwise reach what lies under
  // the intro.
  root->Add<Shape>(kNight)->raycastTarget = true;
  const Ref<IntroController> intro = root->Add<IntroController>();
  intro->animStart = kit::Group(root, "animStart")->Add<SkeletonGraphic>(Rig::Load("story/intro_start"));
  intro->animEnd = kit::Group(root, "animEnd")->Add<SkeletonGraphic>(Rig::Load("story/intro_end"));
  intro->animEnd->Node().SetActive(false);
  intro->stateScreen = kit::Plate(root, "stateScreen", {.color = kNight, .radius = 0})
                           ->Node()
                           .Add<Animator>(DipToDark, kCut + kDarkFor + kFadeTime);
  intro->stateScreen->Node().SetActive(false);

  const auto sound = [&](const char* name) {
    const Ref<Object> object = root->AddChild(name);
    // Switched off before `PlayOnAwake` is added, so that building the intro does not start the
    // sound. The one name serves for both the object and its clip.
    object->SetActive(false);
    object->Add<PlayOnAwake>()->audioClip = AudioClip(name);
    return object;
  };
  intro->tent = sound("tent");
  intro->stepFoot = sound("stepFoot");
  intro->babycry = sound("babycry");
  intro->mothercry = sound("mothercry");

  kit::Button(root, "skipIntro",
              {.label = kit::Localized("story_skip"),
               .icon = "skip",
               .color = theme::kCard,
               .at = {-170, -100},
               .size = {260, 120},
               .anchor = anchor::kTopRight})
      ->onClick.Connect(intro.Get(), &IntroController::SkipBtn);
}

}  // namespace

void RegisterStoryPopups() {
  Templates::Register(PathPrefabs::LOSE_BOX, BuildLoseBox);
  Templates::Register(PathPrefabs::POPUP_COMPLETE_STORY, BuildCompletion);
  Templates::Register(PathPrefabs::POPUP_SUGGEST_STORY, BuildSuggestion);
  Templates::Register(JigsawGiftRecive::kPath, BuildTokenGift);
  Templates::Register(IntroController::kPath, BuildIntro);
}

}  // namespace pelmora
