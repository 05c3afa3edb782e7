// Word tables: any bytes parse, every key listed is found, and filling a pattern never fails.
#include "FuzzText.h"
#include "localization/WordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const localization::WordTable table = localization::ParseWordTable(fuzz::Text(data, size));
  FUZZ_CHECK(table.keys.size() == table.words.size());
  for (const auto& key : table.keys) {
    const std::string* value = table.Find(key);
    FUZZ_CHECK(value != nullptr);
    (void)localization::FillPattern(*value, "7");
  }
  return 0;
}
