/*
 * One 64-bit Mersenne Twister behind one mutex serves every call; it starts from a random seed and
 * repeats its draws after a reseed.
 */
#include "engine/core/random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

std::mutex mutex;
std::mt19937_64 generator{std::random_device{}()};

}  // namespace

void Random::Seed(std::uint64_t seed) {
  const std::scoped_lock lock(mutex);
  generator.seed(seed);
}

std::uint64_t Random::Bits() {
  const std::scoped_lock lock(mutex);
  return generator();
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const std::scoped_lock lock(mutex);
  // Both ends count here, so `Range(0, 3)` draws from 0 to 2.
  return std::uniform_int_distribution(min, max - 1)(generator);
}

float Random::Range(float min, float max) {
  const std::scoped_lock lock(mutex);
  return min + (max - min) * std::uniform_real_distribution<float>()(generator);
}

}  // namespace engine
