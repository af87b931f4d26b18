#pragma once

namespace publisher_sdk {

/// A part of the SDK that `VarnelMain` starts. Lower priorities start first, and each part waits for those before it.
class IVarnelInit {
 public:
  virtual ~IVarnelInit() = default;

  virtual void Init() = 0;
  virtual int GetPriority() const = 0;
  /// Otherwise `Init` runs on a worker, where it may block.
  virtual bool InitInMainThread() const { return false; }
};

}  // namespace publisher_sdk
