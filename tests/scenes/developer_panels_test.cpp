#include "scenes/developer_panels.h"

#include <gmock/gmock.h>

#include "app/game_controller.h"
#include "app/names.h"
#include "app/use_profile.h"
#include "engine/io/files.h"
#include "engine/ui/text_field.h"
#include "game_support/game_test.h"
#include "online/socket/g_socket.h"
#include "online/socket/ping_panel.h"

namespace pelmora {
namespace {

using DeveloperPanelsTest = GameTest;

TEST_F(DeveloperPanelsTest, TheDeveloperPanelAddsHintsJumpsToALevelAndDeletesLocalLevels) {
  StartAtHome();
  Templates::Instantiate(kDevPanelPath);
  drive->Frames(2);
  const int hints = UseProfile::Hint();
  drive->Tap("cheatCoin");
  EXPECT_EQ(UseProfile::Hint(), hints + 10);

  drive->Type("7.5");
  drive->Tap("testLv");
  EXPECT_EQ(UseProfile::LevelUnlock(), 2);
  TextField::Focused()->SetValue("7");
  drive->Tap("testLv");
  EXPECT_EQ(std::pair(UseProfile::CurrentLevel(), UseProfile::LevelUnlock()), std::pair(7, 7));
  drive->Wait(3);
  EXPECT_FALSE(IsShown("DevTool"));

  WriteFile(Paths::Data() / "level/old/file", "x");
  Templates::Instantiate(kDevPanelPath);
  drive->Frames(2);
  drive->Tap("deleteLocalData");
  EXPECT_FALSE(exists(Paths::Data() / "level"));
}

TEST_F(DeveloperPanelsTest, OnePingPanelOutlivesScenesAndRestsFromGoingOfflineUntilALogin) {
  StartAtHome();
  const Ref<Object> first = Templates::Instantiate(kPingPanelPath);
  GameController::LoadScene(SceneName::HOME_SCENE);
  drive->Wait(3);
  const Ref<Object> second = Templates::Instantiate(kPingPanelPath);
  drive->Frames();
  EXPECT_TRUE(first && !second);
  const auto measured = testing::MatchesRegex("[0-9]+ ms-A\\.[0-9]+\\.-3");
  EXPECT_THAT(TextOf("infoText"), measured);

  drive->SetNetwork(false);
  drive->Wait(1);
  drive->SetNetwork(true);
  drive->Wait(1);
  EXPECT_THAT(TextOf("infoText"), testing::StartsWith("-1 ms"));
  EXPECT_EQ(PingPanel::PingMs, -1);
  GSocket::OnLoginSuccess.Emit();
  drive->Wait(1);
  EXPECT_THAT(TextOf("infoText"), measured);
}

}  // namespace
}  // namespace pelmora
