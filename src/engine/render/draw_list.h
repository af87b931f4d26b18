#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Texture;

/// What a material would do to a picture. It rides on the vertices, so it breaks no batch.
struct Effects {
  /// 0 keeps the colours, 1 is all grey.
  float grey = 0;
  /// How far the picture is washed toward warm white.
  float tint = 0;
  /// How much of the picture has appeared out of a glowing noise: 0 nothing, 1 all.
  float dissolve = 1;
};

struct Vertex {
  Vec2 position;
  Vec2 uv;
  /// Premultiplied.
  std::array<std::uint8_t, 4> color;
  /// Grey, tint, the share still dissolved, and 255 for plain colour that ignores the texture.
  std::array<std::uint8_t, 4> effects;

  static constexpr std::array<std::uint8_t, 4> kOpaqueWhite{255, 255, 255, 255}, kNoEffect{0, 0, 0, 0};
  /// White and with no effect, so that it shows its texture as it is.
  bool IsPlain() const { return color == kOpaqueWhite && effects == kNoEffect; }
};

/// One frame's triangles, sorted and merged into as few draw calls as their order allows.
class DrawList {
 public:
  struct Batch {
    /// Null while the batch holds only plain colour.
    std::shared_ptr<Texture> texture;
    Rect clip;
    Rect bounds;
    bool hasEffects = false;
    /// Every vertex white and with no effect, so that the texture is drawn as it is.
    bool isPlain = true;
    std::vector<std::uint32_t> indices;

    bool operator==(const Batch&) const = default;
  };

  /// One mesh as it lands on the screen: enough to tell whether it looks the same in another frame.
  struct Item {
    /// Its bounds within its clip, in world space.
    Rect shown;
    /// Everything that decides its pixels, its texture's content aside, in one number.
    std::uint64_t look;
    const Texture* texture;
    /// Its batch, and where its indices begin there. A batch holds its meshes' indices in the order they are drawn.
    std::uint32_t batch = 0, firstIndex = 0;
    /// The order it was added with: higher is drawn later.
    int order = 0;
  };

  void Clear();
  /// Higher orders are drawn later; within one, meshes are drawn as they were added.
  void Add(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
           const std::shared_ptr<Texture>& texture, const Rect& clip, int order);
  /// Adds the meshes of `other`, which is finished, from its item `first` to before `end`, in its order, moved by
  /// `offset` and held within `clip`, all at `order`.
  void AddFrom(const DrawList& other, size_t first, size_t end, Vec2 offset, const Rect& clip, int order);
  /// Makes the batches; call it once all is added.
  void Finish();

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<Batch>& Batches() const { return batches_; }
  /// Every mesh in the order it is drawn.
  const std::vector<Item>& Items() const { return items_; }
  bool DrawsTheSameAs(const DrawList& other) const;
  /// How many meshes are drawn before those of `order` and later ones.
  size_t ItemsBefore(int order) const;

 private:
  struct Mesh {
    std::shared_ptr<Texture> texture;
    Rect clip, bounds;
    int order;
    bool hasEffects, isPlain;
    size_t firstIndex, indexCount;
    std::uint64_t look;
    size_t firstVertex, vertexCount;
  };

  Batch& BatchFor(const Mesh& mesh);

  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<Mesh> meshes_;
  std::vector<Batch> batches_;
  /// The memory of the last frame's batches' indices, for this frame's.
  std::vector<std::vector<std::uint32_t>> spareIndices_;
  std::vector<Item> items_;
};

}  // namespace engine
