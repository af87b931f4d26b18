/*
 * Packs pictures onto pages in rows. Large pictures first get pages of their own; the rest, sorted
 * from the tallest down, go onto shared pages until none wait. For each shared page,
 * `AddSharedPage` tries growing sizes with `FillRows`, then copies the pictures with `Paste` and
 * records their places by their index in the input.
 */
#include "content/sheet.h"

#include <cstring>

namespace content {
namespace {

constexpr int kMargin = 4;
constexpr int kSmallestPageSide = 64;
// With its margins such a picture takes at most 1024 pixels each way. It therefore fits on an
// empty page of the largest size, so each round in `PackSheet` places at least one and the loop
// ends.
constexpr int kLargestSharedSide = 1024 - 2 * kMargin;

// Rounds up to a multiple of 4 and adds both margins: 10 becomes 12 + 8 = 20. Sums of such lengths
// keep the pictures on multiples of 4.
int WithMargins(int length) { return (length + kMargin - 1) / kMargin * kMargin + 2 * kMargin; }

/// Fills a page with rows, each as high as its first picture. Gives the places, and leaves in `waiting`, which is
/// sorted from the tallest down, those that found none.
std::vector<std::pair<int, Box>> FillRows(const std::vector<Bitmap>& pictures, std::vector<int>& waiting, int width,
                                          int height) {
  std::vector<std::pair<int, Box>> placed;
  std::vector<int> left;
  std::vector<Box> rows;
  for (const int index : waiting) {
    const Bitmap& picture = pictures[index];
    const int across = WithMargins(picture.width), down = WithMargins(picture.height);
    // Takes the first row with room. The picture cannot be too high for it, because the row was
    // opened by one at least as tall.
    auto row = std::ranges::find_if(rows, [&](const Box& used) { return used.width + across <= width; });
    if (row == rows.end()) {
      const int top = rows.empty() ? 0 : rows.back().y + rows.back().height;
      if (across > width || top + down > height) {
        left.push_back(index);
        continue;
      }
      // A row's `width` is the part in use, so it starts at 0 and grows with each picture.
      row = rows.insert(row, {0, top, 0, down});
    }
    placed.push_back({index, {row->width + kMargin, row->y + kMargin, picture.width, picture.height}});
    row->width += across;
  }
  waiting = left;
  return placed;
}

void Paste(Bitmap& page, const Bitmap& picture, Box box) {
  for (int y = -kMargin; y < box.height + kMargin; ++y) {
    // Runs past the picture by the margin on each side; clamping the source position repeats the
    // nearest edge pixel there.
    for (int x = -kMargin; x < box.width + kMargin; ++x) {
      std::memcpy(page.At(box.x + x, box.y + y),
                  picture.At(std::clamp(x, 0, box.width - 1), std::clamp(y, 0, box.height - 1)), Bitmap::kChannels);
    }
  }
}

/// Adds the smallest page that holds all that wait, or else a full one.
void AddSharedPage(Sheet& sheet, const std::vector<Bitmap>& pictures, std::vector<int>& waiting) {
  // Doubles the width and the height in turn: 64 by 64, 128 by 64, 128 by 128 and so on up to 2048
  // by 2048. Each try works on a copy of `waiting`, so one that fails changes nothing.
  for (int width = kSmallestPageSide, height = width;; (width == height ? width : height) *= 2) {
    std::vector<int> left = waiting;
    const auto placed = FillRows(pictures, left, width, height);
    if (!left.empty() && height < kMaxPageSide) continue;
    int used = 0;
    for (const auto& [index, box] : placed) used = std::max(used, box.y + box.height + kMargin);
    // Cuts the unused rows off the page, in steps of 64: with 130 in use it becomes 192 high.
    Bitmap page = Bitmap::Blank(width, (used + kSmallestPageSide - 1) / kSmallestPageSide * kSmallestPageSide);
    for (const auto& [index, box] : placed) {
      Paste(page, pictures[index], box);
      // The page is added only after this loop, so the count of pages is still its index.
      sheet.places[index] = {static_cast<int>(sheet.pages.size()), box};
    }
    sheet.pages.push_back(std::move(page));
    waiting = left;
    return;
  }
}

}  // namespace

Sheet PackSheet(const std::vector<Bitmap>& pictures) {
  Sheet sheet;
  sheet.places.resize(pictures.size());
  std::vector<int> waiting;
  for (int i = 0; i < std::ssize(pictures); ++i) {
    const Bitmap& picture = pictures[i];
    if (std::max(picture.width, picture.height) <= kLargestSharedSide) {
      waiting.push_back(i);
    } else {
      sheet.places[i] = {static_cast<int>(sheet.pages.size()), {0, 0, picture.width, picture.height}};
      sheet.pages.push_back(picture);
    }
  }
  // Stable, so pictures of equal height keep the order given.
  std::ranges::stable_sort(waiting, std::greater(), [&](int index) { return pictures[index].height; });
  while (!waiting.empty()) AddSharedPage(sheet, pictures, waiting);
  return sheet;
}

}  // namespace content
