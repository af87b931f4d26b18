#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/result_cache.h"

namespace content {

/// Every file under `folder`, at any depth, sorted. None when the folder is absent.
std::vector<Path> FilesUnder(const Path& folder);

/// One run of the builder. Steps say which files they want, by their names in the output folder
/// ("packaged/fonts/x.ttf", "files/<resource id>"); `Finish` makes and writes them. Files under "notes/" are kept
/// in memory and in the cache only: they carry what a job has to say to later steps. A step that finds a fault in the
/// sources throws `std::runtime_error` with a line that says where it is.
class Build {
 public:
  struct Options {
    Path assets;
    Path output;
    Path cache;
    int threads = 1;
  };

  struct Summary {
    /// Jobs that were run, and jobs whose result was in the cache.
    int made = 0, reused = 0;
    int filesWritten = 0;
    std::vector<std::string> warnings;
    /// What the builder did of its own accord that the author should know of, such as cropping a photo.
    std::vector<std::string> notes;
  };

  explicit Build(Options options) : options_(std::move(options)) {}

  const Path& Assets() const { return options_.assets; }

  void Put(const std::string& name, Bytes contents);
  void Copy(const Path& source, const std::string& name);
  void Warn(std::string line) { summary_.warnings.push_back(std::move(line)); }
  void Note(std::string line) { summary_.notes.push_back(std::move(line)); }

  /// Slow work. `make` runs later on a worker, unless the cache has a result for the same `inputs`, so those must
  /// cover all that it reads. `label` starts its error messages.
  void Make(std::string label, Fingerprint inputs, std::function<Files()> make);

  /// Runs when the work asked for so far is done, and may ask for more.
  void Then(std::function<void()> next) { followUps_.push_back(std::move(next)); }
  /// A file that has been made by now.
  const Bytes& Output(const std::string& name) const;

  /// Leaves the output folder with exactly the files asked for, touching only those that changed.
  Summary Finish();

 private:
  struct Job {
    std::string label;
    Fingerprint inputs;
    std::function<Files()> make;
  };

  void RunJobs();
  void WriteOutputs();

  Options options_;
  std::vector<Job> jobs_;
  std::vector<std::function<void()>> followUps_;
  std::map<std::string, Bytes> outputs_;
  Summary summary_;
};

}  // namespace content
