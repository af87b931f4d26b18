#include "engine/io/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr char kAppFolder[] = "pelmora";
constexpr mode_t kFileMode = 0666;

fs::path dataFolder, contentFolder, packagedFolder;

[[noreturn]] void ThrowErrno(std::string_view verb, const fs::path& path) {
  const int error = errno;
  throw std::system_error(error, std::generic_category(), fmt::format("cannot {} {}", verb, path.string()));
}

class OpenFile {
 public:
  OpenFile(const fs::path& path, int flags) : descriptor_(open(path.c_str(), flags | O_CLOEXEC, kFileMode)) {
    if (descriptor_ < 0) ThrowErrno("open", path);
  }
  ~OpenFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  OpenFile(const OpenFile&) = delete;

  int Descriptor() const { return descriptor_; }
  int Release() { return std::exchange(descriptor_, -1); }

 private:
  int descriptor_;
};

fs::path UserFolder(const char* variable, const char* underHome) {
  if (const char* base = std::getenv(variable); base && *base) return fs::path(base) / kAppFolder;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : ".") / underHome / kAppFolder;
}

}  // namespace

Bytes ReadFile(const fs::path& path, std::size_t maxSize) {
  const OpenFile file(path, O_RDONLY | O_NONBLOCK);
  struct stat status {};
  if (fstat(file.Descriptor(), &status) != 0) ThrowErrno("read", path);
  if (!S_ISREG(status.st_mode)) throw std::runtime_error(path.string() + " is not a file");
  if (std::cmp_greater(status.st_size, maxSize)) throw std::runtime_error(path.string() + " is too large");

  Bytes contents(status.st_size, '\0');
  for (std::size_t done = 0; done < contents.size();) {
    const ssize_t count = read(file.Descriptor(), contents.data() + done, contents.size() - done);
    if (count < 0 && errno != EINTR) ThrowErrno("read", path);
    if (count == 0) contents.resize(done);
    if (count > 0) done += count;
  }
  return contents;
}

std::optional<Bytes> TryReadFile(const fs::path& path, std::size_t maxSize) {
  try {
    return ReadFile(path, maxSize);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

void WriteFile(const fs::path& path, std::string_view contents, Durability durability) {
  static std::atomic<unsigned> serial;
  if (path.has_parent_path()) fs::create_directories(path.parent_path());
  const fs::path draft = path.parent_path() / fmt::format(".{}-{}.part", getpid(), serial++);
  try {
    const OpenFile file(draft, O_WRONLY | O_CREAT | O_TRUNC);
    while (!contents.empty()) {
      const ssize_t count = write(file.Descriptor(), contents.data(), contents.size());
      if (count < 0 && errno != EINTR) ThrowErrno("write", path);
      if (count > 0) contents.remove_prefix(count);
    }
    if (durability == Durability::Synced && fdatasync(file.Descriptor()) != 0) ThrowErrno("write", path);
    if (rename(draft.c_str(), path.c_str()) != 0) ThrowErrno("replace", path);
  } catch (...) {
    unlink(draft.c_str());
    throw;
  }
}

bool IsPlainFileName(std::string_view name) {
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

fs::path Paths::Data() { return dataFolder.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : dataFolder; }
fs::path Paths::Content() { return contentFolder.empty() ? Programs().parent_path() / "content" : contentFolder; }
fs::path Paths::Packaged() { return packagedFolder.empty() ? Content() / "packaged" : packagedFolder; }
fs::path Paths::Config() { return UserFolder("XDG_CONFIG_HOME", ".config"); }

fs::path Paths::Programs() {
  static const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path();
  return folder;
}

void Paths::SetData(fs::path folder) { dataFolder = std::move(folder); }
void Paths::SetContent(fs::path folder) { contentFolder = std::move(folder); }
void Paths::SetPackaged(fs::path folder) { packagedFolder = std::move(folder); }

FolderLock::FolderLock(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw std::system_error(error, "cannot make the folder " + folder.string());
  OpenFile file(folder / "lock", O_RDWR | O_CREAT);
  if (flock(file.Descriptor(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) ThrowErrno("lock", folder);
    throw std::runtime_error(fmt::format("the data folder {} is in use by another running game", folder.string()));
  }
  descriptor_ = file.Release();
}

FolderLock::~FolderLock() { close(descriptor_); }

}  // namespace engine
