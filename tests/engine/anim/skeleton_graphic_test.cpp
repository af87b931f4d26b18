/*
 * Draws a small rig on the stage and compares the screen positions of its one sprite before and
 * after a turn. DrawnCorners collects the frame's vertices and finds two corners by their texture
 * coordinates.
 */
#include "engine/anim/skeleton_graphic.h"

#include <nlohmann/json.hpp>

#include "engine/render/texture.h"
#include "engine/ui/presenter.h"
#include "support/world_test.h"

namespace engine {
namespace {

constexpr const char* kFlag = R"({
  "size": [200, 100],
  "parts": [{"name": "flag", "pivot": [0, 0], "image": "flag", "corner": [10, 0]}],
  "animations": {"drop": {"duration": 9, "keys": {"flag": {"rotate": [[0, 0], [0.5, 90]]}}}}})";

/// Where the top left and the bottom right of the only sprite on the screen are drawn.
std::pair<Vec2, Vec2> DrawnCorners() {
  DrawList list;
  Presenter::Present(list);
  // Rounding to whole units lets the corners be compared exactly after a rotation in floats.
  const auto at = [&](Vec2 uv) {
    const auto found = std::ranges::find(list.Vertices(), uv, &Vertex::uv);
    if (found == list.Vertices().end()) throw std::runtime_error("nothing is drawn");
    return Vec2(std::round(found->position.x), std::round(found->position.y));
  };
  return {at({0, 0}), at({1, 1})};
}

using SkeletonGraphicTest = WorldTest;

TEST_F(SkeletonGraphicTest, ACloneDrawsTheRigUprightAndTurnsItClockwise) {
  const auto original = Object::Create("flag");
  const auto resolve = [](const std::string&) { return Sprite::Of(Texture::Blank(40, 20)); };
  original->Add<SkeletonGraphic>(Rig::Parse(nlohmann::json::parse(kFlag), resolve), "drop");
  Instantiate(original, stage);

  // The 200 by 100 rig is centred at (540, 960) with y up, so its top left is (440, 1010). A
  // clockwise quarter turn about that point takes the sprite's near corner from 10 right to 10
  // down, and its far corner from (50, -20) to (-20, -50).
  const Vec2 topLeft{540 - 100, 960 + 50};
  EXPECT_EQ(DrawnCorners(), std::pair(topLeft + Vec2(10, 0), topLeft + Vec2(50, -20)));
  Wait(1);
  EXPECT_EQ(DrawnCorners(), std::pair(topLeft + Vec2(0, -10), topLeft + Vec2(-20, -50)));
}

TEST(Rig, RefusesARigThatLacksASprite) {
  EXPECT_THROW(Rig::Parse(nlohmann::json::parse(kFlag), [](const std::string&) { return Sprite{}; }), RigError);
}

}  // namespace
}  // namespace engine
