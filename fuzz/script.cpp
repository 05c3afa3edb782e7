// Scripts: every registered command parses its arguments or refuses the line with its number.
#include <string>

#include "FuzzText.h"
#include "app/Registration.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool registered = (app::RegisterAllTypes(), true);
  (void)registered;
  std::string error;
  const auto script = app::ParseScript(fuzz::Text(data, size), "fuzz.script", app::ScriptCommands::Global(), error);
  FUZZ_CHECK(script ? error.empty() : error.starts_with("script fuzz.script:"));
  return 0;
}
