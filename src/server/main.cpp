/*
 * Turns the command line into `Options`, runs the services until SIGINT or SIGTERM arrives, then
 * ends with status 0. Bad usage gives status 2 and a failed start `EXIT_FAILURE`, both with a
 * message on the error stream. The file limit and the signal mask are set before `LocalServices`
 * is made, because threads inherit the mask of the thread that starts them.
 */
#include <sys/resource.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "server/local_services.h"

namespace {

constexpr int kDefaultPort = 8470;
constexpr int kMostSamplePlayers = 10'000'000;
constexpr int kBadUsage = 2;

int Refuse(const char* reason, int status) {
  std::cerr << "pelmora-server: " << reason << '\n';
  return status;
}

// A CLI11 check: an empty result accepts the value, and any other text is the error shown.
std::string CheckWebAddress(const std::string& address) {
  const std::size_t host = address.find("://") + 3;
  const bool isWeb = (address.starts_with("http://") || address.starts_with("https://")) && host < address.size() &&
                     address[host] != '/' && address.find_first_of(" \t\r\n?#") == std::string::npos;
  return isWeb ? "" : "must be an http or https address";
}

/// Each connection is a file, and the usual soft limit of 1024 is far below what the system allows.
void OpenAsManyFilesAsAllowed() {
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
  // A process may raise its soft limit up to the hard one without privileges. If the call fails,
  // the server runs on with the old limit.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
}

// Runs only when the option is given. Without it the country stays empty, and `LocalServices`
// takes the locale's.
std::string CheckCountry(const std::string& code) {
  const bool isCode = code.size() == 2 && std::ranges::all_of(code, [](char c) { return c >= 'A' && c <= 'Z'; });
  return isCode ? "" : "must be two capital letters";
}

}  // namespace

int main(int argc, char** argv) {
  // Found from the program's own place, not the working directory: /opt/pelmora/bin/pelmora-server
  // gives /opt/pelmora/content.
  server::Options options{.contentDir =
                              std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "content"};
  int port = kDefaultPort;

  CLI::App app("Pelmora's services: files, remote config, cloud saves, the leaderboard and the data warehouse.");
  app.set_version_flag("--version", "pelmora-server " PELMORA_VERSION);
  app.add_option("--data-dir", options.dataDir, "Where the services keep their data (required)");
  app.add_option("--content-dir", options.contentDir, "What the content build made");
  app.add_option("--port", port, "0 takes a free one")->check(CLI::Range(0, 65535))->capture_default_str();
  app.add_option("--bind", options.bind, "The address to listen on")->capture_default_str();
  app.add_option("--sample-players", options.samplePlayers, "Made-up players for the leaderboard")
      ->check(CLI::Range(0, kMostSamplePlayers));
  app.add_option("--new-season", options.newSeason, "Begins the next version of this statistic, such as lb_iq");
  app.add_option("--country", options.country, "The country that players are said to be in")->check(CheckCountry);
  app.add_option("--public-address", options.publicAddress,
                 "How players reach this server, such as https://pelmora.example.org behind a proxy")
      ->check(CheckWebAddress);
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& request) {
    // --help and --version arrive here as exceptions. `Success` derives from `ParseError`, so it
    // has to be caught first.
    return app.exit(request);
  } catch (const CLI::ParseError& error) {
    return Refuse(error.what(), kBadUsage);
  }
  // Checked last, so that a misspelt flag is what gets named.
  if (options.dataDir.empty()) return Refuse("--data-dir is required", kBadUsage);
  // Always set, so the port remembered in the data folder plays no part here: without --port it is
  // 8470, and 0 takes a free one.
  options.port = port;
  while (options.publicAddress.ends_with('/')) options.publicAddress.pop_back();
  OpenAsManyFilesAsAllowed();

  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    const server::LocalServices services(options);
    // `endl` flushes, so a program that reads this through a pipe learns the address at once.
    std::cout << "listening on " << services.Address() << std::endl;
    int received = 0;
    // A signal that came during the start is still pending and ends the wait immediately. Leaving
    // the block then destroys `services`, which stops the server.
    sigwait(&stopSignals, &received);
  } catch (const std::exception& failure) {
    return Refuse(failure.what(), EXIT_FAILURE);
  }
}
