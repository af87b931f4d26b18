#pragma once

#include <typeinfo>
#include <variant>
#include <vector>

#include "publisher_sdk/core/types.h"
#include "publisher_sdk/core/varnel_init.h"

namespace publisher_sdk {

struct ConfigObject;
struct ReceiveConfigObject;

/// Values that the publisher's A/B gateway may set. A subclass names its fields in `Fields` and is listed in
/// varnel_config.cpp. At each start the last answer is applied, and then a new one is asked for.
///
/// A worker writes the fields, so read them only once `UpdatedFromNet` is true. The static operations are safe on any
/// thread and never wait for the gateway, except `UpdateFromWeb`.
class VarnelConfig : public IVarnelInit {
 public:
  /// Runs once, however many subclasses there are.
  void Init() override;
  int GetPriority() const override { return 60; }

  /// The object of exactly that class; null before the SDK's start has come to it.
  template <class T>
  static T* Instance() {
    return static_cast<T*>(Find(typeid(T)));
  }

  /// This run's exchange is over, with or without success.
  static bool UpdatedFromNet();
  /// The test that this device is in, or "", and the values that belong to it.
  static std::string RunningAbTesting();
  static std::vector<ConfigObject> TestingConfigs();

  static void UpdateFromWeb();
  /// Sets every field that is named like an item. An item that fits no field, or not its type, is skipped.
  static void UpdateFromReceivedConfigObjList(const std::vector<ReceiveConfigObject>& configObjects);

  std::string ToJsonText();

 protected:
  struct Field {
    const char* name;
    std::variant<int*, double*, OptionalText*> target;
  };

  virtual std::vector<Field> Fields() = 0;

 private:
  static VarnelConfig* Find(const std::type_info& type);
};

}  // namespace publisher_sdk
