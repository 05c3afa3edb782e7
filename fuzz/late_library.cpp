// LateLibrary: whatever names are asked for, each function is found or left null, a null one leaves
// a reason, and the first reason is the one kept. The first byte picks the library from a fixed list
// (fuzzed file names would load whatever the system has); the rest is symbol names, one a line.
#include <string>
#include <string_view>

#include "FuzzText.h"
#include "engine/core/LateLibrary.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static constexpr const char* kFiles[] = {"libc.so.6", "libm.so.6", "libisopaint-no-such-library.so.0"};
  if (size == 0) return 0;
  const char* file = kFiles[data[0] % 3];
  engine::LateLibrary lib(file, "fuzzed");
  const bool opened = lib.error.empty();
  FUZZ_CHECK(opened == (data[0] % 3 != 2));
  std::string_view names = fuzz::Text(data + 1, size - 1);
  std::string firstReason = lib.error;
  while (!names.empty()) {
    const std::size_t end = names.find('\n');
    const std::string symbol(names.substr(0, end));
    names = end == std::string_view::npos ? std::string_view{} : names.substr(end + 1);
    void (*fn)() = nullptr;
    lib.Load(fn, symbol.c_str());
    FUZZ_CHECK(opened || fn == nullptr);
    FUZZ_CHECK(fn || !lib.error.empty());
    if (firstReason.empty()) firstReason = lib.error;
    FUZZ_CHECK(lib.error == firstReason);
  }
  return 0;
}
