#pragma once

namespace pelmora {

/// No shipped scene has these. Place one with `Templates::Instantiate(kDevPanelPath)`.
inline constexpr char kDevPanelPath[] = "Tools/DevTool";
inline constexpr char kPingPanelPath[] = "Tools/PingPanel";

void RegisterDeveloperPanels();

}  // namespace pelmora
