#pragma once

#include <optional>
#include <string>

#include "app/prelude.h"
#include "app/singleton.h"
#include "engine/core/bytes.h"
#include "engine/ui/text.h"

namespace pelmora {

/// Shows its text when it is enabled and when it starts.
class LocalizeBehaviour : public Component {
 public:
  virtual void OnLocalize() = 0;

 protected:
  void OnEnable() override { OnLocalize(); }
  void Start() override { OnLocalize(); }
};

class RefreshableBehaviour : public Component {
 public:
  /// Nothing in the game calls it yet.
  virtual void OnRefresh() = 0;
};

/// Keeps the label of its object at the table's text for `key`, in the current language.
class UILocalize : public LocalizeBehaviour {
 public:
  /// When empty, the label's own first text is taken as the key.
  std::string key;

  void SetValue(std::string text);
  void OnLocalize() override;

 protected:
  /// Nothing while there is no key.
  std::optional<std::string> LookUp();

 private:
  void Awake() override;
};

class UILocalizeToUpper : public UILocalize {
 public:
  void OnLocalize() override;
};

/// Lower case, with a capital first letter.
class UILocalizeFirstUpper : public UILocalize {
 public:
  void OnLocalize() override;
};

/// "Level 12".
class UILocalizeWithNumber : public LocalizeBehaviour {
 public:
  Ref<Text> txtText;
  std::string key;
  int number = 0;

  void OnLocalize() override;
};

/// Chooses the table's language from the device's. The game ships one language, so nothing starts it.
class LocalizeService final : public IService {
 public:
  static constexpr const char* SupportedLanguage[] = {"English",    "Arabic",  "Chinese",  "French",  "German",
                                                      "Indonesian", "Italian", "Japanese", "Korean",  "Portuguese",
                                                      "Russian",    "Spanish", "Thai",     "Turkish", "Vietnamese"};

  /// Reads the language setting. Nothing in the game calls it yet.
  void Init() override;
  /// The packaged table of a language, or of the stored one for "Localization". Nothing when it is not packaged.
  static std::optional<Bytes> LoadFunction(const std::string& mode);
};

}  // namespace pelmora
