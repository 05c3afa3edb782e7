// ReadWholeFile(path): the bytes of a file, or nullopt when it is a folder (which would open as a
// stream that reads as empty, passing for an empty file) or cannot be opened or read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
