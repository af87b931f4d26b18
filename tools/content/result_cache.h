#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/archive.h"

namespace content {

using engine::Bytes;
using Path = std::filesystem::path;
/// What a job makes, each file under its name in the output folder.
using Files = std::vector<engine::ArchiveEntry>;

/// A hash of everything that a job's result depends on.
class Fingerprint {
 public:
  /// In a step, pass `STEP_RECIPE`: the hash of the step's own code, which the build system defines.
  explicit Fingerprint(std::string_view recipe) { Add(recipe); }

  Fingerprint& Add(std::string_view data);
  /// The file's name, without its folder, and its contents.
  Fingerprint& AddFile(const Path& file);

  const std::string& Hex() const { return hex_; }

 private:
  std::string hex_;
};

/// The results of earlier jobs, one file to a fingerprint. Any number of threads and builders may share a folder.
class ResultCache {
 public:
  explicit ResultCache(Path folder);

  /// While one builder makes a result, the others that want it wait.
  Files GetOrMake(const Fingerprint& inputs, const std::function<Files()>& make) const;
  /// Deletes what has not been asked for in a while.
  void Prune() const;

 private:
  Path folder_;
};

}  // namespace content
