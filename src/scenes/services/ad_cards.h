#pragma once

namespace pelmora {

/// The house ads that the local ad services show, and the ad break that announces one.
void RegisterAdCards();

}  // namespace pelmora
