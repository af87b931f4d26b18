#include "engine/render/damage.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

/// A square of plain colour, `side` wide, with its lower left corner at `at`.
struct Square {
  Vec2 at;
  std::uint8_t shade = 200;
  float side = 100;
};

DrawList ListOf(std::initializer_list<Square> squares) {
  DrawList list;
  constexpr std::uint16_t kQuad[] = {0, 1, 2, 0, 2, 3};
  for (const Square& square : squares) {
    const std::array color{square.shade, square.shade, square.shade, std::uint8_t{255}};
    const std::array<std::uint8_t, 4> plain{0, 0, 0, 255};
    const Vertex corners[] = {{square.at, {0, 0}, color, plain},
                              {square.at + Vec2(square.side, 0), {1, 0}, color, plain},
                              {square.at + Vec2(square.side), {1, 1}, color, plain},
                              {square.at + Vec2(0, square.side), {0, 1}, color, plain}};
    list.Add(corners, kQuad, nullptr, {{0, 0}, {1080, 1920}}, 0);
  }
  list.Finish();
  return list;
}

Rect Covering(const std::vector<Rect>& areas) {
  Rect all = areas.at(0);
  for (const Rect& area : areas) all = all.Union(area);
  return all;
}

TEST(ChangedAreas, CoverWhatMovesChangesOrSwapsPlaceAndNothingElse) {
  const Square still{{800, 1600}}, a{{100, 100}}, b{{150, 150}, 90};
  const DrawList before = ListOf({still, a, b});

  EXPECT_EQ(ChangedAreas(before, ListOf({still, a, b}), {}), std::vector<Rect>{});
  // Where it was and where it is.
  const Areas moved = ChangedAreas(before, ListOf({still, a, {{600, 100}, 90}}), {});
  ASSERT_TRUE(moved);
  EXPECT_EQ(Covering(*moved), Rect({150, 100}, {700, 250}));
  // Two that overlap and trade places in the order look different where they overlap, though neither moved.
  const Areas swapped = ChangedAreas(before, ListOf({still, b, a}), {});
  ASSERT_TRUE(swapped);
  EXPECT_FALSE(swapped->empty());
  EXPECT_TRUE(Covering(*swapped).Contains({160, 160}));
  EXPECT_FALSE(Covering(*swapped).Overlaps({{800, 1600}, {900, 1700}}));
}

TEST(ToPixels, ManyAreasBecomeTheBoundsOfEachClusterRatherThanOfAll) {
  // Rain over the top of the screen, and a small pulse at its foot.
  std::vector<Rect> areas;
  for (int row = 0; row < 8; ++row) {
    for (int column = 0; column < 8; ++column) {
      const Vec2 corner{column * 120.f, 1000 + row * 110.f};
      areas.push_back({corner, corner + Vec2(150)});
    }
  }
  const Rect pulse{{900, 60}, {980, 140}};
  areas.push_back(pulse);
  const Rect viewport{{0, 0}, {540, 960}};
  const Areas pixels = ToPixels(areas, viewport, {1080, 1920});
  ASSERT_TRUE(pixels) << "the two together cover less than most of the window";
  ASSERT_EQ(pixels->size(), 2u);
  const float covered =
      pixels->at(0).Size().x * pixels->at(0).Size().y + pixels->at(1).Size().x * pixels->at(1).Size().y;
  EXPECT_LT(covered, 0.5f * 540 * 960);
}

TEST(DamageHistory, ABufferIsBroughtUpToDateWithEveryFrameSinceItWasDrawn) {
  const Rect first{{0, 0}, {10, 10}}, second{{20, 0}, {30, 10}}, now{{40, 0}, {50, 10}};
  DamageHistory history;
  history.Push(std::vector{first});
  history.Push(std::vector{second});
  const Areas changed = std::vector{now};
  struct Case {
    int age;
    Areas expected;
  };
  for (const auto& [age, expected] :
       {Case{1, std::vector{now}}, Case{2, std::vector{now, second}}, Case{3, std::vector{now, second, first}},
        Case{0, std::nullopt}, Case{4, std::nullopt}}) {
    EXPECT_EQ(history.Since(age, changed), expected) << "a buffer " << age << " frames old";
  }
  // A frame that was drawn whole leaves nothing to go by for the buffers older than it.
  history.Push(std::nullopt);
  EXPECT_TRUE(history.Since(1, changed));
  EXPECT_FALSE(history.Since(2, changed));
  EXPECT_FALSE(history.Since(1, std::nullopt));
}

}  // namespace
}  // namespace engine
