// Push messaging by hand: a file put in the data folder's "push" folder is one message.

#include "platform/push_messaging.h"

#include "engine/core/timer.h"
#include "engine/core/world.h"
#include "engine/io/files.h"

namespace platform {
namespace {

using namespace engine;

constexpr float kPollTime = 5;
constexpr std::size_t kMaxMessageSize = 4096;

class FolderPushMessaging final : public PushMessaging, public Tracked {
  void Subscribe(Events events) override {
    events_ = std::move(events);
    // To send to this installation is to write into its folder, so that is its token.
    Call(events_.tokenReceived, Inbox().string());
    poll_.Stop();
    poll_ = Timer::Every(
        this, kPollTime, [this] { Deliver(); }, Timing::Unscaled);
  }

  static std::filesystem::path Inbox() { return Paths::Data() / "push"; }

  void Deliver() const {
    std::error_code error;
    for (const std::filesystem::directory_entry& file : std::filesystem::directory_iterator(Inbox(), error)) {
      if (!file.is_regular_file(error)) continue;
      const std::optional<Bytes> message = TryReadFile(file, kMaxMessageSize);
      if (std::filesystem::remove(file, error) && message) Call(events_.messageReceived, *message);
    }
  }

  Events events_;
  TaskHandle poll_;
};

}  // namespace

PushMessaging& PushMessaging::Instance() { return World::Current().State<FolderPushMessaging>(); }

}  // namespace platform
