#pragma once

#include <optional>
#include <string_view>

namespace platform {

/// The back-end's number for a country. Profiles store it, so the numbers never change.
enum class Country { UnitedStates = 235 };

/// From an ISO 3166-1 code such as "US".
std::optional<Country> CountryOfCode(std::string_view code);
/// In capitals; empty for a number that is no country.
std::string_view CodeOfCountry(Country country);

}  // namespace platform
