#include "platform/protected_store.h"

#include <fmt/format.h>

#include <charconv>
#include <random>

#include "engine/io/store.h"

namespace platform {
namespace {

/// Goes in front of every value, to tell ours from any other text.
constexpr std::string_view kMark = "pv1:";
constexpr int kHexadecimal = 16;

/// Its own inverse. The standard fixes both the seeding and the generator, so every build reads the same.
std::string Scramble(std::string_view key, std::string text) {
  const std::vector<unsigned char> letters(key.begin(), key.end());
  std::seed_seq seed(letters.begin(), letters.end());
  std::minstd_rand noise(seed);
  for (char& letter : text) letter = static_cast<char>(letter ^ (noise() >> 8));
  return text;
}

}  // namespace

std::string ProtectedStore::GetString(std::string_view key, std::string_view fallback) {
  const std::string digits = engine::Store::GetString(key);
  std::string bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    unsigned char byte = 0;
    const char* end = digits.data() + i + 2;
    if (std::from_chars(digits.data() + i, end, byte, kHexadecimal).ptr != end) return std::string(fallback);
    bytes += static_cast<char>(byte);
  }
  const std::string text = Scramble(key, std::move(bytes));
  return text.starts_with(kMark) ? text.substr(kMark.size()) : std::string(fallback);
}

void ProtectedStore::SetString(std::string_view key, std::string_view value) {
  std::string digits;
  for (const unsigned char byte : Scramble(key, std::string(kMark).append(value))) {
    digits += fmt::format("{:02x}", byte);
  }
  engine::Store::SetString(key, digits);
}

int ProtectedStore::GetInt(std::string_view key, int fallback) {
  const std::string text = GetString(key);
  int value = fallback;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

void ProtectedStore::Save() { engine::Store::Flush(); }

}  // namespace platform
