#include "scenes/registry.h"

namespace pelmora {

void RegisterScenesAndTemplates() {}

}  // namespace pelmora
