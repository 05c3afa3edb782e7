// Strict number parsing for command lines and scripts: the whole text must be the number.
#pragma once

#include <optional>
#include <string_view>

namespace app {

// Base-10 integer with an optional leading '-'; nullopt on anything else or on overflow.
std::optional<long long> ParseInteger(std::string_view text);
// A finite decimal number ("2", "-0.5", "1e-3"); nullopt on anything else, "inf" and "nan" included.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace app
