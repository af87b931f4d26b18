#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/bytes.h"
#include "engine/core/math.h"
#include "engine/io/bitmap.h"
#include "engine/render/draw_list.h"

namespace engine {

/// A picture that can be drawn. It may be made on any thread. It keeps only the means to decode itself: the
/// pixels go to the GPU when it is first drawn, leave when no scene shows it, and are decoded again, off the main
/// thread, when one does.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  using Decoder = std::function<Bitmap()>;

  /// Decodes a PNG or JPEG on the calling thread, so call it from a job. Throws when it is no picture.
  static std::shared_ptr<Texture> FromEncoded(Bytes encoded);
  /// Decodes once on the calling thread, only to check the picture and learn its size.
  static std::shared_ptr<Texture> FromDecoder(Decoder decode);
  /// Decodes nothing until it is first drawn. `decode` runs on the job pool.
  static std::shared_ptr<Texture> Lazy(Vec2 size, Decoder decode);
  /// Keeps its pixels for good: for small pictures made in code.
  static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap);
  /// A transparent one, to be filled by `Paint`.
  static std::shared_ptr<Texture> Blank(int width, int height);

  /// One that the renderer draws from meshes, as the window would show them, rather than decodes: a picture of a part
  /// of the screen. Main thread only.
  static std::shared_ptr<Texture> Drawn();

  /// Frees the pixels of every other texture that can decode itself again, and starts decoding these.
  static void KeepOnly(const std::vector<Texture*>& kept);

  Vec2 Size() const { return size_; }
  /// Starts decoding ahead of the first draw.
  void Prefetch();
  /// Copies `patch` into a blank texture. Main thread only.
  void Paint(int x, int y, Bitmap patch);
  /// Has the renderer draw `list` into a drawn texture anew, `pixels` large, over which it spans `span` of the world
  /// from the origin.
  void Redraw(DrawList list, Vec2 pixels, Vec2 span);

 private:
  friend class Renderer;

  /// Premultiplied pixels on their way to the GPU.
  struct Patch {
    int x = 0, y = 0;
    Bitmap pixels;
  };

  /// What a drawn texture shows.
  struct Drawing {
    DrawList list;
    Vec2 span{1, 1};
    bool isDue = false;
    /// Of the GPU's copy.
    Vec2 madeSize{0, 0};
  };

  static std::shared_ptr<Texture> Make(Vec2 size, Decoder decode);
  void Deliver(Bitmap bitmap);
  /// What the GPU still lacks. Asks for the pixels when there are none.
  std::vector<Patch> TakePatches();

  enum class Stage { Absent, Decoding, Delivered };

  Vec2 size_{0, 0};
  Decoder decode_;
  bool isBlank_ = false;
  std::mutex mutex_;
  Stage stage_ = Stage::Absent;
  std::vector<Patch> patches_;
  /// Lives while the GPU's copy is wanted; the renderer watches it.
  std::shared_ptr<unsigned> gpuName_;
  std::unique_ptr<Drawing> drawing_;
  /// Of a drawn texture, rectangles of its pixels, from its first row, each of which the last drawing left opaque:
  /// a band across its middle and one down it. Empty where none is known.
  std::array<Rect, 2> opaque_;
};

}  // namespace engine
