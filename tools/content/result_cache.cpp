/*
 * Keeps the files that jobs make in one folder, under names derived from a chained SHA-256 of
 * their inputs. `GetOrMake` takes a lock file for the fingerprint, then reads the kept result or
 * makes and stores it. Each hit renews the file's time, and `Prune` deletes by that time.
 */
#include "content/result_cache.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <openssl/sha.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>

namespace content {
namespace {

namespace fs = std::filesystem;

// Counted from the last use, not from the making, because `ReadResult` touches the file.
constexpr std::chrono::days kShelfLife{7};
constexpr const char* kResultExtension = ".result";
constexpr const char* kLockExtension = ".making";

/// Only saves double work, so a lock that cannot be had is no error.
class Turn {
 public:
  // `file_` is declared before `descriptor_` and so is ready here, while the parameter has been
  // moved from. Each `Turn` opens the file anew, which makes `flock` hold between threads as well
  // as between processes.
  explicit Turn(Path file) : file_(std::move(file)), descriptor_(open(file_.c_str(), O_CREAT | O_CLOEXEC, 0644)) {
    flock(descriptor_, LOCK_EX);
  }
  ~Turn() {
    unlink(file_.c_str());
    close(descriptor_);
  }
  Turn(const Turn&) = delete;
  Turn& operator=(const Turn&) = delete;

 private:
  Path file_;
  int descriptor_;
};

// A `std::runtime_error` from reading, unpacking or touching the file counts as a miss, so the
// result is made again.
std::optional<Files> ReadResult(const Path& file) {
  try {
    Files files = engine::UnpackArchive(engine::ReadFile(file));
    fs::last_write_time(file, fs::file_time_type::clock::now());
    return files;
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace

Fingerprint& Fingerprint::Add(std::string_view data) {
  // Hashes the digest so far together with the new data, so order and boundaries count: "ab" then
  // "c" differs from "a" then "bc".
  const std::string chained = hex_.append(data);
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(chained.data()), chained.size(), digest);
  hex_ = fmt::format("{:02x}", fmt::join(digest, ""));
  return *this;
}

Fingerprint& Fingerprint::AddFile(const Path& file) {
  return Add(file.filename().string()).Add(engine::ReadFile(file));
}

ResultCache::ResultCache(Path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

Files ResultCache::GetOrMake(const Fingerprint& inputs, const std::function<Files()>& make) const {
  // Taken before the look into the cache, so that whoever waited finds the result just made. If
  // `make` throws, nothing is stored and the lock is released.
  const Turn turn(folder_ / (inputs.Hex() + kLockExtension));
  const Path file = folder_ / (inputs.Hex() + kResultExtension);
  if (auto kept = ReadResult(file)) return std::move(*kept);
  Files files = make();
  engine::WriteFile(file, engine::PackArchive(files, engine::Compression::None), engine::Durability::Cached);
  return files;
}

void ResultCache::Prune() const {
  const auto oldest = fs::file_time_type::clock::now() - kShelfLife;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    // Another builder may be pruning too.
    std::error_code ignored;
    // On an error the time is the earliest there is, so a file that has just vanished counts as
    // old, and removing it again does no harm.
    if (entry.path().extension() == kResultExtension && entry.last_write_time(ignored) < oldest) {
      fs::remove(entry.path(), ignored);
    }
  }
}

}  // namespace content
