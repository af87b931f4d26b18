#pragma once

#include <vector>

#include "content/raster.h"

namespace content {

constexpr int kMaxPageSide = 2048;

/// Many pictures packed onto a few pages, so that they are drawn from one texture.
struct Sheet {
  struct Place {
    int page = 0;
    Box box;
  };

  std::vector<Bitmap> pages;
  /// One for each picture, in the order given.
  std::vector<Place> places;
};

/// Shared pages are a power of two wide, which gives them mipmaps, and end soon after their last row. Each picture on
/// them starts on a multiple of 4 and has its edges repeated around it, so that filtering never reaches a neighbour. A
/// large picture gets a page of its own size.
Sheet PackSheet(const std::vector<Bitmap>& pictures);

}  // namespace content
