/*
 * Checks the locally kept data queues and the chaining of observables. The queue tests write
 * through one layer, ProtectedStore or the plain Store, and read through the other, to tell
 * scrambled, damaged and absent values apart.
 */
#include "engine/io/store.h"
#include "online/socket/observable.h"
#include "online/socket/user_data_services.h"
#include "platform/protected_store.h"
#include "support/world_test.h"

namespace pelmora {
namespace {

using platform::ProtectedStore;
using Data = UserDataServices;

class UserDataTest : public WorldTest {
  Store store_;
};

TEST_F(UserDataTest, ThePrivateQueueIsKeptScrambledAndWrittenOnlyWhenChanged) {
  ProtectedStore::SetString(Data::PRIVATE_DATAQUEUE_NEW, R"({"pet": {"Key": "pet", "Val": "tortoise"}})");
  Data::PrivateDataQueueNew()["age"] = {"age", 7};
  Data::SaveCachedData();
  EXPECT_EQ(ProtectedStore::GetString(Data::PRIVATE_DATAQUEUE_NEW),
            R"({"age":{"Key":"age","Val":7},"pet":{"Key":"pet","Val":"tortoise"}})");
  EXPECT_EQ(Store::GetString(Data::PRIVATE_DATAQUEUE_NEW).find("tortoise"), std::string::npos);

  // Removing the key makes a needless write visible: nothing has changed since the last save, so
  // the key must stay absent.
  Store::Delete(Data::PRIVATE_DATAQUEUE_NEW);
  Data::SaveCachedData();
  EXPECT_FALSE(Store::HasKey(Data::PRIVATE_DATAQUEUE_NEW));

  // A lone 0xff byte is not valid UTF-8, so the queue cannot be written as JSON. The change flag
  // stays set, which lets a later save try again.
  Data::PrivateDataQueueNew()["bad"] = {"bad", "\xff"};
  Data::private_change = true;
  Data::SaveCachedData();
  EXPECT_TRUE(log.Has("Save Error"));
  EXPECT_TRUE(Data::private_change);
}

TEST_F(UserDataTest, DamagedValuesReadAsAbsent) {
  Store::SetString(Data::EVENT_STREAM_CACHED, "{broken");
  EXPECT_TRUE(Data::Event_queue().empty());
  for (const char* foreign : {"1", "00ff00ff00ff", "plain text"}) {
    Store::SetString("SERVER_INDEX", foreign);
    EXPECT_EQ(ProtectedStore::GetInt("SERVER_INDEX", -5), -5) << foreign;
  }
}

using ObservableTest = WorldTest;

TEST_F(ObservableTest, NothingIsStartedOrHeardAfterATimeOutOrOnceTheSubscriberIsGone) {
  Signal<> signal;
  int started = 0, heard = 0, timeouts = 0;
  const Observable<> work([&](const Observer<Unit>& observer) {
    ++started;
    observer.Yield();
  });
  const auto subscribe = [&](Owner owner, float limit) {
    Observable<>::Next(signal).Timeout(limit).Then(work).Subscribe(
        owner, [&](Unit) { ++heard; }, [&](const GException&) { ++timeouts; });
  };
  // After two seconds the limit of 1 has run out, which gives the one timeout, while the limit of
  // 3 still waits. The first signal then starts the work once, and the second finds nobody. The
  // two subscriptions owned by gone add nothing, not even a timeout.
  subscribe(stage, 1);
  subscribe(stage, 3);
  {
    const Tracked gone;
    subscribe(gone, 1);
    subscribe(gone, 3);
  }
  Wait(2);
  signal.Emit();
  signal.Emit();
  Wait(2);
  EXPECT_EQ(std::tuple(started, heard, timeouts), std::tuple(1, 1, 1));
}

}  // namespace
}  // namespace pelmora
