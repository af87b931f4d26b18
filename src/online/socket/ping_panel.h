#pragma once

#include "app/prelude.h"
#include "engine/ui/text.h"

namespace pelmora {

/// A read-out of the network's latency and the build's version. The first one placed lasts for the run; no shipped
/// scene has one. Offline it stops, until the socket client next logs in.
class PingPanel : public Component {
 public:
  /// The last time in milliseconds: 0 before the first ping, and -1 while one is under way or after one that failed.
  static inline int PingMs = 0;
  static constexpr int segment_id = -3;

  Ref<Text> infoText;

 private:
  void Awake() override;
  void Start() override;
  void LoginSuccessEvent();
  Routine InitPing();
  void ShowTime(int milliseconds);

  static inline Ref<PingPanel> _instance;
  TaskHandle routine_;
};

}  // namespace pelmora
