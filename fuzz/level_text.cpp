// Level text: the reader never crashes, and a figure it reads survives being written and read again.
#include "FuzzText.h"
#include "puzzle/FigureText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const puzzle::LevelText level = puzzle::ReadLevelText(fuzz::Text(data, size));
  if (level.status != puzzle::LevelText::Status::Ok) return 0;
  for (const auto& e : level.entries)
    if (e.face == puzzle::Face::None) return 0;  // written as clear: not a round trip by design
  const std::string written = puzzle::WriteFigureText(level.entries);
  const puzzle::LevelText again = puzzle::ReadLevelText(written);
  if (level.entries.empty()) return 0;
  FUZZ_CHECK(again.status == puzzle::LevelText::Status::Ok);
  FUZZ_CHECK(again.entries == level.entries);
  return 0;
}
