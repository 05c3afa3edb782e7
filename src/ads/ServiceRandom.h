// The random numbers of the service layer: one generator per process, seeded from the device
// unless the command line fixes the seed (--seed N) for repeatable runs.
#pragma once

#include <cstdint>
#include <random>

namespace ads {

std::mt19937& ServiceRandom();
void SeedServiceRandom(std::uint32_t seed);

}  // namespace ads
