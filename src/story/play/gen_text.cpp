/*
 * Types dialogue texts into a box that first grows open from zero width. ShowText measures the
 * text and opens the box, and the end of that opening starts DoTextGen. Taps go to SkipText, which
 * uses isGenningText and curText to finish the text, go on or close. Later texts pass through
 * LifeChanceDirection, which moves the dialogue into highLight and sets the hand on the hearts;
 * CloseBox undoes this and reports the end through isFinishGenTextStory.
 */
#include "story/play/gen_text.h"

#include "story/play/game_play_story_ctrl.h"
#include "story/play/story_game_scene.h"
#include "story/play/turtorial_ctrl.h"

namespace pelmora {
namespace {

constexpr float kBoxMargin = 45;
constexpr float kOpenTime = 0.4f, kCloseTime = 0.5f, kLeaveTime = 0.5f;

StoryGameScene& Scene() { return *Story().storyGameScene; }
Image& Hand() { return *Story().turtorialCtrl->hand; }

/// The length in bytes of each beginning of a UTF-8 text, from the empty one to the whole.
std::vector<size_t> Beginnings(const std::string& text) {
  std::vector<size_t> lengths;
  // The loop includes i == size(), where the terminating zero counts as the start of a character
  // and so adds the full length. "aé" has three bytes and gives 0, 1, 3.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool continuesCharacter = (text[i] & 0xC0) == 0x80;
    if (!continuesCharacter) lengths.push_back(i);
  }
  return lengths;
}

}  // namespace

void GenText::ShowText(const std::string& text) {
  textSize->text = text;
  skipTextBtn->Node().SetActive(true);
  skipTextBtn->onClick.Clear();
  skipTextBtn->onClick.Connect(this, &GenText::SkipText);
  // The width is read before the box is set to zero width below. A later text finds it fully open
  // again, since SkipText moves on only after typing has ended.
  SizeBox = {dialogueBox->size.x, textSize->PreferredSize().y + kBoxMargin};
  isGenningText = true;
  animChatBox->Node().SetActive(true);
  animChatBox->AnimChatBox();
  dialogueBox->size = {0, SizeBox.y};
  ++curText;
  opening_ = tween::Size(dialogueBox, SizeBox, kOpenTime).OnComplete(this, [this, text] {
    textObject->Node().SetActive(true);
    DoTextGen(text);
  });
}

void GenText::DoTextGen(const std::string& text) {
  const std::vector<size_t> lengths = Beginnings(text);
  const float characters = static_cast<float>(lengths.size() - 1);
  const auto reveal = [this, text, lengths, characters](float share) {
    // A share of 1 picks the last entry, the whole text. At 20 characters a second, 40 characters
    // take 2 seconds.
    textObject->text = text.substr(0, lengths[static_cast<size_t>(share * characters)]);
  };
  textGen = tween::Progress(this, characters / typeSpeed, reveal).Eased(Ease::Linear).OnComplete(this, [this] {
    isGenningText = false;
  });
}

void GenText::SkipText() {
  if (isGenningText) {
    // The opening must be completed first, because textGen is assigned only in its completion
    // callback.
    opening_.Complete();
    textGen.Complete();
  } else if (curText < std::ssize(listText)) {
    LifeChanceDirection();
  } else {
    StartRoutine(CloseBox());
  }
}

void GenText::LifeChanceDirection() {
  mask->SetActive(true);
  mask->SetWorldPosition(Scene().lifeChance->WorldPosition());
  isDirectLifeChance = true;
  textObject->text.clear();
  Scene().chatBox->SetParent(Scene().highLight, Object::Keep::World);
  ShowText(listText[curText]);
  HandDirectLifeChance();
}

void GenText::HandDirectLifeChance() {
  Object& hand = Hand().Node();
  // A beckoning left running would go on changing the scale that is reset below.
  tween::Kill(hand);
  hand.SetActive(true);
  hand.scale = Vec2(1);
  hand.SetWorldPosition(Scene().lifeChance->WorldPosition());
  Hand().color = kWhite;
  Beckon(hand);
}

void GenText::LeaveHearts() {
  mask->SetActive(false);
  Object& hand = Hand().Node();
  tween::Kill(hand);
  hand.scale = Vec2(1);
  hand.SetActive(false);
  Scene().chatBox->SetParent(Scene().UIBot, Object::Keep::World);
}

Routine GenText::CloseBox() {
  // Further taps must not start a second closing while this one waits on its tweens.
  skipTextBtn->onClick.Clear();
  if (std::exchange(isDirectLifeChance, false)) LeaveHearts();
  textObject->Node().SetActive(false);
  const Vec2 closed(0, SizeBox.y);
  co_await tween::Size(dialogueBox, closed, kCloseTime);
  dialogueBox->SetActive(false);
  co_await tween::Scale(animChatBox->Node(), 0, kLeaveTime);
  animChatBox->Node().SetActive(false);
  skipTextBtn->Node().SetActive(false);
  curText = 0;
  Story().isFinishGenTextStory = true;
}

}  // namespace pelmora
