#pragma once

#include <optional>

#include "app/singleton.h"
#include "online/socket/messages.h"

namespace pelmora {

struct DataField {
  std::string Key;
  nlohmann::json Val;
  PELMORA_FIELDS(Key, Val)
};

struct EventStreamData {
  std::string Event_Name;
  JsonMap Data;
  PELMORA_FIELDS(Event_Name, Data)
};

/// What the socket back-end keeps on the device: two counters, a cache of events and a queue of private fields.
/// Nothing is uploaded or merged. Main thread only.
class UserDataServices final : public IService, public SingletonClass<UserDataServices>, public Tracked {
 public:
  using PrivateQueue = std::map<std::string, DataField>;
  using EventQueue = std::map<std::string, EventStreamData>;

  static constexpr char PRIVATE_DATAQUEUE_NEW[] = "PRIVATE_DATAQUEUE_V1";
  static constexpr char EVENT_STREAM_CACHED[] = "EVENT_STREAM_CACHED";

  static inline std::string ReasonUpdateData;
  /// The private queue has changed since it was written. Whoever changes the queue sets this.
  static inline bool private_change = true;

  Signal<> OnDataChange, OnStreamEventChange;

  /// The two signals have no handlers to start.
  /// Nothing in the game calls this, `SetDataChangeCount`, `DataEventCount`, `SetDataEventCount`, `Event_queue`,
  /// `SetEvent_queue`, `SetPrivateDataQueueNew`, `SaveCachedData`, `NonternetConnection`, `IsInteger`, `IsNumericFloat`
  /// or the four upload steps at the end yet, as nothing starts the socket client.
  void Init() override {}

  /// The data version that a login sends.
  static int DataChangeCount();
  static void SetDataChangeCount(int value);
  static int DataEventCount();
  static void SetDataEventCount(int value);

  /// Both are read from the store at first use, as empty when damaged, and changed in memory only.
  static EventQueue& Event_queue();
  static void SetEvent_queue(EventQueue value) { event_queue = std::move(value); }
  static PrivateQueue& PrivateDataQueueNew();
  static void SetPrivateDataQueueNew(PrivateQueue value) { privateDataQueue_new = std::move(value); }
  /// Writes the private queue, if it has changed.
  static void SaveCachedData();

  static bool NonternetConnection();

  /// `T` may be optional.
  template <class T>
  static constexpr bool IsInteger() {
    return kIsAnyOf<T, int, std::int64_t>;
  }
  template <class T>
  static constexpr bool IsNumericFloat() {
    return kIsAnyOf<T, float, double>;
  }

  using Keys = std::vector<std::string>;
  static void AllowUpload(bool /*allow*/, const std::string& /*location*/) {}
  static void ClearPrivateQueue(const std::string& /*location*/) {}
  static void UploadPrivateData() {}
  static void HandlePrivateData(const JsonMap&, const Keys&, int /*dataVersion*/, const std::string& /*location*/) {}
  static void HandleDataChanged(const std::string& /*msg*/, const JsonMap&, const Keys&, int /*dataVersion*/,
                                const std::string& /*location*/) {}

 private:
  template <class T, class... Types>
  static constexpr bool kIsAnyOf = ((std::is_same_v<T, Types> || std::is_same_v<T, std::optional<Types>>) || ...);

  static inline std::optional<PrivateQueue> privateDataQueue_new;
  static inline std::optional<EventQueue> event_queue;
};

}  // namespace pelmora
