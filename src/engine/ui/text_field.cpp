/*
 * Gives the keyboard to one field at a time through the shared `focused`, whose `Update` applies
 * typed bytes to the label before it places the caret from the new text.
 */
#include "engine/ui/text_field.h"

#include "engine/core/clock.h"
#include "engine/ui/presenter.h"

namespace engine {
namespace {

constexpr float kBlinkPeriod = 1;
constexpr float kCaretGap = 4;

Ref<TextField> focused;

// UTF-8 continuation bytes look like 10xxxxxx: in C3 A9, A9 masks to 80 and continues the letter
// that C3 starts.
bool StartsLetter(char byte) { return (byte & 0xC0) != 0x80; }

void DropLastLetter(std::string& text) {
  while (!text.empty() && !StartsLetter(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

Ref<TextField> TextField::Focused() { return focused && focused->IsRunning() ? focused : nullptr; }

void TextField::Focus() {
  focused = this;
  blink_ = 0;
}

void TextField::Edit() {
  std::string& text = label->text;
  for (const char byte : Input::Typed()) {
    // Drops control characters; without the cast, a signed `char` would make the bytes of
    // non-ASCII letters negative and lose them too.
    if (static_cast<unsigned char>(byte) >= ' ') text += byte;
  }
  while (std::ranges::count_if(text, StartsLetter) > maxLength) DropLastLetter(text);
  if (Input::WasPressed(Key::Backspace)) DropLastLetter(text);
  if (Input::WasPressed(Key::Enter)) onSubmit.Emit();
}

void TextField::Update() {
  const bool hasFocus = focused.Get() == this;
  if (hasFocus) Edit();
  blink_ = std::fmod(blink_ + Clock::UnscaledDeltaTime(), kBlinkPeriod);
  if (placeholder) placeholder->SetActive(Value().empty());
  if (!caret) return;
  caret->SetActive(hasFocus && blink_ < kBlinkPeriod / 2);
  caret->position.x = std::min(label->PreferredSize().x, label->Node().Size().x) + kCaretGap;
}

void TextField::Draw(Presenter& presenter) { presenter.CatchPointer(presenter.state.rect); }

}  // namespace engine
