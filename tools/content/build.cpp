/*
 * Collects named outputs in memory, some put directly and some made by jobs on worker threads, and
 * brings the output folder into line with them at the end. Finish alternates between running the
 * queued jobs and the follow-ups until neither is left. Files are written only after that, so an
 * error thrown earlier leaves the output folder untouched.
 */
#include "content/build.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace content {
namespace {

namespace fs = std::filesystem;

/// The only parts of the output folder that the builder cleans, in case it was pointed at a folder in use.
constexpr const char* kOwnFolders[] = {"files", "packaged", "reports"};
constexpr std::string_view kUnwritten = "notes/";

}  // namespace

std::vector<Path> FilesUnder(const Path& folder) {
  std::vector<Path> files;
  if (!fs::is_directory(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes it the same for each run.
  std::ranges::sort(files);
  return files;
}

void Build::Put(const std::string& name, Bytes contents) {
  // `emplace` does not replace an existing entry, so a second file of the same name is an error
  // even with equal contents.
  if (!outputs_.emplace(name, std::move(contents)).second) throw std::runtime_error(name + " is made twice");
}

void Build::Copy(const Path& source, const std::string& name) { Put(name, engine::ReadFile(source)); }

void Build::Make(std::string label, Fingerprint inputs, std::function<Files()> make) {
  jobs_.push_back({std::move(label), std::move(inputs), std::move(make)});
}

// The reference stays valid while more outputs are added, since map entries do not move.
const Bytes& Build::Output(const std::string& name) const {
  const auto found = outputs_.find(name);
  if (found == outputs_.end()) throw std::runtime_error("nothing makes " + name);
  return found->second;
}

Build::Summary Build::Finish() {
  while (!jobs_.empty() || !followUps_.empty()) {
    RunJobs();
    // The list is taken out first because a follow-up may add others; those run in the next round,
    // after the jobs queued in this one.
    for (const auto& next : std::exchange(followUps_, {})) next();
  }
  WriteOutputs();
  ResultCache(options_.cache).Prune();
  return summary_;
}

void Build::RunJobs() {
  const std::vector<Job> jobs = std::exchange(jobs_, {});
  const ResultCache cache(options_.cache);
  std::vector<Files> results(jobs.size());
  std::vector<std::string> errors(jobs.size());
  std::atomic<size_t> next = 0;
  std::atomic<int> made = 0;
  const auto work = [&] {
    // The shared counter hands each index to one worker, which writes only that slot of `results`
    // and `errors`, so neither needs a lock.
    for (size_t i; (i = next++) < jobs.size();) {
      try {
        results[i] = cache.GetOrMake(jobs[i].inputs, [&] {
          ++made;
          return jobs[i].make();
        });
      } catch (const std::exception& error) {
        // Kept rather than thrown, because an exception that left a thread would end the program.
        errors[i] = jobs[i].label + ": " + error.what();
      }
    }
  };
  {
    // The jthreads join at the end of this block, so the code after it sees finished results.
    std::vector<std::jthread> workers;
    for (int i = 0; i < options_.threads; ++i) workers.emplace_back(work);
  }

  summary_.made += made;
  // Of 10 jobs with 3 made, 7 count as reused.
  summary_.reused += static_cast<int>(jobs.size()) - made;
  // Going by job order, not by completion, makes the reported error the first in the queue
  // whatever the thread timing.
  for (size_t i = 0; i < jobs.size(); ++i) {
    if (!errors[i].empty()) throw std::runtime_error(errors[i]);
    for (auto& [name, contents] : results[i]) Put(name, std::move(contents));
  }
}

void Build::WriteOutputs() {
  for (const char* folder : kOwnFolders) {
    for (const Path& file : FilesUnder(options_.output / folder)) {
      // Removes files of earlier runs that no step asked for this time.
      if (!outputs_.contains(file.lexically_relative(options_.output))) fs::remove(file);
    }
  }
  for (const auto& [name, contents] : outputs_) {
    if (name.starts_with(kUnwritten)) continue;
    // An unchanged file keeps its modification time and is not counted as written.
    if (engine::TryReadFile(options_.output / name) == contents) continue;
    engine::WriteFile(options_.output / name, contents, engine::Durability::Cached);
    ++summary_.filesWritten;
  }
}

}  // namespace content
