/*
 * Puts translated text on labels and finds the table to read it from. Labels look their key up
 * when enabled, when started and when the language changes; the variants differ only in how they
 * shape the result. `LocalizeService` supplies the loader and picks a first language.
 */
#include "app/localize_components.h"

#include <algorithm>

#include "engine/io/files.h"
#include "engine/io/localization.h"
#include "engine/io/store.h"
#include "engine/io/unicode.h"
#include "platform/device.h"

namespace pelmora {
namespace {

constexpr char kEnglish[] = "English";
constexpr StringKey kLanguage{"Language", kEnglish};

}  // namespace

void UILocalize::Awake() {
  Localization::OnChanged().Connect(this, [this] {
    // A label that is not running can skip the change, because `OnEnable` looks the text up again.
    if (IsRunning()) OnLocalize();
  });
}

void UILocalize::SetValue(std::string text) {
  if (const Ref<Text> label = Node().Get<Text>()) label->text = std::move(text);
}

std::optional<std::string> UILocalize::LookUp() {
  // The key is kept from the first lookup, since the label then shows the translation and no
  // longer the key.
  if (const Ref<Text> label = Node().Get<Text>(); label && key.empty()) key = label->text;
  return key.empty() ? std::nullopt : std::optional(Localization::Get(key));
}

void UILocalize::OnLocalize() {
  if (const auto text = LookUp()) SetValue(*text);
}

void UILocalizeToUpper::OnLocalize() {
  if (const auto text = LookUp()) SetValue(ToUpper(*text, DeviceLocale()));
}

void UILocalizeFirstUpper::OnLocalize() {
  if (const auto text = LookUp(); text && !text->empty()) SetValue(ToFirstUpper(*text, DeviceLocale()));
}

void UILocalizeWithNumber::OnLocalize() { txtText->text = fmt::format("{} {}", Localization::Get(key), number); }

void LocalizeService::Init() {
  Localization::SetLoader(LoadFunction);
  // A language that is already stored wins over the device's.
  if (Store::HasKey(kLanguage.name)) return;
  const std::string spoken = platform::Device::Language();
  Localization::SetLanguage(std::ranges::count(SupportedLanguage, spoken) > 0 ? spoken : kEnglish);
}

std::optional<Bytes> LocalizeService::LoadFunction(const std::string& mode) {
  const std::string table = Localization::kTableName;
  const std::string language = mode == table ? kLanguage.Get() : mode;
  // With the table "Localization", French reads "Localization-French.csv", while English has no
  // suffix.
  const std::string file = (language == kEnglish ? table : table + "-" + language) + ".csv";
  // `mode` can become part of the name, so anything but a plain file name is not read.
  return IsPlainFileName(file) ? TryReadFile(Paths::Packaged() / file) : std::nullopt;
}

}  // namespace pelmora
