#pragma once

#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// A UTF-8 text in memory of the caller's choosing, which must outlive it or its `Dispose`.
class JString {
 public:
  JString(std::string_view str, std::pmr::memory_resource* allocator)
      : _nativeArray(str.begin(), str.end(), allocator) {}

  /// Nothing in the game reads or frees a `JString` yet.
  std::string value() const { return {_nativeArray.begin(), _nativeArray.end()}; }
  /// Gives the memory back now, and leaves the empty text.
  void Dispose() { _nativeArray = std::pmr::vector<char>(_nativeArray.get_allocator()); }

  bool operator==(const JString&) const = default;

 private:
  std::pmr::vector<char> _nativeArray;
};

}  // namespace pelmora
