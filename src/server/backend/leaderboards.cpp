/*
 * Keeps versioned score boards and reads pages of them by rank. Post writes a row whose `standing`
 * encodes both value and arrival, and the two leaderboard calls find the standing where a page
 * begins and its position, then let Page read on from there. Reads and posts use only a
 * statistic's highest version, so StartSeason empties a ranking by adding a version, without
 * deleting scores. The functions open no transaction themselves and count on the caller's.
 */
#include "server/backend/leaderboards.h"

#include <fmt/core.h>

#include <climits>
#include <random>

#include "server/backend/accounts.h"

namespace server::backend {
namespace {

constexpr int kMostEntries = 100;
constexpr std::size_t kMostUpdates = 16;

constexpr char kSampleStatistic[] = "lb_iq";
constexpr const char* kSampleCountries[] = {"US", "DE", "JP", "BR", "FR", "VN", "CA", "IT", "KE", "SE", "IN", "MX"};
constexpr int kFirstAvatar = 3, kAvatarCount = 7;
constexpr unsigned kMostSamplePoints = 900;

/// The current version of a statistic. One that was never posted to is at version 0, with no row yet.
struct Board {
  // 0 means that there is no row, since SQLite numbers rows from 1 by itself. No score has board
  // 0, so queries with it find nothing.
  std::int64_t id = 0;
  std::int64_t version = 0;
};

Board FindBoard(Database& database, const std::string& statistic) {
  const auto rows =
      database.Run("SELECT id, version FROM boards WHERE name = ? ORDER BY version DESC LIMIT 1", {statistic});
  return rows.empty() ? Board{} : Board{rows[0].Number(0), rows[0].Number(1)};
}

Board AddBoard(Database& database, const std::string& statistic, std::int64_t version) {
  database.Run("INSERT INTO boards (name, version) VALUES (?, ?)", {statistic, version});
  return FindBoard(database, statistic);
}

Board FindOrAddBoard(Database& database, const std::string& statistic) {
  const Board board = FindBoard(database, statistic);
  return board.id != 0 ? board : AddBoard(database, statistic, 0);
}

/// The standing is one number that sorts a board: the value, negated, over the count of posts so far. So the rows lie
/// in rank order, and a position is a count over a range of the table's own key.
void Post(Database& database, const Board& board, PlayerId player, std::int64_t value) {
  // Leaves room for 2^32 posts within one value. Value 5 at post 3 stands at 3 - 5 * 2^32 =
  // -21474836477; the same value at post 4 stands one higher, so behind; value 6 at post 9 stands
  // at -25769803767, ahead of both.
  constexpr std::int64_t kPostsPerValue = std::int64_t{1} << 32;
  const auto best = database.Run("SELECT value FROM scores WHERE player = ? AND board = ?", {player, board.id});
  // An equal value also stops here, so the player keeps the earlier standing.
  if (!best.empty() && best[0].Number(0) >= value) return;
  const auto posts = database.Run("UPDATE boards SET posts = posts + 1 WHERE id = ? RETURNING posts", {board.id});
  // REPLACE also removes the player's former row, which clashes on UNIQUE (player, board) though
  // its standing differs.
  database.Run("INSERT OR REPLACE INTO scores (board, standing, player, value) VALUES (?, ?, ?, ?)",
               {board.id, posts[0].Number(0) - value * kPostsPerValue, player, value});
}

/// `count` entries from the one at `standing`, whose position is `position`.
Json Page(const Call& call, const Board& board, std::int64_t standing, std::int64_t position, int count) {
  Json entries = Json::array();
  for (const Database::Row& row :
       call.database.Run("SELECT account, name, avatar, country, value FROM scores JOIN players ON players.id = player "
                         "WHERE board = ? AND standing >= ? ORDER BY standing LIMIT ?",
                         {board.id, standing, count})) {
    // A sample's avatar is stored as a path, because this server's address may change.
    const std::string avatar = row.Text(2).starts_with('/') ? call.publicAddress + row.Text(2) : row.Text(2);
    // Positions count from 0, so the leader of a board has position 0.
    entries.push_back({{"playerId", row.Text(0)},
                       {"position", position++},
                       {"value", row.Number(4)},
                       {"profile", ProfileOf(row.Text(1), avatar, row.Text(3))}});
  }
  return {{"version", board.version}, {"entries", std::move(entries)}};
}

Json EmptyPage(const Board& board) { return {{"version", board.version}, {"entries", Json::array()}}; }

}  // namespace

Json UpdateStatistics(const Call& call) {
  const Json& updates = Member(call.request, "statistics", Json::value_t::array);
  if (updates.size() > kMostUpdates) throw Refusal{400, "Too many statistics"};
  for (const Json& update : updates) {
    const Board board = FindOrAddBoard(call.database, Text(update, "name", kMaxNameSize));
    // A mismatch refuses the whole request: the throw rolls back the updates already made in this
    // loop. A statistic that was never posted to matches version 0.
    if (update.contains("version") && Number(update, "version", INT_MIN, INT_MAX) != board.version) {
      throw Refusal{409, "Not the statistic's current version"};
    }
    // The lower limit is -INT_MAX because INT_MIN times 2^32, once negated in Post, would overflow
    // 64 bits.
    Post(call.database, board, call.player, Number(update, "value", -INT_MAX, INT_MAX));
  }
  return Json::object();
}

Json GetLeaderboard(const Call& call) {
  const Board board = FindBoard(call.database, Text(call.request, "statistic", kMaxNameSize));
  const int start = Number(call.request, "start", 0, INT_MAX), count = Number(call.request, "count", 1, kMostEntries);
  // The row at offset `start` has exactly `start` rows ahead of it, so `start` is also its
  // position. A start past the end finds no row and gives an empty page.
  const auto first = call.database.Run("SELECT standing FROM scores WHERE board = ? ORDER BY standing LIMIT 1 OFFSET ?",
                                       {board.id, start});
  return first.empty() ? EmptyPage(board) : Page(call, board, first[0].Number(0), start, count);
}

Json GetLeaderboardAround(const Call& call) {
  const Board board = FindBoard(call.database, Text(call.request, "statistic", kMaxNameSize));
  const int count = Number(call.request, "count", 1, kMostEntries);
  // An unknown account makes the subquery NULL, which equals no player, so it ends in an empty
  // page just like a player without a score.
  const auto own = call.database.Run(
      "SELECT standing FROM scores WHERE board = ? AND player = (SELECT id FROM players WHERE account = ?)",
      {board.id, Text(call.request, "playerId", kMaxNameSize)});
  if (own.empty()) return EmptyPage(board);

  // Walks from the player's own row towards the top and takes the last row reached. A count of 10
  // gives a limit of 5: the player and up to four ahead, which leaves five places behind. Near the
  // top fewer rows come back and the page starts at the leader. The player's own row always
  // matches, so back() has a row to take.
  const std::int64_t first =
      call.database
          .Run("SELECT standing FROM scores WHERE board = ? AND standing <= ? ORDER BY standing DESC LIMIT ?",
               {board.id, own[0].Number(0), (count - 1) / 2 + 1})
          .back()
          .Number(0);
  const auto ahead =
      call.database.Run("SELECT count(*) FROM scores WHERE board = ? AND standing < ?", {board.id, first});
  return Page(call, board, first, ahead[0].Number(0), count);
}

void StartSeason(Database& database, const std::string& statistic) {
  // A statistic without a board counts as version 0, so its first season is version 1.
  AddBoard(database, statistic, FindBoard(database, statistic).version + 1);
}

void SetSamplePlayers(Database& database, int count) {
  // Rows whose `sample` is NULL never satisfy the comparison and stay. The scores of deleted
  // samples go with them through the foreign key's cascade.
  database.Run("DELETE FROM players WHERE sample > ?", {count});
  if (count == 0) return;
  const Board board = FindOrAddBoard(database, kSampleStatistic);
  // Default-seeded, so each run draws the same values in the same order. On a board that already
  // has them, Post finds them equal and changes nothing.
  std::minstd_rand chance;
  for (int n = 1; n <= count; ++n) {
    // Cycles through 3 to 9: n = 1 gives 4.png and n = 7 gives 3.png.
    const std::string avatar = fmt::format("/Live/ShareResource/Avatar/{}.png", kFirstAvatar + n % kAvatarCount);
    // The update changes nothing, but DO NOTHING would make RETURNING give no row for an existing
    // sample, and its id is needed below.
    const auto player = database.Run(
        "INSERT INTO players (sample, account, name, avatar, country) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (sample) DO UPDATE SET sample = sample RETURNING id",
        {n, fmt::format("SAMPLE{}", n), fmt::format("Sample {}", n), avatar,
         kSampleCountries[n % std::size(kSampleCountries)]});
    Post(database, board, player[0].Number(0), 1 + static_cast<std::int64_t>(chance() % kMostSamplePoints));
  }
}

}  // namespace server::backend
