// Registers the advertising layer's components (QvEvents with its message handlers, the internet
// checker and message window, the pause manager, CloseMessageBut) with the component registry.
#pragma once

#include <cstdint>
#include <optional>

namespace ads {

void RegisterAdsTypes();

// Every process-wide value of the layer back to its start (each run in a process starts afresh);
// a seed fixes the layer's random numbers.
void ResetAdsProcess(std::optional<std::uint32_t> seed);

}  // namespace ads
