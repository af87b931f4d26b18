#include "scenes/registry.h"

namespace pelmora {

void RegisterScenesAndTemplates() {
  // One line for each scene or family of templates.
}

}  // namespace pelmora
