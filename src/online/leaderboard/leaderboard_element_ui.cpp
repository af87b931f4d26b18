/*
 * Fills a leaderboard row: the texts at once, then the avatar, then the flag. Each fill stops the
 * routine of the one before, so a recycled row does not receive the earlier player's pictures.
 */
#include "online/leaderboard/leaderboard_element_ui.h"

#include <algorithm>

#include "app/game_controller.h"
#include "app/use_profile.h"
#include "online/sync/sync_utilities.h"

namespace pelmora {

void LeaderboardElementUI::Init(const LeaderboardElement& row) {
  if (ownMark) ownMark->SetActive(row.PlayfabId == UseProfile::PlayFabId());
  filling_.Stop();
  // Ranking counts from 0, so 0 is shown as 1. It is widened before the addition, so the largest
  // int cannot overflow.
  filling_ = GameController::Instance()->StartRoutine(
      Init(this, row.DisplayName, row.AvatarUrl, row.CountryCode, row.Point, std::int64_t{row.Ranking} + 1));
}

// The texts are taken by value because the routine outlives the call, and a reference to the
// caller's row might not.
Routine LeaderboardElementUI::Init(Ref<LeaderboardElementUI> view, std::string name, std::string avatarUrl,
                                   platform::Country country, int point, std::int64_t ranking) {
  view->displayNameText->text = OnOneLine(std::move(name));
  view->pointText->text = std::to_string(point);
  view->rankingText->text = std::to_string(ranking);

  // Copied before the first wait, so nothing after it needs the view, which may be gone by then.
  const Ref<Image> flag = view->countryFlagImage;
  // Cleared now because the flag's own download waits for the avatar's; the old flag would stand
  // beside the new name meanwhile.
  if (flag) flag->sprite = {};
  co_await ShowDownloadedPicture(view->avatarImage, avatarUrl);
  co_await ShowDownloadedPicture(flag, SyncUtilities::FlagUrl(country));
}

std::string OnOneLine(std::string name) {
  std::ranges::replace(name, '\n', ' ');
  return name;
}

Routine ShowDownloadedPicture(Ref<Image> image, std::string url) {
  if (!image) co_return;
  image->sprite = {};
  // Shared with the callback, so a late answer still has somewhere to write after this routine is
  // stopped, and does not touch the image.
  const auto picture = std::make_shared<Sprite>();
  const TaskHandle download = SyncUtilities::GetAvatarSprite(url, [picture](const Sprite& got) { *picture = got; });
  co_await download;
  // The image may have been destroyed during the wait.
  if (image) image->sprite = *picture;
}

}  // namespace pelmora
