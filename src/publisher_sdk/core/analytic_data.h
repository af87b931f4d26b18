#pragma once

#include "publisher_sdk/core/varnel_data.h"

namespace publisher_sdk {

/// An int in the SDK's store. Reading an absent one stores 0, and each change is one step to every other thread.
struct StoredCounter {
  const char* key;

  int operator()() const { return VarnelData::Instance().GetOrSet(key, 0); }
  void Set(int value) const { VarnelData::Instance().Save(key, value); }
  void Increment() const { VarnelData::Instance().Increment(key); }

  void RaiseTo(int value) const {
    const auto lock = VarnelData::Instance().Lock();
    if (value > (*this)()) Set(value);
  }
};

/// What the records have told the SDK about this player so far.
struct AnalyticData {
  static constexpr StoredCounter MaxLevel{"Max_Level"};
  static constexpr StoredCounter InterstitialAdCount{"Interstitial_Ad_Count"};
  static constexpr StoredCounter RewardAdCount{"Reward_Ad_Count"};
};

}  // namespace publisher_sdk
