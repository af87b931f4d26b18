#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

/// How many batches back a mesh looks for one to join.
constexpr size_t kLookBack = 8;

bool Holds(const Rect& outer, const Rect& inner) { return outer.Contains(inner.min) && outer.Contains(inner.max); }

/// A quick mix of bytes into 64 bits, for telling meshes apart from one frame to the next.
class Mixer {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t i = 0;
    // A mesh's vertices, four words at a time into lanes of their own, which the processor mixes side by side
    // rather than each after the last. The lanes start apart, so that words trading lanes tell.
    constexpr size_t kLanes = 4, kStride = kLanes * sizeof(std::uint64_t);
    if (size >= kStride) {
      std::array<std::uint64_t, kLanes> lanes{};
      for (size_t lane = 0; lane < kLanes; ++lane) lanes[lane] = state_ + lane * 0xD6E8FEB86659FD93ULL;
      for (; i + kStride <= size; i += kStride) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
          std::uint64_t word = 0;
          std::memcpy(&word, bytes + i + lane * sizeof word, sizeof word);
          lanes[lane] = Mixed(lanes[lane], word);
        }
      }
      for (const std::uint64_t lane : lanes) Mix(lane);
    }
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof word);
      Mix(word);
    }
    std::uint64_t rest = 0;
    std::memcpy(&rest, bytes + i, size - i);
    Mix(rest ^ size);
  }
  template <class T>
  void Add(const T& value) {
    Add(&value, sizeof value);
  }
  std::uint64_t Value() const { return state_ ^ (state_ >> 29); }

 private:
  static std::uint64_t Mixed(std::uint64_t state, std::uint64_t word) {
    state = (state ^ word) * 0x9E3779B97F4A7C15ULL;
    return state ^ (state >> 32);
  }
  void Mix(std::uint64_t word) { state_ = Mixed(state_, word); }

  std::uint64_t state_ = 0x2545F4914F6CDD1DULL;
};

}  // namespace

void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  meshes_.clear();
  // The next frame's batches are much the same, so their indices keep the memory that these had.
  for (Batch& batch : batches_) {
    batch.indices.clear();
    spareIndices_.push_back(std::move(batch.indices));
  }
  batches_.clear();
  items_.clear();
}

void DrawList::Add(std::span<const Vertex> vertices, std::span<const std::uint16_t> indices,
                   const std::shared_ptr<Texture>& texture, const Rect& clip, int order) {
  if (indices.empty()) return;
  Rect bounds{vertices[0].position, vertices[0].position};
  for (const Vertex& vertex : vertices) bounds = bounds.Union({vertex.position, vertex.position});
  if (!bounds.Overlaps(clip)) return;

  Mixer look;
  look.Add(vertices.data(), vertices.size_bytes());
  look.Add(indices.data(), indices.size_bytes());
  look.Add(clip);
  // Which texture, not what it holds.
  look.Add(reinterpret_cast<std::uintptr_t>(texture.get()));
  const auto& effects = vertices[0].effects;
  const bool isPlain = std::ranges::all_of(vertices, &Vertex::IsPlain);
  meshes_.push_back({texture, clip, bounds, order, (effects[0] | effects[1] | effects[2]) != 0, isPlain,
                     indices_.size(), indices.size(), look.Value(), vertices_.size(), vertices.size()});
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  const size_t firstIndex = indices_.size();
  indices_.resize(firstIndex + indices.size());
  std::ranges::transform(indices, indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                         [base](std::uint16_t index) { return base + index; });
}

void DrawList::AddFrom(const DrawList& other, size_t first, size_t end, Vec2 offset, const Rect& clip, int order) {
  std::vector<Vertex> moved;
  std::vector<std::uint16_t> corners;
  for (size_t i = first; i < std::min(end, other.meshes_.size()); ++i) {
    const Mesh& mesh = other.meshes_[i];
    const auto from = other.vertices_.begin() + static_cast<std::ptrdiff_t>(mesh.firstVertex);
    moved.assign(from, from + static_cast<std::ptrdiff_t>(mesh.vertexCount));
    for (Vertex& vertex : moved) vertex.position += offset;
    corners.clear();
    for (size_t j = mesh.firstIndex; j < mesh.firstIndex + mesh.indexCount; ++j) {
      corners.push_back(static_cast<std::uint16_t>(other.indices_[j] - mesh.firstVertex));
    }
    Add(moved, corners, mesh.texture, Rect{mesh.clip.min + offset, mesh.clip.max + offset}.Intersection(clip), order);
  }
}

void DrawList::Finish() {
  // Meshes come mostly in order already, as a walk of the objects gives them, and a stable sort takes memory for a
  // copy of them all whether they need it or not.
  if (!std::ranges::is_sorted(meshes_, {}, &Mesh::order)) std::ranges::stable_sort(meshes_, {}, &Mesh::order);
  items_.reserve(meshes_.size());
  for (const Mesh& mesh : meshes_) {
    Batch& batch = BatchFor(mesh);
    items_.push_back({mesh.bounds.Intersection(mesh.clip), mesh.look, mesh.texture.get(),
                      static_cast<std::uint32_t>(&batch - batches_.data()),
                      static_cast<std::uint32_t>(batch.indices.size()), mesh.order});
    if (mesh.texture) batch.texture = mesh.texture;
    batch.bounds = batch.bounds.Union(mesh.bounds.Intersection(mesh.clip));
    batch.hasEffects |= mesh.hasEffects;
    batch.isPlain &= mesh.isPlain;
    const auto first = indices_.begin() + static_cast<std::ptrdiff_t>(mesh.firstIndex);
    batch.indices.insert(batch.indices.end(), first, first + static_cast<std::ptrdiff_t>(mesh.indexCount));
  }
  // The shader that a mesh is drawn with is its batch's, which may round its colours differently.
  constexpr std::uint64_t kWithEffects = ~std::uint64_t{0}, kPlain = 0x9E3779B97F4A7C15ULL;
  for (Item& item : items_) {
    const Batch& batch = batches_[item.batch];
    item.look ^= (batch.hasEffects ? kWithEffects : 0) ^ (batch.isPlain && batch.texture ? kPlain : 0);
  }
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
  Batch& batch = batches_.emplace_back(Batch{.clip = mesh.clip, .bounds = shown});
  if (!spareIndices_.empty()) {
    batch.indices = std::move(spareIndices_.back());
    spareIndices_.pop_back();
  }
  return batch;
}

size_t DrawList::ItemsBefore(int order) const {
  return static_cast<size_t>(
      std::ranges::partition_point(items_, [&](const Item& item) { return item.order < order; }) - items_.begin());
}

bool DrawList::DrawsTheSameAs(const DrawList& other) const {
  return batches_ == other.batches_ && vertices_.size() == other.vertices_.size() &&
         (vertices_.empty() ||
          std::memcmp(vertices_.data(), other.vertices_.data(), vertices_.size() * sizeof(Vertex)) == 0);
}

}  // namespace engine
