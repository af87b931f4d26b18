#pragma once

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "publisher_sdk/logs/data_wrapper.h"

namespace publisher_sdk {

/// A record was refused.
struct DwhMessageException : std::runtime_error {
  explicit DwhMessageException(const std::string& reason) : runtime_error("Varnel Log detect error : " + reason) {}
};

/// The values that every record of a run carries. They are unset until the SDK's start has filled them.
struct CommonValues {
  OptionalText gameId, gameName, platform, appVersion, deviceId, abTestingVariable, abTestingValue, accountId;
  int retentionDay = 0;
  OptionalText sdkVersion, installDay;
};

/// A record for the data warehouse: its kind's own fields, then the common values as they were when it was made.
/// Make one with `std::make_shared`, since its envelope shares it.
class DwhMessage : public std::enable_shared_from_this<DwhMessage> {
 public:
  virtual ~DwhMessage() = default;

  static CommonValues Static();
  static void SetStatic(CommonValues values);

  /// The full address of the kind's endpoint.
  virtual std::string GetAPI() const;

  /// Gives the record the next number of its kind and puts it in an envelope.
  DataWrapper Wrap();

 protected:
  struct Field {
    const char* key;
    std::variant<std::int64_t, OptionalText> value;
  };

  explicit DwhMessage(const char* path) : path_(path) {}
  /// In the order in which they are sent.
  void SetFields(std::vector<Field> fields) { fields_ = std::move(fields); }

 private:
  Json ToJson() const;

  const char* path_;
  std::vector<Field> fields_;
  CommonValues common_ = Static();
  int apiId_ = 0;
};

}  // namespace publisher_sdk
