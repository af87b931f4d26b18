#include "engine/render/damage.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Beyond this many meshes that come or go, comparing costs more than it spares.
constexpr int kMostEdits = 400;
/// Each rectangle costs a pass over the draw list, so close ones are merged.
constexpr size_t kMostAreas = 6;
/// A share of the window beyond which a full redraw is as cheap as the parts.
constexpr float kMostCovered = 0.7f;

/// The meshes of one frame, and the textures repainted since the other, which are seldom any.
struct Side {
  std::span<const DrawList::Item> items;
  std::span<const Texture* const> repainted;

  bool IsRepainted(size_t i) const {
    return !repainted.empty() && items[i].texture && std::ranges::find(repainted, items[i].texture) != repainted.end();
  }
};

bool Alike(const Side& a, size_t i, const Side& b, size_t j) {
  return a.items[i].look == b.items[j].look && a.items[i].texture == b.items[j].texture && !a.IsRepainted(i) &&
         !b.IsRepainted(j);
}

}  // namespace

// The meshes kept are a longest common subsequence of the two frames, found with the greedy diagonal search. They are
// in the same order in both frames, so a pixel that only kept meshes cover is drawn from the same meshes in the same
// order, and comes out the same: only the bounds of the meshes that come or go need redrawing.
Areas ChangedAreas(const DrawList& before, const DrawList& after, std::span<const Texture* const> repainted) {
  return ChangedAreas(before, before.Items().size(), after, after.Items().size(), repainted);
}

Areas ChangedAreas(const DrawList& before, size_t beforeItems, const DrawList& after, size_t afterItems,
                   std::span<const Texture* const> repainted) {
  const Side a{std::span(before.Items()).first(beforeItems), repainted},
      b{std::span(after.Items()).first(afterItems), repainted};
  size_t start = 0, endA = a.items.size(), endB = b.items.size();
  while (start < endA && start < endB && Alike(a, start, b, start)) ++start;
  while (endA > start && endB > start && Alike(a, endA - 1, b, endB - 1)) --endA, --endB;
  const int n = static_cast<int>(endA - start), m = static_cast<int>(endB - start);
  std::vector<Rect> areas;
  const auto gone = [&](int x) { areas.push_back(a.items[start + x].shown); };
  const auto come = [&](int y) { areas.push_back(b.items[start + y].shown); };
  if (n == 0 || m == 0) {
    for (int x = 0; x < n; ++x) gone(x);
    for (int y = 0; y < m; ++y) come(y);
    return areas;
  }

  // furthest[k] is how far along `before` the best path on diagonal k (x - y) has reached.
  const int most = std::min(kMostEdits, n + m), offset = most + 1;
  std::vector<int> furthest(2 * most + 3, 0);
  std::vector<std::vector<int>> trace;
  const auto step = [&](const std::vector<int>& v, int d, int k) {
    return k == -d || (k != d && v[k - 1 + offset] < v[k + 1 + offset]) ? k + 1 : k - 1;
  };
  int edits = -1;
  for (int d = 0; d <= most && edits < 0; ++d) {
    trace.push_back(furthest);
    for (int k = -d; k <= d; k += 2) {
      const int from = step(furthest, d, k);
      int x = from == k + 1 ? furthest[from + offset] : furthest[from + offset] + 1;
      int y = x - k;
      while (x < n && y < m && Alike(a, start + x, b, start + y)) ++x, ++y;
      furthest[k + offset] = x;
      if (x >= n && y >= m) {
        edits = d;
        break;
      }
    }
  }
  if (edits < 0) return std::nullopt;

  int x = n, y = m;
  for (int d = edits; d > 0; --d) {
    const std::vector<int>& v = trace[d];
    const int k = x - y, from = step(v, d, k);
    const int fromX = v[from + offset], fromY = fromX - from;
    if (from == k + 1) {
      come(fromY);
    } else {
      gone(fromX);
    }
    x = fromX, y = fromY;
  }
  return areas;
}

size_t AlikeLeading(const DrawList& before, const DrawList& after, std::span<const Texture* const> repainted) {
  return AlikeLeading(before, 0, after, 0, repainted);
}

size_t AlikeLeading(const DrawList& before, size_t beforeFrom, const DrawList& after, size_t afterFrom,
                    std::span<const Texture* const> repainted) {
  const Side a{std::span(before.Items()).subspan(beforeFrom), repainted},
      b{std::span(after.Items()).subspan(afterFrom), repainted};
  size_t start = 0;
  while (start < a.items.size() && start < b.items.size() && Alike(a, start, b, start)) ++start;
  return start;
}

Areas ToPixels(const std::vector<Rect>& areas, const Rect& viewport, Vec2 screenSize) {
  const Vec2 scale = viewport.Size() / screenSize;
  std::vector<Rect> pixels;
  for (const Rect& area : areas) {
    const Vec2 low = viewport.min + area.min * scale, high = viewport.min + area.max * scale;
    const Rect pixel =
        Rect{{std::floor(low.x), std::floor(low.y)}, {std::ceil(high.x), std::ceil(high.y)}}.Grown(1).Intersection(
            viewport);
    if (!pixel.IsEmpty()) pixels.push_back(pixel);
  }
  // Many, as from rain over a whole scene, first become the bounds of each cluster of overlapping ones, so that a
  // small change far from them, such as a button's pulse, does not make the whole window a single area.
  for (bool hasMerged = pixels.size() > 8 * kMostAreas; hasMerged;) {
    hasMerged = false;
    for (size_t i = 0; i < pixels.size(); ++i) {
      for (size_t j = i + 1; j < pixels.size();) {
        if (!pixels[i].Overlaps(pixels[j])) {
          ++j;
          continue;
        }
        pixels[i] = pixels[i].Union(pixels[j]);
        pixels[j] = pixels.back();
        pixels.pop_back();
        hasMerged = true;
      }
    }
  }
  // Merging the pair that wastes least, until few are left and none overlap.
  while (pixels.size() > 1) {
    float leastWaste = INFINITY;
    size_t first = 0, second = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      for (size_t j = i + 1; j < pixels.size(); ++j) {
        const float waste = pixels[i].Union(pixels[j]).Area() - pixels[i].Area() - pixels[j].Area() +
                            pixels[i].Intersection(pixels[j]).Area();
        if (waste < leastWaste) leastWaste = waste, first = i, second = j;
      }
    }
    if (pixels.size() <= kMostAreas && leastWaste > 0 && !pixels[first].Overlaps(pixels[second])) break;
    pixels[first] = pixels[first].Union(pixels[second]);
    pixels.erase(pixels.begin() + static_cast<std::ptrdiff_t>(second));
  }
  if (AreaOf(pixels) > kMostCovered * viewport.Area()) return std::nullopt;
  return pixels;
}

float AreaOf(std::span<const Rect> rects) {
  float area = 0;
  for (const Rect& rect : rects) area += rect.Area();
  return area;
}

Areas DamageHistory::Since(int age, const Areas& areas) const {
  if (age <= 0 || age - 1 > static_cast<int>(frames_.size()) || !areas) return std::nullopt;
  std::vector<Rect> all = *areas;
  for (int back = 0; back < age - 1; ++back) {
    const Areas& then = frames_[back];
    if (!then) return std::nullopt;
    all.insert(all.end(), then->begin(), then->end());
  }
  return all;
}

void DamageHistory::Push(Areas areas) {
  frames_.push_front(std::move(areas));
  if (frames_.size() > kFrames) frames_.pop_back();
}

}  // namespace engine
