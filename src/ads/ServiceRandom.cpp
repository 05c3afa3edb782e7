/*
 * Keeps one lazily created generator that callers share and SeedServiceRandom reseeds.
 */
#include "ads/ServiceRandom.h"

namespace ads {

std::mt19937& ServiceRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void SeedServiceRandom(std::uint32_t seed) { ServiceRandom().seed(seed); }

}  // namespace ads
