// Opening a web address (or, for a shared picture, a local file) in the desktop's own handler.
//
//   AttachAddressOpener(engine, headless)   once per run: launches in a window, records headless
//   OpenAddress(engine, "https://example.org/pro")    true when started (or recorded)
//   OpenLocalFile(engine, "/home/u/.local/share/isopaint/screenshot.png")
//   OpenedAddresses(engine)                 what was opened or recorded, in order
//   AddressRefusal(address)                 why an address is refused; empty when it may be opened
//
// Only a non-empty absolute http:// or https:// address with a host, no control characters and
// no leading "-" is opened; a local file only by its absolute path, to an existing regular file,
// without control characters. Anything else is refused with one warning line. Launching starts
// `xdg-open` with posix_spawnp and an argument array, never through a shell, so nothing in the
// address can change what runs. Headless, and where no opener is attached, nothing is started:
// headless records the address, an engine without an opener refuses with a warning.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

std::string AddressRefusal(std::string_view address);
std::string LocalFileRefusal(const std::filesystem::path& file);

void AttachAddressOpener(Engine& engine, bool headless);

bool OpenAddress(Engine& engine, std::string_view address);
bool OpenLocalFile(Engine& engine, const std::filesystem::path& file);

std::vector<std::string> OpenedAddresses(const Engine& engine);

}  // namespace engine
