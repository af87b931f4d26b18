#include "engine/io/unicode.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace engine {
namespace {

icu::UnicodeString Decode(std::string_view text) {
  return icu::UnicodeString::fromUTF8({text.data(), static_cast<int>(text.size())});
}

std::string Encode(const icu::UnicodeString& text) {
  std::string encoded;
  return text.toUTF8String(encoded);
}

}  // namespace

std::string DeviceLocale() { return icu::Locale::getDefault().getName(); }

std::string ToUpper(std::string_view text, const std::string& locale) {
  return Encode(Decode(text).toUpper(locale.c_str()));
}

std::string ToLower(std::string_view text, const std::string& locale) {
  return Encode(Decode(text).toLower(locale.c_str()));
}

std::string ToFirstUpper(std::string_view text, const std::string& locale) {
  const icu::UnicodeString lower = Decode(text).toLower(locale.c_str());
  const int second = lower.moveIndex32(0, 1);
  return Encode(icu::UnicodeString(lower, 0, second).toUpper(locale.c_str()) + lower.tempSubString(second));
}

std::string Trim(std::string_view text) {
  const icu::UnicodeString whole = Decode(text);
  int start = 0, end = whole.length();
  while (start < end && u_isUWhiteSpace(whole[start])) ++start;
  while (start < end && u_isUWhiteSpace(whole[end - 1])) --end;
  return Encode(whole.tempSubStringBetween(start, end));
}

int Utf16Length(std::string_view text) { return Decode(text).length(); }

std::string Utf16Prefix(std::string_view text, int length) {
  const icu::UnicodeString whole = Decode(text);
  if (length >= whole.length()) return std::string(text);
  return Encode(whole.tempSubString(0, whole.getChar32Start(length)));
}

}  // namespace engine
