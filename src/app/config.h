#pragma once

namespace pelmora {

/// The build's fixed values. Those without a value here come from cmake/build_settings.cmake.
struct Config {
  static constexpr int versionCode = 2024111001;
  static constexpr const char* versionName = "1.3.2";
  static constexpr int settingVersionCode = versionCode;
  static constexpr const char* settingVersionName = versionName;
  static constexpr const char* settingProductName = "Pelmora-Jigsaw Puzzles";
  static constexpr const char* productNameBuild = settingProductName;
  static constexpr const char* package_name = "com.varnel.p.brenlo.pelmora.classic";
  /// The app's store page.
  static constexpr const char* OPEN_LINK_RATE = "market://details?id=com.varnel.p.brenlo.pelmora.classic";
  static constexpr const char* settingKeyStore = "pelmoraclassic";
  static constexpr const char* settingAliasName = settingKeyStore;
  static constexpr const char* settingLogo = "GAME_ICON";

  static const char* const IRONSOURCE_DEV_KEY;
  static const char* const ADJUST_APP_TOKEN;
  static const char* const BANNER_ADMOB_ID;
  static const char* const BANNER_ADMOB_COLLAP;
  static const char* const APP_OPEN_AD_UNIT_ID;
  static const char* const FanpageLinkWeb;
  static const char* const FanpageLinkApp;
  static const char* const LinkFeedback;
  static const char* const LinkPolicy;
  static const char* const LinkTerm;

  /// The version code without its last two digits. Nothing in the game reads it yet.
  static constexpr int VersionCodeAll() { return versionCode / 100; }
  /// The build number of the first install, which the first call records.
  /// Nothing in the game asks for it yet.
  static int VersionFirstInstall();
};

}  // namespace pelmora
