#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace pelmora {

/// A decimal number, with an optional sign and white space around it, whatever the device's language. None for
/// any other text, and for a number that `T` cannot hold.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace pelmora
