/*
 * Runs the whole content build from the command line. The options start with defaults that the
 * parser overwrites in place, and the cache folder is settled after that. The steps of
 * `content::kSteps` then work on one `Build`, and `Finish` gives the summary to print: counts to
 * stdout, notes and warnings to stderr. Bad arguments end with status 2, a failed build with
 * `EXIT_FAILURE`.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <thread>

#include "content/steps.h"

namespace {

constexpr int kBadUsage = 2;

/// One cache for all of this user's build folders.
content::Path SharedCache() {
  // A variable that is set but empty counts as unset here. With neither variable the path is
  // empty, and `main` falls back to the cache in the output.
  if (const char* home = std::getenv("XDG_CACHE_HOME"); home && *home) return content::Path(home) / "pelmora/content";
  const char* home = std::getenv("HOME");
  return home ? content::Path(home) / ".cache/pelmora/content" : content::Path();
}

}  // namespace

int main(int argc, char** argv) {
  content::Build::Options options{
      .assets = engine::Paths::Programs().parent_path().parent_path() / "assets",
      .output = engine::Paths::Content(),
      .threads = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u)),
  };
  bool sharesCache = false;

  CLI::App app("Builds Pelmora's content from its sources.", "pelmora-content");
  app.set_version_flag("--version", "pelmora-content " PELMORA_VERSION);
  app.add_option("--assets", options.assets, "The sources (default: beside the build folder)")
      ->check(CLI::ExistingDirectory);
  app.add_option("--out", options.output, "Where the content goes (default: content in the build folder)");
  app.add_option("--cache", options.cache, "Where results are kept for later runs (default: cache in the output)")
      ->envname("PELMORA_CONTENT_CACHE");
  app.add_flag("--shared-cache", sharesCache, "Keep them in the user's cache folder, for every build folder");
  app.add_option("--jobs", options.threads, "How many things to make at once")->check(CLI::Range(1, 256));
  try {
    // `--help` and `--version` arrive as exceptions too. `CLI::Success` derives from
    // `CLI::ParseError`, so it has to be caught first, or asking for help would end as bad usage.
    app.parse(argc, argv);
  } catch (const CLI::Success& request) {
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    std::cerr << "pelmora-content: " << error.what() << '\n';
    return kBadUsage;
  }
  // A folder from `--cache` or the environment wins over `--shared-cache`. The default comes last,
  // since it depends on `--out`.
  if (options.cache.empty() && sharesCache) options.cache = SharedCache();
  if (options.cache.empty()) options.cache = options.output / "cache";

  try {
    // With no sources, the output would be emptied.
    if (!is_directory(options.assets)) throw std::runtime_error("no sources in " + options.assets.string());
    content::Build build(options);
    for (const auto step : content::kSteps) step(build);
    const auto summary = build.Finish();
    for (const std::string& note : summary.notes) std::cerr << "note: " << note << '\n';
    for (const std::string& warning : summary.warnings) std::cerr << "warning: " << warning << '\n';
    std::cout << "Content: " << summary.made << " made, " << summary.reused << " reused, " << summary.filesWritten
              << " files written\n";
  } catch (const std::exception& error) {
    std::cerr << "pelmora-content: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
