#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/io/bitmap.h"
#include "engine/render/draw_list.h"

namespace engine {

/// Draws a `DrawList` with OpenGL ES 2. It needs a current context for as long as it lives.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Sends the GPU what it lacks of the list's textures. True when that changes how the list looks.
  bool Upload(const DrawList& list);
  void FreeReleasedTextures();
  /// False while a texture of the list is still being decoded.
  bool HasAllOf(const DrawList& list) const;
  /// A batch whose texture is still being decoded shows only its plain colours.
  void Draw(const DrawList& list);
  Bitmap ReadPixels(int width, int height) const;

 private:
  struct GpuTexture {
    unsigned name;
    std::weak_ptr<unsigned> isWanted;
  };

  bool Upload(Texture& texture);
  unsigned Program(bool withTexture, bool withEffects);

  std::array<unsigned, 4> programs_{};
  std::vector<GpuTexture> textures_;
  unsigned transparent_ = 0;
  bool mipmapsAnySize_ = false;
};

}  // namespace engine
