/*
 * Does each text operation on a UTF-16 ICU string: `Decode` converts the UTF-8 argument, and
 * `Encode` converts the result back. Indices and lengths in between count UTF-16 code units, so a
 * cut must not fall inside a surrogate pair. Malformed UTF-8 comes back as replacement characters.
 */
#include "engine/io/unicode.h"

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include <span>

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

// Lowering everything first lets the locale decide both ways: with "tr", "ISPARTA" becomes
// "ısparta", then "Isparta". The first character may grow, as "ß" becomes "SS". An empty text
// gives `second` 0 and stays empty.
std::string ToFirstUpper(std::string_view text, const std::string& locale) {
  const icu::UnicodeString lower = Decode(text).toLower(locale.c_str());
  const int second = lower.moveIndex32(0, 1);
  return Encode(icu::UnicodeString(lower, 0, second).toUpper(locale.c_str()) + lower.tempSubString(second));
}

std::string Trim(std::string_view text) {
  const icu::UnicodeString whole = Decode(text);
  // Single code units are enough here, as no white space lies outside the 16-bit range.
  int start = 0, end = whole.length();
  while (start < end && u_isUWhiteSpace(whole[start])) ++start;
  while (start < end && u_isUWhiteSpace(whole[end - 1])) --end;
  return Encode(whole.tempSubStringBetween(start, end));
}

int Utf16Length(std::string_view text) { return Decode(text).length(); }

std::string Utf16Prefix(std::string_view text, int length) {
  const icu::UnicodeString whole = Decode(text);
  if (length >= whole.length()) return std::string(text);
  // For "a" and an emoji, 3 units, a `length` of 2 falls inside the pair and moves back to 1,
  // which leaves "a".
  return Encode(whole.tempSubString(0, whole.getChar32Start(length)));
}

std::string ToAsciiDigits(std::string_view text) {
  const icu::UnicodeString whole = Decode(text);
  icu::UnicodeString plain;
  for (int i = 0; i < whole.length(); i = whole.moveIndex32(i, 1)) {
    const UChar32 character = whole.char32At(i);
    // Both arms are 32 bits wide, so `append` takes a whole code point. The Arabic-Indic five has
    // the digit value 5 and becomes '0' + 5, "5".
    plain.append(u_isdigit(character) ? '0' + u_charDigitValue(character) : character);
  }
  return Encode(plain);
}

NumberMarks NumberMarksOfCurrency(std::string_view code) {
  using Symbols = icu::DecimalFormatSymbols;
  int count = 0;
  const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
  // A copy, because the keyword set below changes the locale.
  for (icu::Locale locale : std::span(locales, count)) {
    UErrorCode status = U_ZERO_ERROR;
    // Three letters and a terminating zero. It stays empty for a locale without a country, which
    // is then skipped.
    UChar currency[4]{};
    if (*locale.getCountry()) ucurr_forLocale(locale.getName(), currency, std::size(currency), &status);
    if (!*currency || Encode(currency) != code) continue;
    // The marks that go with 0 to 9, also where the region has digits of its own.
    locale.setKeywordValue("numbers", "latn", status);
    const Symbols symbols(locale, status);
    // A failure ends the search, and the caller gets the default marks.
    if (U_FAILURE(status)) break;
    return {Encode(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)),
            Encode(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol))};
  }
  return {};
}

}  // namespace engine
