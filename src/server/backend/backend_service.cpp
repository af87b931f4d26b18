/*
 * Answers the back-end's named POST calls out of one SQLite database. AddBackend binds each entry
 * of kRoutes to a single shared Service, whose Answer finds the ticket's holder, runs the route's
 * function in a transaction and turns its JSON or its exception into a response. Handlers run on
 * several threads while a Database serves one at a time, so the mutex is held from opening the
 * database to the end of the answer.
 */
#include <fmt/core.h>

#include <mutex>
#include <optional>

#include "server/backend/accounts.h"
#include "server/backend/leaderboards.h"
#include "server/services.h"

namespace server {
namespace backend {
namespace {

// Runs at each opening, so each statement must leave existing tables alone. The key of `scores`
// stores the rows in rank order, and UNIQUE (player, board) gives a player one row per board.
constexpr char kSchema[] = R"(
  BEGIN;
  CREATE TABLE IF NOT EXISTS players (
    id INTEGER PRIMARY KEY, account TEXT NOT NULL UNIQUE, login TEXT UNIQUE, social TEXT UNIQUE, sample INTEGER UNIQUE,
    name TEXT, avatar TEXT, country TEXT);
  CREATE TABLE IF NOT EXISTS tickets (id INTEGER PRIMARY KEY, digest TEXT NOT NULL UNIQUE, player INTEGER NOT NULL);
  CREATE INDEX IF NOT EXISTS tickets_by_player ON tickets (player);
  CREATE TABLE IF NOT EXISTS data (
    player INTEGER NOT NULL, key TEXT NOT NULL, value TEXT, permission TEXT, PRIMARY KEY (player, key));
  CREATE TABLE IF NOT EXISTS boards (
    id INTEGER PRIMARY KEY, name TEXT NOT NULL, version INTEGER NOT NULL, posts INTEGER NOT NULL DEFAULT 0,
    UNIQUE (name, version));
  CREATE TABLE IF NOT EXISTS scores (
    board INTEGER, standing INTEGER, player INTEGER NOT NULL REFERENCES players ON DELETE CASCADE, value INTEGER,
    PRIMARY KEY (board, standing), UNIQUE (player, board)) WITHOUT ROWID;
  COMMIT;
)";

constexpr int kUnknownError = 1039;
constexpr std::string_view kTicketScheme = "Bearer ";

struct Route {
  const char* name;
  Json (*answer)(const Call&);
  // True by default, so a route that leaves it out demands a ticket.
  bool needsTicket = true;
};

constexpr Route kRoutes[] = {
    {"login", LogIn, false},
    {"login-social", LogInSocial, false},
    {"link-social", LinkSocial},
    {"set-name", SetName},
    {"set-avatar", SetAvatar},
    {"get-data", GetData},
    {"set-data", SetData},
    {"update-statistics", UpdateStatistics},
    {"get-leaderboard", GetLeaderboard},
    {"get-leaderboard-around", GetLeaderboardAround},
};

class Service {
 public:
  explicit Service(Options options) : options_(std::move(options)) {
    // Otherwise left to the first call, so that a game that carries the services does not wait for their disk.
    if (options_.port || options_.samplePlayers > 0 || !options_.newSeason.empty()) Open();
  }

  Response Answer(const Route& route, const Request& request) {
    // Does not throw: a malformed body becomes a discarded value, which the is_object test below
    // refuses with 400. Parsing comes before the lock, so a long body holds up nobody else.
    const Json body = Json::parse(request.body, nullptr, false);
    const std::scoped_lock lock(mutex_);
    try {
      if (!database_) Open();
      const PlayerId player = route.needsTicket ? HolderOfTicket(*database_, TicketOf(request)) : 0;
      if (!body.is_object()) throw Refusal{400, "The body is not a JSON object"};
      const Call call{*database_, body, player, options_.country, options_.publicAddress};
      // A Refusal thrown in here first passes through Transaction, which rolls back, and only then
      // reaches the catch below.
      const Json answer = database_->Transaction([&] { return route.answer(call); });
      // Text that is not valid UTF-8 gets replacement characters; the default handler would throw
      // instead.
      return {.body = answer.dump(-1, ' ', false, Json::error_handler_t::replace)};
    } catch (const Refusal& refusal) {
      return Response::Error(refusal.status, refusal.message, refusal.code);
    } catch (const std::runtime_error& failure) {
      fmt::print(stderr, "The back-end failed on {}: {}\n", route.name, failure.what());
      return Response::Error(500, "Internal error", kUnknownError);
    }
  }

 private:
  static std::string TicketOf(const Request& request) {
    const std::string header = request.header("Authorization");
    // The scheme is matched by exact case: "Bearer abc" gives "abc", and a missing or different
    // header gives the empty string.
    return header.starts_with(kTicketScheme) ? header.substr(kTicketScheme.size()) : "";
  }

  void Open() {
    // If this throws, the optional stays empty and the next call tries to open again.
    Database& database = database_.emplace(options_.dataDir / "backend.db", kSchema);
    database.Transaction([&] {
      if (!options_.newSeason.empty()) StartSeason(database, options_.newSeason);
      SetSamplePlayers(database, options_.samplePlayers);
      // Transaction stores what its work returns, so the work cannot return void.
      return true;
    });
  }

  const Options options_;
  std::mutex mutex_;
  std::optional<Database> database_;
};

}  // namespace
}  // namespace backend

void AddBackend(HttpServer& http, const Options& options) {
  const auto service = std::make_shared<backend::Service>(options);
  for (const backend::Route& route : backend::kRoutes) {
    // The route is captured by reference, which holds because kRoutes has static storage.
    http.Post(fmt::format("/backend/{}", route.name),
              [service, &route](const Request& request) { return service->Answer(route, request); });
  }
}

}  // namespace server
