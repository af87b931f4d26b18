#pragma once

#include <string>
#include <typeinfo>

namespace engine {

/// A class's name as written in the source, with its namespaces.
std::string FullTypeName(const std::type_info& type);

/// A class's name without its namespaces.
std::string TypeName(const std::type_info& type);

}  // namespace engine
