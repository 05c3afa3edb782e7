/*
 * Parses the word-table text into a map plus a key list in file order, and fills placeholders in
 * words. ParseWordTable walks the text line by line and lets CutAtApostrophes split each one.
 */
#include "localization/WordTable.h"

namespace localization {

const std::string* WordTable::Find(std::string_view key) const {
  const auto it = words.find(std::string(key));
  return it == words.end() ? nullptr : &it->second;
}

namespace {

// The pieces are views into the line and live only as long as its text. There is always at least
// one, so a count below two means no apostrophe.
std::vector<std::string_view> CutAtApostrophes(std::string_view line) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = line.find('\''); at != std::string_view::npos; at = line.find('\'', start)) {
    pieces.push_back(line.substr(start, at - start));
    start = at + 1;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

}  // namespace

WordTable ParseWordTable(std::string_view text) {
  WordTable table;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Advanced before the checks below, since their continue would otherwise repeat the same line
    // forever.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    const auto pieces = CutAtApostrophes(line);
    if (pieces.size() < 2) continue;
    std::string key(pieces[1]);
    if (table.words.contains(key)) continue;
    std::string value;
    // Without a third apostrophe there is no value; the separator must not leak into it.
    if (pieces.size() >= 4) {
      // The last piece is joined without an apostrophe, which drops the closing quote: 'a' = 'b' c
      // has the pieces "", "a", " = ", "b", " c" and gives "b c".
      for (std::size_t k = 3; k + 1 < pieces.size(); ++k) {
        if (k > 3) value += '\'';
        value += pieces[k];
      }
      value += pieces.back();
    }
    table.keys.push_back(key);
    table.words.emplace(std::move(key), std::move(value));
  }
  return table;
}

std::string FillPattern(std::string_view pattern, std::string_view arg) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = pattern.find("{0}"); at != std::string_view::npos; at = pattern.find("{0}", start)) {
    out += pattern.substr(start, at - start);
    out += arg;
    // The search resumes after the placeholder in the pattern, so a "{0}" inside arg is not
    // expanded again.
    start = at + 3;
  }
  out += pattern.substr(start);
  return out;
}

}  // namespace localization
