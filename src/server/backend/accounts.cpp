/*
 * Handles the account requests of the backend: logging in, linking a social account, the profile
 * and small pieces of data per player. Both logins end in `OpenSession`, which issues a ticket,
 * and `HolderOfTicket` later turns that ticket back into a player. The other handlers work on
 * `call.player`, which must be set before they run. A request that can't be met leaves by throwing
 * a `Refusal`.
 */
#include "server/backend/accounts.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace server::backend {
namespace {

constexpr int kAlreadyLinked = 1011;
constexpr std::size_t kMaxSecretSize = 1024, kMaxAddressSize = 1024, kMaxValueSize = 256 << 10;
constexpr int kAccountIdBytes = 8, kTicketBytes = 32;
constexpr int kTicketsPerPlayer = 16, kKeysPerPlayer = 32;

// Writes two upper-case digits for each byte, so the 8 bytes of an account id give 16 characters
// and the 32 of a ticket give 64.
std::string RandomHex(int size) {
  std::vector<unsigned char> bytes(size);
  // Throws rather than go on with bytes that were never filled and could be guessed.
  if (RAND_bytes(bytes.data(), size) != 1) throw std::runtime_error("no source of randomness");
  return fmt::format("{:02X}", fmt::join(bytes, ""));
}

/// Device ids, social tokens and tickets each open an account, so only their digests are stored.
std::string Digest(std::string_view secret) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), digest);
  // Digests are looked up by equality, so the same secret must always give the same text. Another
  // hash, or upper-case digits, would cut players off from their stored logins, links and tickets.
  return fmt::format("{:02x}", fmt::join(digest, ""));
}

Json OpenSession(const Call& call, PlayerId player, bool isNew) {
  const std::string ticket = RandomHex(kTicketBytes);
  // Only the digest is kept, so the answer below is the one time the ticket itself can be handed
  // out.
  call.database.Run("INSERT INTO tickets (digest, player) VALUES (?, ?)", {Digest(ticket), player});
  // Keeps the player's 16 newest tickets: the seventeenth login drops the oldest, and whoever
  // still uses that one gets a 401. SQLite takes `OFFSET` only after a `LIMIT`, and -1 means no
  // limit.
  call.database.Run(
      "DELETE FROM tickets WHERE id IN (SELECT id FROM tickets WHERE player = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
      {player, kTicketsPerPlayer});
  const Database::Row row =
      call.database.Run("SELECT account, name, avatar, country FROM players WHERE id = ?", {player}).at(0);
  return {{"playerId", row.Text(0)},
          {"ticket", ticket},
          {"newlyCreated", isNew},
          {"profile", ProfileOf(row.Text(1), row.Text(2), row.Text(3))}};
}

}  // namespace

PlayerId HolderOfTicket(Database& database, std::string_view ticket) {
  const auto rows = database.Run("SELECT player FROM tickets WHERE digest = ?", {Digest(ticket)});
  if (rows.empty()) throw Refusal{401, "Not logged in"};
  return rows[0].Number(0);
}

Json ProfileOf(const std::string& name, const std::string& avatarUrl, const std::string& country) {
  return {{"displayName", name}, {"avatarUrl", avatarUrl}, {"locations", Json::array({Json{{"country", country}}})}};
}

Json LogIn(const Call& call) {
  const std::string login = Digest(Text(call.request, "customId", kMaxSecretSize));
  auto rows = call.database.Run("SELECT id FROM players WHERE login = ?", {login});
  const bool isNew = rows.empty();
  if (isNew) {
    // An unknown device gets an account only if it asks for one. Otherwise it is told that there
    // is none.
    if (!Switch(call.request, "createAccount")) throw Refusal{404, "No such account"};
    // `RETURNING id` gives the same kind of row as the lookup above, so the last line serves new
    // and old players alike.
    rows = call.database.Run("INSERT INTO players (account, login, country) VALUES (?, ?, ?) RETURNING id",
                             {RandomHex(kAccountIdBytes), login, call.country});
  }
  return OpenSession(call, rows[0].Number(0), isNew);
}

// Never creates an account: a token has to be linked by `LinkSocial` before it can log in.
Json LogInSocial(const Call& call) {
  const std::string social = Digest(Text(call.request, "accessToken", kMaxSecretSize));
  const auto rows = call.database.Run("SELECT id FROM players WHERE social = ?", {social});
  if (rows.empty()) throw Refusal{404, "No such account"};
  return OpenSession(call, rows[0].Number(0), false);
}

Json LinkSocial(const Call& call) {
  const std::string social = Digest(Text(call.request, "accessToken", kMaxSecretSize));
  if (Switch(call.request, "force")) {
    // Takes the token from its present holder first, so that it leads to one player only when
    // `LogInSocial` looks it up. Any link the caller had is then overwritten below.
    call.database.Run("UPDATE players SET social = NULL WHERE social = ?", {social});
  } else if (!call.database
                  .Run("SELECT 1 FROM players WHERE social = ?1 OR (id = ?2 AND social NOT NULL)",
                       {social, call.player})
                  .empty()) {
    // Without `force`, neither side may have a link yet. Even repeating the player's own link is
    // refused, with a code of its own to tell the client why.
    throw Refusal{409, "Account already linked", kAlreadyLinked};
  }
  call.database.Run("UPDATE players SET social = ? WHERE id = ?", {social, call.player});
  return Json::object();
}

Json SetName(const Call& call) {
  call.database.Run("UPDATE players SET name = ? WHERE id = ?",
                    {Text(call.request, "displayName", kMaxNameSize), call.player});
  return Json::object();
}

Json SetAvatar(const Call& call) {
  const std::string url = Text(call.request, "avatarUrl", kMaxAddressSize);
  // The comparison is case-sensitive, so a scheme in capitals is refused too.
  if (!url.starts_with("http://") && !url.starts_with("https://")) throw Refusal{400, "Not a web address"};
  call.database.Run("UPDATE players SET avatar = ? WHERE id = ?", {url, call.player});
  return Json::object();
}

Json GetData(const Call& call) {
  const Json& keys = Member(call.request, "keys", Json::value_t::array);
  // Bounds the number of queries, as each key costs one.
  if (keys.size() > kKeysPerPlayer) throw Refusal{400, "Too many keys"};
  Json data = Json::object();
  for (const Json& key : keys) {
    if (!key.is_string()) throw Refusal{400, "A key is not a text"};
    const std::string name = key;
    // A key with nothing stored is left out of the answer and is not an error.
    for (const auto& row :
         call.database.Run("SELECT value, permission FROM data WHERE player = ? AND key = ?", {call.player, name})) {
      data[name] = {{"value", row.Text(0)}, {"permission", row.Text(1)}};
    }
  }
  return {{"data", data}};
}

Json SetData(const Call& call) {
  const std::string permission = Text(call.request, "permission", kMaxNameSize);
  if (permission != "private" && permission != "public") throw Refusal{400, "Unknown permission"};
  const Json& data = Member(call.request, "data", Json::value_t::object);
  // Limits a single request before anything is written. The count after the loop limits what the
  // player holds in total.
  if (data.size() > kKeysPerPlayer) throw Refusal{400, "Too many keys"};
  for (const auto& entry : data.items()) {
    if (entry.key().size() > kMaxNameSize) throw Refusal{400, "A key is too long"};
    // An existing key gets both the new value and the new permission, so a public entry can become
    // private.
    call.database.Run("INSERT OR REPLACE INTO data (player, key, value, permission) VALUES (?, ?, ?, ?)",
                      {call.player, entry.key(), Text(data, entry.key().c_str(), kMaxValueSize), permission});
  }
  // Counted after writing, so that overwritten keys aren't counted twice. A player with 30 keys
  // may send 2 new ones and 5 old ones and ends at 32, but a third new one makes 33 and is
  // refused.
  if (call.database.Run("SELECT count(*) FROM data WHERE player = ?", {call.player})[0].Number(0) > kKeysPerPlayer) {
    throw Refusal{400, "Too many keys"};
  }
  return Json::object();
}

}  // namespace server::backend
