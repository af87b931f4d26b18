/*
 * Registers builders for two developer panels under their template paths. Each builder gets a root
 * object, puts an overlay canvas on it, lays out the widgets and stores them in the fields of the
 * component that drives the panel.
 */
#include "scenes/developer_panels.h"

#include "app/dev_tool.h"
#include "engine/ui/canvas.h"
#include "online/socket/ping_panel.h"
#include "scenes/kit/dialog.h"

namespace pelmora {
namespace {

void BuildDevPanel(Ref<Object> root) {
  // Half-width items centred 205 to either side reach from -395 to 395, the same 790 as a
  // whole-width one, with a gap of 30 between them.
  constexpr float kColumn = 205;
  constexpr Vec2 kHalf{380, 130}, kWhole{790, 130};
  root->Add<Canvas>(CanvasLayer::Overlay);
  const Ref<Object> panel = kit::Dialog(root, {.title = kit::Localized("dev_title"), .height = 680});
  const auto button = [&](const char* name, const char* label, Color color, Vec2 at, Vec2 size) {
    return kit::Button(panel, name, {.label = kit::Localized(label), .color = color, .at = at, .size = size});
  };

  const Ref<DevTool> tool = root->Add<DevTool>();
  tool->inputLv =
      kit::TextField(panel, "inputLv", {.text = kit::Localized("dev_level"), .at = {-kColumn, 140}, .size = kHalf});
  tool->testLv = button("testLv", "dev_go", theme::kTeal, {kColumn, 140}, kHalf);
  tool->cheatCoin = button("cheatCoin", "dev_hints", theme::kSun, {0, -30}, kWhole);
  tool->deleteLocalData = button("deleteLocalData", "dev_delete", theme::kCoral, {0, -200}, kWhole);
  tool->deleteLocalData->onClick.Connect(tool.Get(), &DevTool::DeleteLocalData);
  // Destroys the root, and with it the canvas and the tool, rather than hiding the panel.
  kit::CloseButton(panel, "closeBtn")->onClick.Connect(root, [root] { root->Destroy(); });
}

void BuildPingPanel(Ref<Object> root) {
  root->Place(anchor::kTop, {0, -theme::kTopBarHeight - 16}, {520, 56});
  root->Add<Canvas>(CanvasLayer::Overlay);
  // The panel only displays text, so it lets touches through to whatever lies beneath.
  root->Add<CanvasGroup>()->blocksRaycasts = false;
  kit::Plate(root, "Plate", {.color = theme::kInk, .radius = 28});
  root->Add<PingPanel>()->infoText = kit::Label(
      root, "infoText", {.text = kit::Localized("dev_ping"), .fontSize = theme::kSmallestTextSize, .color = kWhite});
}

}  // namespace

void RegisterDeveloperPanels() {
  Templates::Register(kDevPanelPath, BuildDevPanel);
  Templates::Register(kPingPanelPath, BuildPingPanel);
}

}  // namespace pelmora
