#include "online/socket/ping_panel.h"

#include "app/config.h"
#include "online/socket/g_socket.h"
#include "platform/device.h"
#include "platform/ping.h"
#include "platform/settings.h"

namespace pelmora {
namespace {

using platform::Ping;

constexpr float kPause = 0.5f;
constexpr char kOsName[] = "A.";

}  // namespace

void PingPanel::Awake() {
  if (_instance) {
    Node().SetActive(false);
    Node().Destroy();
    return;
  }
  _instance = this;
  Scenes::KeepAcrossScenes(Node());
}

void PingPanel::Start() {
  GSocket::OnLoginSuccess.Connect(this, &PingPanel::LoginSuccessEvent);
  if (!routine_.IsRunning()) routine_ = StartRoutine(InitPing());
}

void PingPanel::LoginSuccessEvent() {
  routine_.Stop();
  routine_ = StartRoutine(InitPing());
}

Routine PingPanel::InitPing() {
  for (;;) {
    co_await Seconds(kPause);
    const Ping newPing(platform::Settings::Current().pingAddress);
    do {
      PingMs = Ping::kNoAnswer;
      if (!platform::Device::IsReachable()) {
        ShowTime(Ping::kNoAnswer);
        co_return;
      }
      co_await NextFrame();
    } while (!newPing.IsDone());
    PingMs = newPing.Time();
    ShowTime(PingMs);
  }
}

void PingPanel::ShowTime(int milliseconds) {
  infoText->text = fmt::format("{0} ms-{1}{2}.{3}", milliseconds, kOsName, Config::versionCode, segment_id);
}

}  // namespace pelmora
