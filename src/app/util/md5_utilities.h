#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "app/prelude.h"
#include "engine/core/bytes.h"
#include "engine/core/jobs.h"

namespace pelmora {

/// MD5 digests as 32 lower-case hexadecimal digits: good for spotting damage, not for security.
/// A text is taken as the bytes themselves; to mean a file, pass a `std::filesystem::path`.
class MD5Utilities {
 public:
  /// A digest that is being worked out on a thread of its own. Awaiting it gives the text or throws the file's error.
  class Pending {
   public:
    explicit Pending(std::function<std::string()> work);
    bool Poll();
    std::string Result() { return digest_.get(); }

   private:
    static constexpr float kCheckPeriod = 0.05f;

    std::shared_future<std::string> digest_;
    std::shared_ptr<Worker> worker_;
    Seconds untilCheck_ = RealSeconds(kCheckPeriod);
  };

  static std::string CalculateMD5(const Bytes& buffer);
  /// Throws `std::runtime_error` when the file cannot be read.
  static std::string CalculateMD5(const std::filesystem::path& filePath);
  /// Nothing in the game hashes off the main thread yet; these are for a file too large to hash in a frame.
  static Pending CalculateMD5Async(Bytes buffer);
  static Pending CalculateMD5Async(std::filesystem::path path);
};

}  // namespace pelmora
