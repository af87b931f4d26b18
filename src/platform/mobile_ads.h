#pragma once

// The ad network that the game asks directly, for banners and app-open ads. It is called on the main thread; its
// events may come on any, and each of them may be left empty.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace platform {

struct AdRequest {
  std::map<std::string, std::string> extras;
};

/// What one impression earned.
struct AdValue {
  std::int64_t micros = 0;
  std::string currencyCode;

  double Amount() const { return static_cast<double>(micros) / 1'000'000; }
};

/// A banner as wide as the screen, along its bottom edge. It leaves the screen when it is destroyed.
class BannerView {
 public:
  struct Events {
    std::function<void()> loaded;
    std::function<void()> loadFailed;
    std::function<void(AdValue)> paid;
  };

  virtual ~BannerView() = default;
  /// The extra "collapsible" = "bottom" asks for a collapsible one.
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

/// A loaded full-screen ad for the moment the game is opened. It shows once.
class AppOpenAd {
 public:
  struct Events {
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> showFailed;
    std::function<void()> impression;
    std::function<void(AdValue)> paid;
  };

  virtual ~AppOpenAd() = default;
  virtual void Show(Events events) = 0;
};

class MobileAds {
 public:
  /// Either an ad or the reason why there is none.
  using AppOpenCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::string error)>;

  static MobileAds& Instance();
  virtual ~MobileAds() = default;

  virtual void Initialize(std::function<void()> onDone) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerView::Events events) = 0;
  virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request, AppOpenCallback onDone) = 0;
};

}  // namespace platform
