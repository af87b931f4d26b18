#pragma once

#include <string>

namespace pelmora {

class Driver;

/// Carries out one line of the driver's language (docs/driver.md) and answers with one line of JSON.
std::string RunCommand(Driver& driver, const std::string& line);

}  // namespace pelmora
