// The word-table text format, as a pure function (used by Words, the tests and content checks).
//
// One entry a line, lines split at '\n'. A line is cut at every apostrophe:
//   piece 0 is ignored, piece 1 is the key, piece 2 the separator (ignored, usually " = "),
//   pieces 3..n-2 joined with apostrophes, then piece n-1 appended directly, are the value.
// So 'Hello' = 'it's fine' gives key Hello, value it's fine: inner apostrophes survive, the closing
// one is dropped, and whatever follows it on the line is kept.
// A line without an apostrophe (an empty line included) gives nothing; the first entry for a key
// wins. A line with a key but no opened value (fewer than three apostrophes) gives an empty value.
// One carriage return ending a line is a line terminator (files saved with CR LF), not text.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace localization {

struct WordTable {
  std::unordered_map<std::string, std::string> words;
  std::vector<std::string> keys;  // in file order

  const std::string* Find(std::string_view key) const;
};

WordTable ParseWordTable(std::string_view text);

// `pattern` with every "{0}" replaced by `arg` ("Level {0}", "7" -> "Level 7").
std::string FillPattern(std::string_view pattern, std::string_view arg);

}  // namespace localization
