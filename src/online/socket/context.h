#pragma once

#include <memory>

namespace pelmora {

struct ProfileModel;

/// What the socket client knows of the player and the app.
class Context {
 public:
  /// Of the player who is logged in, or was last; null before that.
  static inline std::shared_ptr<ProfileModel> profile;

  /// Never null: without a profile, an empty one that is not kept.
  static std::shared_ptr<ProfileModel> CurrentUserPlayfabProfile();
  /// Nothing in the game calls these yet, as nothing starts the socket client.
  static void SetCurrentUserPlayfabProfile(std::shared_ptr<ProfileModel> value) { profile = std::move(value); }
  static int MAX_LEVEL();
  static void ExitGame();
  static int GetSDKLevel();
};

}  // namespace pelmora
