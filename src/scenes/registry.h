#pragma once

namespace pelmora {

/// Makes every scene known by its name and every popup and template by its resource path.
void RegisterScenesAndTemplates();

}  // namespace pelmora
