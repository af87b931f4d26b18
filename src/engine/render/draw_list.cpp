#include "engine/render/draw_list.h"

#include <cstring>

namespace engine {
namespace {

/// How many batches back a mesh looks for one to join.
constexpr size_t kLookBack = 8;

bool Holds(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  meshes_.clear();
  batches_.clear();
}

void DrawList::Add(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                   const std::shared_ptr<Texture>& texture, const Rect& clip, int order) {
  if (indices.empty()) return;
  Rect bounds{vertices[0].position, vertices[0].position};
  for (const Vertex& vertex : vertices) bounds = bounds.Union({vertex.position, vertex.position});
  if (!bounds.Overlaps(clip)) return;

  const auto& effects = vertices[0].effects;
  meshes_.push_back(
      {texture, clip, bounds, order, (effects[0] | effects[1] | effects[2]) != 0, indices_.size(), indices.size()});
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (const std::uint16_t index : indices) indices_.push_back(base + index);
}

void DrawList::Finish() {
  std::ranges::stable_sort(meshes_, {}, &Mesh::order);
  for (const Mesh& mesh : meshes_) {
    Batch& batch = BatchFor(mesh);
    if (mesh.texture) batch.texture = mesh.texture;
    batch.bounds = batch.bounds.Union(mesh.bounds.Intersection(mesh.clip));
    batch.hasEffects |= mesh.hasEffects;
    const auto first = indices_.begin() + static_cast<std::ptrdiff_t>(mesh.firstIndex);
    batch.indices.insert(batch.indices.end(), first, first + static_cast<std::ptrdiff_t>(mesh.indexCount));
  }
  meshes_.clear();
}

DrawList::Batch& DrawList::BatchFor(const Mesh& mesh) {
  const Rect shown = mesh.bounds.Intersection(mesh.clip);
  // A mesh may move back to an earlier batch as long as it passes nothing that it overlaps.
  for (size_t back = 1; back <= std::min(kLookBack, batches_.size()); ++back) {
    Batch& batch = batches_[batches_.size() - back];
    const bool textureFits = !mesh.texture || !batch.texture || mesh.texture == batch.texture;
    const bool clipFits = mesh.clip == batch.clip || Holds(mesh.clip.Intersection(batch.clip), mesh.bounds);
    if (textureFits && clipFits) return batch;
    if (batch.bounds.Overlaps(shown)) break;
  }
  return batches_.emplace_back(Batch{.clip = mesh.clip, .bounds = shown});
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
  return batches_ == other.batches_ && vertices_.size() == other.vertices_.size() &&
         (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
}

}  // namespace engine
