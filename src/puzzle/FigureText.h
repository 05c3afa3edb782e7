// The level figure text and the figure text, as plain functions (no engine needed).
//
//   ReadLevelText(text)      level text → staged entries by the reader rules, or why it is malformed
//   WriteFigureText(entries) entries → the compact figure text ("null" for no entries)
//   CheckLevelText(text)     every way a level text breaks the level format, with entry indices
//
// Entries name their material by `Face`; components map faces to their four shared materials.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/Triangle.h"

namespace puzzle {

// `None`: an entry whose "f" is unknown before any entry named a known material.
enum class Face { None, Top, Left, Right, Clear };

struct FigureEntry {
  int i = 0;
  int j = 0;
  Triangle::Direction direction = Triangle::Direction::Left;
  Face face = Face::None;
  bool operator==(const FigureEntry&) const = default;
};

struct LevelText {
  enum class Status { Empty, Ok, Malformed };
  Status status = Status::Empty;
  std::vector<FigureEntry> entries;  // Ok only
  std::string compact;               // Ok only: the parsed document written compactly
  std::string error;                 // Malformed only: what is wrong, e.g. `entry 3 has no member "f"`
};

// Reader rules: members of a top-level array or object in document order (duplicate names kept,
// names ignored); "i" and "j" are 32-bit integers, any other number reads as 0; "d" is Left only
// for the exact string "l"; "f" is "t", "l", "r" or "c", anything else repeats the last known face.
// Empty or whitespace-only text is Empty. Not JSON, a top level that is neither array nor object,
// an entry that is not an object, a missing member, a non-number "i"/"j" or more than
// kMaxFigureEntries entries is Malformed, and then no entry is returned.
LevelText ReadLevelText(std::string_view text);

// `{"item":{"i":0,"j":0,"d":"l","f":"t"},...}` with no whitespace; Face::None writes "c".
std::string WriteFigureText(const std::vector<FigureEntry>& entries);

// The playing grid's size: a figure larger than this cannot be painted.
inline constexpr int kGridLines = 10;
inline constexpr int kGridColumns = 10;
// The most entries a figure may have: one per cell of the playing grid.
inline constexpr int kMaxFigureEntries = kGridLines * kGridColumns;

struct LevelFault {
  int index = -1;  // 0-based entry index; -1 for a fault of the whole text
  std::string message;
};

// Empty when the text is a good level; otherwise every fault found, entries in order first.
std::vector<LevelFault> CheckLevelText(std::string_view text);

}  // namespace puzzle
