// The story's rain, as the first chapter and the intro draw it, measured from what lands on the screen: the packaged
// sprites' own pixels, where the rig places them.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_graphic.h"
#include "engine/io/bitmap.h"
#include "engine/io/files.h"
#include "engine/render/draw_list.h"
#include "engine/ui/presenter.h"
#include "support/world_test.h"

namespace engine {
namespace {

/// One of a shower's nine streaks: where its line begins, from the shower's pivot, how long it runs down, and how
/// opaque it is. Each is 3 px wide with round ends and slants 7 px to the left over its length. Above it, on the same
/// line, it trails a tail 1.4 times as long as itself, which fades from its opacity to nothing: more than it falls in
/// the 8 frames between two steps of wide motion, so that drawn 7.5 times a second it covers the way from its last
/// place.
struct Streak {
  Vec2 top;
  float length, opacity;
};
constexpr Streak kStreaks[] = {
    {{-96, 90}, 42, 0.63f},   {{-72, 87}, 34, 0.44f}, {{-48, -116}, 39, 0.44f},
    {{-24, -107}, 39, 0.44f}, {{0, -109}, 36, 0.63f}, {{24, -38}, 42, 0.63f},
    {{48, 83}, 38, 0.63f},    {{72, -87}, 38, 0.63f}, {{96, 58}, 44, 0.44f},
};
constexpr float kWidth = 3, kSlant = -7, kTail = 1.4f;
/// The showers' pivots in the rig, in four rows of four, from the top left.
constexpr float kColumns[] = {146, 382, 618, 854}, kRows[] = {132, 368, 604, 840};
/// How far a shower falls, fading in over the first third of the way and out over the last.
constexpr Vec2 kFall{-34, 180};
/// Where the stage's centre, and so the rig's, lands on the screen.
constexpr Vec2 kCentre{540, 960};

constexpr float kPi = std::numbers::pi_v<float>;
/// The streak's line and its round ends; its tail, at half its strength on average, per length of the streak; less the
/// upper half of the top end, which lies on the tail's start.
constexpr float kLineInk = kWidth * kWidth * kPi / 4, kTailInk = kWidth / 2 * kTail,
                kTopEnd = kWidth * kWidth * kPi / 8;

/// A streak's ink: the sum of its opacity over its pixels, at full strength.
float Ink(const Streak& streak) {
  return streak.opacity * (kWidth * streak.length + kLineInk + kTailInk * streak.length - kTopEnd);
}

/// The middle of a streak's ink, from where its line begins: the line's middle, drawn up toward the tail's, which is a
/// third of the way along the tail.
Vec2 MiddleOfInk(const Streak& streak) {
  const Vec2 line(kSlant, streak.length);
  const float lineInk = kWidth * streak.length + kLineInk, tailInk = kTailInk * streak.length;
  return (line / 2.f * lineInk - line * kTail / 3.f * tailInk) / (lineInk + tailInk - kTopEnd);
}

/// What one drawn sprite paints, in the rig's pixels (y down).
struct Painted {
  float ink = 0;
  Vec2 middle{0, 0};
  /// From the top to the bottom of where it is at least half as opaque as at its most.
  float height = 0;
  /// Across per down, as a line through its ink leans.
  float slant = 0;
};

/// The packaged atlas of the rain's sprites: each page's pixels, and each sprite's texels on its page.
struct Atlas {
  std::vector<Bitmap> pages;
  std::vector<std::pair<int, Rect>> sprites;

  explicit Atlas(const std::filesystem::path& folder) {
    const auto index = nlohmann::json::parse(ReadFile(folder / "atlas.json"));
    for (const auto& page : index["pages"]) pages.push_back(DecodeBitmap(ReadFile(folder / page["file"])));
    for (const auto& [name, sprite] : index["sprites"].items()) {
      const std::vector<float> rect = sprite["rect"];
      sprites.push_back({sprite["page"], {{rect[0], rect[1]}, {rect[0] + rect[2], rect[1] + rect[3]}}});
    }
  }

  /// The sprite that a quad's texture coordinates, from `low` to `high`, pick out.
  std::pair<const Bitmap*, Rect> Find(Vec2 low, Vec2 high) const {
    for (const auto& [page, texels] : sprites) {
      const Vec2 size(static_cast<float>(pages[page].width), static_cast<float>(pages[page].height));
      if (Distance(texels.min / size, low) < 1e-5f && Distance(texels.max / size, high) < 1e-5f) {
        return {&pages[page], texels};
      }
    }
    throw std::runtime_error("a quad shows no sprite of the atlas");
  }
};

/// Every sprite of the frame, in the order it is drawn.
std::vector<Painted> PaintedNow(const Atlas& atlas, Vec2 rigSize) {
  DrawList list;
  Presenter::Present(list);
  std::vector<Painted> painted;
  for (const DrawList::Item& item : list.Items()) {
    const auto& indices = list.Batches()[item.batch].indices;
    const auto corner = [&](int i) { return list.Vertices()[indices[item.firstIndex + i]]; };
    // A quad's corners, as DrawSprite lays them: bottom left, bottom right, top right, then top left.
    const Vertex bottomLeft = corner(0), bottomRight = corner(1), topRight = corner(2), topLeft = corner(5);
    const auto [page, texels] = atlas.Find(topLeft.uv, bottomRight.uv);
    const Vec2 across = (topRight.position - topLeft.position) / texels.Size().x;
    const Vec2 down = (bottomLeft.position - topLeft.position) / texels.Size().y;
    const float texelArea = std::abs(across.x * down.y - across.y * down.x), strength = topLeft.color[3] / 255.f;
    const auto rigPoint = [&](float x, float y) {
      const Vec2 onScreen = topLeft.position + across * (x + 0.5f) + down * (y + 0.5f);
      return Vec2(onScreen.x - kCentre.x + rigSize.x / 2, kCentre.y + rigSize.y / 2 - onScreen.y);
    };

    struct Texel {
      Vec2 at;
      float opacity;
    };
    std::vector<Texel> texelsPainted;
    float most = 0;
    for (int y = 0; y < texels.Size().y; ++y) {
      for (int x = 0; x < texels.Size().x; ++x) {
        const float alpha = page->At(static_cast<int>(texels.min.x) + x, static_cast<int>(texels.min.y) + y)[3] / 255.f;
        if (alpha > 0) texelsPainted.push_back({rigPoint(static_cast<float>(x), static_cast<float>(y)), alpha});
        most = std::max(most, alpha);
      }
    }
    Painted one;
    float top = INFINITY, bottom = -INFINITY;
    for (const Texel& texel : texelsPainted) {
      one.ink += texel.opacity;
      one.middle = one.middle + texel.at * texel.opacity;
      if (texel.opacity >= most / 2) top = std::min(top, texel.at.y), bottom = std::max(bottom, texel.at.y);
    }
    one.middle = one.middle / one.ink;
    float alongDown = 0, acrossAndDown = 0;
    for (const Texel& texel : texelsPainted) {
      const Vec2 off = texel.at - one.middle;
      alongDown += texel.opacity * off.y * off.y;
      acrossAndDown += texel.opacity * off.x * off.y;
    }
    one.slant = acrossAndDown / alongDown;
    one.height = bottom - top;
    one.ink *= texelArea * strength;
    painted.push_back(one);
  }
  return painted;
}

using Rain = WorldTest;

TEST_F(Rain, EachShowerIsNineStreaksThatFallAndFadeAsOne) {
  const Rig rig = Rig::Load("story/rain");
  stage->AddChild("rain")->Add<SkeletonGraphic>(rig, "fall");
  const Atlas atlas(Paths::Packaged() / "art/story/common");

  // Two moments at which no shower is quite faded out, so that each draws all of its streaks.
  std::vector<std::vector<Vec2>> fallen;
  for (int ran = 0; const int frame : {17, 25}) {
    Frames(frame - ran);
    ran = frame;
    std::vector<Vec2>& offsets = fallen.emplace_back();
    const std::vector<Painted> painted = PaintedNow(atlas, rig.data->size);
    ASSERT_EQ(painted.size(), 16 * std::size(kStreaks));
    for (int shower = 0; shower < 16; ++shower) {
      SCOPED_TRACE("shower " + std::to_string(shower + 1));
      const Vec2 pivot(kColumns[shower % 4], kRows[shower / 4]);
      const auto middleOf = [&](const Streak& streak) { return pivot + streak.top + MiddleOfInk(streak); };
      const Painted* streaks = &painted[shower * std::size(kStreaks)];
      // How far along its fall the shower is, by its first streak, and so how faded it must be.
      const Vec2 offset = streaks[0].middle - middleOf(kStreaks[0]);
      const float along = offset.y / kFall.y;
      EXPECT_NEAR(offset.x, along * kFall.x, 0.3f);
      EXPECT_TRUE(along >= 0 && along <= 1) << along;
      const float fade = std::clamp(3 * std::min(along, 1 - along), 0.f, 1.f);
      offsets.push_back(offset);

      for (size_t i = 0; i < std::size(kStreaks); ++i) {
        SCOPED_TRACE("streak " + std::to_string(i + 1));
        const Streak& streak = kStreaks[i];
        EXPECT_LT(Distance(streaks[i].middle, middleOf(streak) + offset), 0.3f);
        // Half opacity lies about a pixel inside the lower round end, and halfway along the tail.
        EXPECT_NEAR(streaks[i].height, streak.length * (1 + kTail / 2) + kWidth / 2 - 1, 1);
        EXPECT_NEAR(streaks[i].slant, kSlant / streak.length, 0.03f);
        EXPECT_NEAR(streaks[i].ink / Ink(streak), fade, 0.04f);
      }
    }
  }
  // Each tail covers the way that its streak falls between two frames of rain, which are 8 frames apart, as the two
  // moments are.
  const float shortestTail = std::ranges::min(kStreaks, {}, &Streak::length).length * kTail;
  for (int shower = 0; shower < 16; ++shower) {
    EXPECT_GT(Distance(fallen[0][shower], fallen[1][shower]), 20) << "shower " << shower + 1 << " has not moved";
    // Of one that began its fall again between the two, the way is not the distance between them.
    const Vec2 inAStep = fallen[1][shower] - fallen[0][shower];
    if (inAStep.y > 0) {
      EXPECT_LT(Distance(inAStep, Vec2(0)), shortestTail) << "shower " << shower + 1;
    }
  }
}

}  // namespace
}  // namespace engine
