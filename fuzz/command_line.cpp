// The command line: arguments split at NUL bytes, as the program receives them; a bad line is one
// line of text naming the problem.
#include <string>
#include <vector>

#include "FuzzText.h"
#include "app/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::vector<std::string> args;
  std::string current;
  for (const char c : fuzz::Text(data, size)) {
    if (c == '\0') {
      args.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(current);
  const app::ParsedCommandLine parsed = app::ParseOptions(args);
  if (parsed.action == app::ParsedCommandLine::Action::Error) {
    FUZZ_CHECK(parsed.error.starts_with("isopaint: "));
    FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
  }
  return 0;
}
