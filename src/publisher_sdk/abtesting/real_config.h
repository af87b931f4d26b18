/*
 * Lists the tunable values with the defaults that hold until an answer sets them, and pairs each
 * with its wire name.
 */
#pragma once

#include "publisher_sdk/abtesting/varnel_config.h"

namespace publisher_sdk {

/// The values that the publisher's gateway knows by name.
class RealConfig : public VarnelConfig {
 public:
  int config1 = 0;
  OptionalText config2 = "ashdgauig";
  double configFloat = 1.0;
  OptionalText configTest2;
  int dayCalculationChange = 0;

 protected:
  // A member left out here is neither set from an answer nor printed by `ToJsonText`.
  std::vector<Field> Fields() override {
    return {{"config1", &config1},
            {"config2", &config2},
            {"configFloat", &configFloat},
            {"configTest2", &configTest2},
            {"dayCalculationChange", &dayCalculationChange}};
  }
};

}  // namespace publisher_sdk
