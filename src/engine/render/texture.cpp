/*
 * Takes a texture through its stages: `Prefetch` moves an absent one to decoding and starts a job,
 * `Deliver` checks the size, and `Paint` queues the pixels and marks it delivered. `TakePatches`
 * hands each queued patch over once. `KeepOnly` sends delivered textures that have a decoder back
 * to absent. Jobs and the caller meet in `stage_` and `patches_`, which these methods touch under
 * the texture's `mutex_`.
 */
#include "engine/render/texture.h"

#include "engine/core/jobs.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Where both locks are needed, this one is taken before a texture's `mutex_`, as in `KeepOnly`.
// The reverse order could deadlock.
std::mutex registryMutex;
// Weak, so that being listed keeps no texture alive; `KeepOnly` drops the dead entries.
std::vector<std::weak_ptr<Texture>> registry;

/// Filtering straight alpha would bleed the colour of transparent pixels into the edges.
Bitmap Premultiplied(Bitmap bitmap) {
  std::uint8_t* pixel = reinterpret_cast<std::uint8_t*>(bitmap.pixels.data());
  for (const std::uint8_t* end = pixel + bitmap.pixels.size(); pixel != end; pixel += 4) {
    const unsigned alpha = pixel[3];
    if (alpha == 255) continue;
    // Adding 127 rounds to the nearest: 201 at alpha 128 gives 25855 / 255 = 101, where plain
    // division would give 100.
    for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
  }
  return bitmap;
}

Vec2 SizeOf(const Bitmap& bitmap) { return {bitmap.width, bitmap.height}; }

}  // namespace

std::shared_ptr<Texture> Texture::Make(Vec2 size, Decoder decode) {
  const auto texture = std::make_shared<Texture>();
  texture->size_ = size;
  texture->decode_ = std::move(decode);
  const std::scoped_lock lock(registryMutex);
  registry.push_back(texture);
  return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(Bytes encoded) {
  Bitmap bitmap = DecodeBitmap(encoded);
  // The encoded bytes move into the decoder only after the first decode has used them, and stay
  // there for later ones.
  const auto texture = Make(SizeOf(bitmap), [encoded = std::move(encoded)] { return DecodeBitmap(encoded); });
  texture->Deliver(std::move(bitmap));
  return texture;
}

std::shared_ptr<Texture> Texture::FromDecoder(Decoder decode) {
  const Vec2 size = SizeOf(decode());
  return Make(size, std::move(decode));
}

std::shared_ptr<Texture> Texture::Lazy(Vec2 size, Decoder decode) { return Make(size, std::move(decode)); }

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap) {
  const auto texture = Make(SizeOf(bitmap), nullptr);
  texture->Deliver(std::move(bitmap));
  return texture;
}

std::shared_ptr<Texture> Texture::Blank(int width, int height) {
  const auto texture = Make({width, height}, nullptr);
  texture->isBlank_ = true;
  // Counts as delivered from the start, so that `Prefetch` returns early and does not call the
  // null decoder.
  texture->stage_ = Stage::Delivered;
  return texture;
}

std::shared_ptr<Texture> Texture::Drawn() {
  const auto texture = Make({1, 1}, nullptr);
  texture->stage_ = Stage::Delivered;
  texture->drawing_ = std::make_unique<Drawing>();
  return texture;
}

void Texture::Redraw(DrawList list, Vec2 pixels, Vec2 span) {
  size_ = pixels;
  // `drawing_` exists only in a texture made by `Drawn`, so this must not be called on another
  // kind.
  drawing_->list = std::move(list);
  drawing_->span = span;
  drawing_->isDue = true;
}

void Texture::KeepOnly(const std::vector<Texture*>& kept) {
  for (Texture* texture : kept) texture->Prefetch();
  const std::scoped_lock lock(registryMutex);
  std::erase_if(registry, [&](const std::weak_ptr<Texture>& entry) {
    const auto texture = entry.lock();
    if (!texture) return true;
    const std::scoped_lock textureLock(texture->mutex_);
    // A texture still decoding is left alone, since its job will deliver anyway, and one without a
    // decoder could not get its pixels back.
    if (std::ranges::count(kept, texture.get()) == 0 && texture->decode_ && texture->stage_ == Stage::Delivered) {
      texture->stage_ = Stage::Absent;
      texture->patches_.clear();
      texture->gpuName_.reset();
    }
    return false;
  });
}

void Texture::Prefetch() {
  const std::scoped_lock lock(mutex_);
  if (stage_ != Stage::Absent) return;
  stage_ = Stage::Decoding;
  // The job holds a shared pointer, so the texture outlives the decoding even if everyone else
  // drops it.
  Jobs::Run([texture = shared_from_this()] {
    try {
      texture->Deliver(texture->decode_());
    } catch (const std::exception& error) {
      // It stays in the decoding stage, so it is not tried again every frame.
      Log::Error("A texture cannot be decoded: {}", error.what());
    }
  });
}

void Texture::Deliver(Bitmap bitmap) {
  if (SizeOf(bitmap) != size_) throw std::runtime_error("it is not of the size announced");
  Paint(0, 0, std::move(bitmap));
}

void Texture::Paint(int x, int y, Bitmap patch) {
  // Premultiplied before the lock is taken, so that another thread does not wait for the pixel
  // work.
  Patch ready{x, y, Premultiplied(std::move(patch))};
  const std::scoped_lock lock(mutex_);
  patches_.push_back(std::move(ready));
  stage_ = Stage::Delivered;
}

std::vector<Texture::Patch> Texture::TakePatches() {
  Prefetch();
  const std::scoped_lock lock(mutex_);
  return std::exchange(patches_, {});
}

}  // namespace engine
