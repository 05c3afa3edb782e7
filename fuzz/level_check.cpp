// Level check: every fault report is well formed, and a text it passes is one the game reads.
#include "FuzzText.h"
#include "puzzle/FigureText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const auto faults = puzzle::CheckLevelText(text);
  for (const auto& f : faults) FUZZ_CHECK(!f.message.empty() && f.index >= -1);
  if (faults.empty()) FUZZ_CHECK(puzzle::ReadLevelText(text).status == puzzle::LevelText::Status::Ok);
  return 0;
}
