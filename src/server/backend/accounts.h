#pragma once

// Logins, profiles and each player's own data.

#include "server/backend/call.h"

namespace server::backend {

/// Refuses a ticket that no login gave.
PlayerId HolderOfTicket(Database& database, std::string_view ticket);
Json ProfileOf(const std::string& name, const std::string& avatarUrl, const std::string& country);

Json LogIn(const Call& call);
Json LogInSocial(const Call& call);
Json LinkSocial(const Call& call);
Json SetName(const Call& call);
Json SetAvatar(const Call& call);
Json GetData(const Call& call);
Json SetData(const Call& call);

}  // namespace server::backend
