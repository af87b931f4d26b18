#pragma once

#include <string>
#include <string_view>

namespace engine {

// All texts are UTF-8. `locale` is a code such as "tr"; the empty one means the rules that no language has changed.

/// The code of the device's language and region, such as "en_US".
std::string DeviceLocale();

std::string ToUpper(std::string_view text, const std::string& locale = "");
std::string ToLower(std::string_view text, const std::string& locale = "");
/// The text in lower case, with its first character in upper case.
std::string ToFirstUpper(std::string_view text, const std::string& locale = "");

/// The text without the white space, of any script, at its ends.
std::string Trim(std::string_view text);

/// The length in UTF-16 code units, in which limits on names are counted: an emoji is 2.
int Utf16Length(std::string_view text);
/// The longest start of the text that is at most `length` UTF-16 code units and splits no character.
std::string Utf16Prefix(std::string_view text, int length);

/// The text with every decimal digit, of any script, written as 0 to 9.
std::string ToAsciiDigits(std::string_view text);

/// The marks that a region writes before a number's decimals and between its thousands.
struct NumberMarks {
  std::string decimal = ".", group = ",";
};

/// Those of the first region that pays in this currency, such as "EUR"; the defaults when none does.
NumberMarks NumberMarksOfCurrency(std::string_view code);

}  // namespace engine
