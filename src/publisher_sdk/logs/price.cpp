/*
 * Strips a price text down to digits and dividers, decides which divider marks the decimals, and
 * writes the amount with a point and two decimals. A lone divider with two digits after it is
 * settled at once; other numbers go through `Round`, first with the currency's marks and then with
 * the default ones.
 */
#include <algorithm>
#include <charconv>

#include "engine/io/unicode.h"
#include "publisher_sdk/core/varnel_log_utils.h"
#include "publisher_sdk/logs/records.h"

namespace publisher_sdk {
namespace {

using engine::NumberMarks;

constexpr char kDividers[] = ".,";
constexpr char kDigits[] = "0123456789";
constexpr std::string_view kArabicDecimalMark = "\u066B";
constexpr std::size_t kDecimals = 2;

bool IsDivider(char c) { return c == '.' || c == ','; }

/// The digits of a price, and the dividers between them.
std::string BareNumber(const std::string& price) {
  const std::string text = engine::ToAsciiDigits(price);
  std::string number;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((text[i] >= '0' && text[i] <= '9') || IsDivider(text[i])) number += text[i];
    // The mark takes two bytes in UTF-8. The match at its first byte adds one point, and neither
    // byte passes the test above.
    if (text.compare(i, kArabicDecimalMark.size(), kArabicDecimalMark) == 0) number += '.';
  }
  // Dividers at the ends belong to the text around the number: "Rs. 500" leaves ".500", which
  // becomes "500". With no digits at all the result is empty.
  number.erase(number.find_last_not_of(kDividers) + 1);
  return number.erase(0, number.find_first_not_of(kDividers));
}

/// The nearest whole number, halves to even. Worked out on the digits, because a double cannot tell a half from
/// nearly a half. Nothing when `number` is not written with these marks.
std::optional<std::uint64_t> Round(const std::string& number, const NumberMarks& marks) {
  const std::size_t point = number.find(marks.decimal);
  std::string digits = number.substr(0, point);
  std::string fraction = point == std::string::npos ? "" : number.substr(point + 1);
  std::erase_if(digits, [&](char c) { return marks.group == std::string(1, c); });
  // A second decimal mark ends up in `fraction` and is refused here, as is a divider that is
  // neither mark.
  if ((digits + fraction).find_first_not_of(kDigits) != std::string::npos) return std::nullopt;

  std::int64_t whole = 0;
  // Fails on an empty whole part and on one too large for 64 bits.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), whole).ec != std::errc()) return std::nullopt;
  fraction.erase(fraction.find_last_not_of('0') + 1);
  // Without its trailing zeros the fraction compares as text. "2.50" leaves "5", a tie, and stays
  // 2; "3.5" becomes 4; "2.501" leaves "501", which sorts after "5", and becomes 3.
  const bool roundsUp = fraction == "5" ? whole % 2 == 1 : fraction > "5";
  return static_cast<std::uint64_t>(whole) + roundsUp;
}

}  // namespace

std::string DwhInAppLog::FormatCurrencyStr(const std::string& price, const std::string& currencyCode) {
  std::string number = BareNumber(price);
  const std::string code = engine::ToUpper(currencyCode);
  if (std::ranges::count_if(number, IsDivider) == 1) {
    const std::size_t divider = number.find_first_of(kDividers);
    // "12,99" has two characters after its divider and returns as "12.99", whatever the currency.
    if (number.size() - divider - 1 == kDecimals) return number.replace(divider, 1, ".");
    if (code == "EUR") number[divider] = ',';
    if (code == "USD") number[divider] = '.';
  }
  std::optional<std::uint64_t> amount = Round(number, engine::NumberMarksOfCurrency(code));
  if (!amount) amount = Round(number, NumberMarks{});
  if (amount) return std::to_string(*amount) + ".00";
  VarnelLogUtils::Warning("The price is not a number: " + price, kAnalyticsColor);
  return price;
}

}  // namespace publisher_sdk
