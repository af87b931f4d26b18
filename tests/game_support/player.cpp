/*
 * Gets a driven game from screen to screen by looking, doing one thing and looking again.
 * ClearTheWay removes at most one obstacle per call, Reach repeats it until the goal stays in
 * view, and Enter combines it with scrolling and tapping until the scene changes. Reach and Enter
 * give up with an exception after kPatience tries, so a stuck game cannot hang a test.
 */
#include "game_support/player.h"

namespace pelmora {
namespace {

using nlohmann::json;

constexpr int kPatience = 120;

/// What may come between the player and the game, and the button that gets past it.
constexpr struct {
  const char* sight;
  const char* button;
  double pause;
} kObstacles[] = {
    {"adClose", "adClose", 5.2},       {"consentAccept", "consentAccept", 0.6},
    {"DialogueRate", "btnClose", 0.6}, {"PopupCompleteStory", "continueBtn", 0.6},
    {"skipIntro", "skipIntro", 0.6},   {"skipTextBtn", "skipTextBtn", 0.6},
};

Vec2 CenterOf(const json& object) {
  // The rect is x, y, width and height: {100, 200, 40, 60} has its centre at (120, 230).
  const std::vector<float> rect = object["rect"];
  return {rect[0] + rect[2] / 2, rect[1] + rect[3] / 2};
}

}  // namespace

bool Player::ClearTheWay() {
  const json objects = game_.Run("look")["objects"];
  // The first row that matches is handled, so an ad goes before a popup, which is left to the next
  // call.
  for (const auto& obstacle : kObstacles) {
    if (std::ranges::none_of(objects, [&](const json& object) { return object["name"] == obstacle.sight; })) continue;
    game_.Run(fmt::format("wait {}", obstacle.pause));
    // It may have gone by itself meanwhile.
    game_.Try(fmt::format("tap {}", obstacle.button));
    return true;
  }
  return false;
}

void Player::Reach(const std::string& name) {
  // Twice in a row, because an ad or a popup often follows a moment after its scene.
  for (int tries = 0, sightings = 0; sightings < 2; ++tries) {
    if (tries == kPatience) throw std::runtime_error("cannot reach " + name + " from " + game_.Scene());
    // Clearing something counts as no sighting, even if the object is already there, and starts
    // the count again.
    sightings = ClearTheWay() || game_.Find(name).is_null() ? 0 : sightings + 1;
    game_.Run("wait 0.6");
  }
}

void Player::Tap(const std::string& name) {
  Reach(name);
  game_.Run("tap " + name);
}

bool Player::IsInSight(const std::string& kind, int number) {
  const json objects = game_.Run("look")["objects"];
  const json* nearest = nullptr;
  int nearestNumber = 0;
  for (const json& object : objects) {
    int shown = 0;
    if (std::sscanf(object["name"].get<std::string>().c_str(), (kind + " %d").c_str(), &shown) != 1) continue;
    // On a tie the earlier object stays: looking for 10 among 8 and 12, the one listed first is
    // kept.
    if (nearest && std::abs(shown - number) >= std::abs(nearestNumber - number)) continue;
    nearest = &object;
    nearestNumber = shown;
  }
  if (!nearest) return false;

  // The part before the last "/Content/" is the path of the list's view, whose middle and height
  // steer the drag.
  const std::string path = (*nearest)["path"], viewPath = path.substr(0, path.rfind("/Content/"));
  const json& view = *std::ranges::find_if(objects, [&](const json& object) { return object["path"] == viewPath; });
  const Vec2 middle = CenterOf(view);
  const float reach = view["rect"][3].get<float>() * 0.45f, away = CenterOf(*nearest).y - middle.y;
  // In a view 1000 high the entry must be less than 450 from the middle, so one at the very edge
  // is pulled further in.
  if (nearestNumber == number && std::abs(away) < reach) return true;

  // Content moves with the pointer, so an entry at a larger y needs a drag toward a smaller one.
  // Until the entry itself is listed, numbers decide: for 40 with 25 nearest, the pull is
  // negative.
  const float pull = (nearestNumber == number ? away > 0 : number > nearestNumber) ? -reach : reach;
  game_.Run(fmt::format("down {} {}", middle.x, middle.y));
  for (const float share : {0.1f, 1.f}) game_.Run(fmt::format("move {} {}", middle.x, middle.y + pull * share));
  // The pointer rests before it is lifted, so the release comes from a standstill.
  game_.Run("wait 0.5");
  game_.Run("up");
  return false;
}

void Player::Enter(const std::string& kind, int number, const std::string& scene) {
  for (int tries = 0; game_.Scene() != scene; ++tries) {
    if (tries == kPatience) throw std::runtime_error(fmt::format("{} {} does not open", kind, number));
    // A tap that does not change the scene is simply repeated on a later turn.
    if (!ClearTheWay() && IsInSight(kind, number)) game_.Run(fmt::format("tap {} {}", kind, number));
    game_.Run("wait 0.7");
  }
  Reach(scene);
  Call(onSight);
}

void Player::OpenLevel(Collection collection, int number) {
  Tap("btnTab1");
  Tap(fmt::format("collection{}", static_cast<int>(collection)));
  Enter("Level", number, "GamePlay");
}

void Player::OpenChapter(int number) {
  Tap("btnTab0");
  Enter("Chapter", number, "NewGamePlay");
}

void Player::WinAndGoHome() {
  game_.Run("solve");
  Reach("nextLv");
  // The buttons answer once they have faded in.
  game_.Run("wait 1");
  Call(onSight);
  Tap("nextLv");
  Reach("HomeScene");
}

}  // namespace pelmora
