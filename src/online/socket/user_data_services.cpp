#include "online/socket/user_data_services.h"

#include "app/stored_value.h"
#include "platform/device.h"
#include "platform/protected_store.h"

namespace pelmora {
namespace {

using platform::ProtectedStore;

constexpr Flushed<IntKey> kDataChangeCount{"DATA_CHANGE_COUNT"};
constexpr Flushed<IntKey> kDataEventCount{"DATA_EVENT_COUNT"};

template <class Queue>
Queue ReadQueue(const char* key, const std::string& text) {
  if (text.empty()) return {};
  try {
    return nlohmann::json::parse(text).get<Queue>();
  } catch (const std::exception&) {
    Log::Error("{} is damaged and starts empty", key);
    return {};
  }
}

}  // namespace

int UserDataServices::DataChangeCount() { return kDataChangeCount.Get(); }
void UserDataServices::SetDataChangeCount(int value) { kDataChangeCount.Set(value); }
int UserDataServices::DataEventCount() { return kDataEventCount.Get(); }
void UserDataServices::SetDataEventCount(int value) { kDataEventCount.Set(value); }

UserDataServices::EventQueue& UserDataServices::Event_queue() {
  if (!event_queue) event_queue = ReadQueue<EventQueue>(EVENT_STREAM_CACHED, Store::GetString(EVENT_STREAM_CACHED));
  return *event_queue;
}

UserDataServices::PrivateQueue& UserDataServices::PrivateDataQueueNew() {
  if (!privateDataQueue_new) {
    privateDataQueue_new =
        ReadQueue<PrivateQueue>(PRIVATE_DATAQUEUE_NEW, ProtectedStore::GetString(PRIVATE_DATAQUEUE_NEW));
  }
  return *privateDataQueue_new;
}

void UserDataServices::SaveCachedData() {
  if (!private_change) return;
  try {
    ProtectedStore::SetString(PRIVATE_DATAQUEUE_NEW, nlohmann::json(PrivateDataQueueNew()).dump());
    ProtectedStore::Save();
    private_change = false;
  } catch (const std::exception& error) {
    Log::Error("Save Error {}", error.what());
  }
}

bool UserDataServices::NonternetConnection() { return !platform::Device::IsReachable(); }

}  // namespace pelmora
