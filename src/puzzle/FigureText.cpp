#include "puzzle/FigureText.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "rapidjson/document.h"
#include "rapidjson/error/en.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace puzzle {

namespace {

using rapidjson::Value;
using Direction = Triangle::Direction;

// Iterative parsing keeps a deeply nested text from overflowing the stack; invalid UTF-8 is
// refused so that what reaches the log is always text.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

constexpr std::array<const char*, 4> kMembers = {"i", "j", "d", "f"};

bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

// False with a printable reason when the text is not JSON.
bool Parse(std::string_view text, rapidjson::Document& doc, std::string& error) {
  doc.Parse<kParseFlags>(text.data(), text.size());
  if (!doc.HasParseError()) return true;
  error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at offset " +
          std::to_string(doc.GetErrorOffset());
  return false;
}

// The members of the top level in document order: array elements or object values (names ignored).
std::vector<const Value*> Members(const Value& root) {
  std::vector<const Value*> out;
  if (root.IsArray()) {
    for (const auto& v : root.GetArray()) out.push_back(&v);
  } else if (root.IsObject()) {
    for (const auto& m : root.GetObject()) out.push_back(&m.value);
  }
  return out;
}

bool IsString(const Value& v, std::string_view s) {
  return v.IsString() && std::string_view(v.GetString(), v.GetStringLength()) == s;
}

Face FaceCode(const Value& v) {
  if (IsString(v, "t")) return Face::Top;
  if (IsString(v, "l")) return Face::Left;
  if (IsString(v, "r")) return Face::Right;
  if (IsString(v, "c")) return Face::Clear;
  return Face::None;
}

char FaceLetter(Face face) {
  switch (face) {
    case Face::Top: return 't';
    case Face::Left: return 'l';
    case Face::Right: return 'r';
    default: return 'c';
  }
}

std::string Entry(int index) { return "entry " + std::to_string(index); }

// A JSON value as it would be written, for messages ("\"x\"", 3, null).
std::string Show(const Value& v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  v.Accept(writer);
  std::string text = buffer.GetString();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

std::string Compact(const Value& v) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  v.Accept(writer);
  return buffer.GetString();
}

}  // namespace

LevelText ReadLevelText(std::string_view text) {
  LevelText out;
  if (IsBlank(text)) return out;
  auto malformed = [&out](std::string why) {
    out.status = LevelText::Status::Malformed;
    out.error = std::move(why);
    return out;
  };

  rapidjson::Document doc;
  std::string error;
  if (!Parse(text, doc, error)) return malformed(error);
  if (!doc.IsArray() && !doc.IsObject()) return malformed("the top level is neither an array nor an object");

  const auto members = Members(doc);
  // Everything after reading grows with the figure (faster than its length): refuse a figure that
  // no playing grid can hold before any of that work starts.
  if (members.size() > static_cast<std::size_t>(kMaxFigureEntries))
    return malformed("the figure has " + std::to_string(members.size()) + " entries, more than the " +
                     std::to_string(kMaxFigureEntries) + " cells of the " + std::to_string(kGridLines) + "x" +
                     std::to_string(kGridColumns) + " grid");
  std::vector<FigureEntry> staged;
  Face lastKnown = Face::None;
  int index = 0;
  for (const Value* member : members) {
    if (!member->IsObject()) return malformed(Entry(index) + " is not an object");
    for (const char* name : kMembers)
      if (!member->HasMember(name)) return malformed(Entry(index) + " has no member \"" + name + "\"");
    // With duplicate names inside an entry, the first one counts.
    const Value& vi = member->FindMember("i")->value;
    const Value& vj = member->FindMember("j")->value;
    if (!vi.IsNumber()) return malformed(Entry(index) + ": \"i\" is not a number");
    if (!vj.IsNumber()) return malformed(Entry(index) + ": \"j\" is not a number");

    FigureEntry entry;
    entry.i = vi.IsInt() ? vi.GetInt() : 0;  // a fraction, an exponent or a 33-bit value reads as 0
    entry.j = vj.IsInt() ? vj.GetInt() : 0;
    entry.direction = IsString(member->FindMember("d")->value, "l") ? Direction::Left : Direction::Right;
    const Face face = FaceCode(member->FindMember("f")->value);
    if (face != Face::None) lastKnown = face;
    entry.face = lastKnown;
    staged.push_back(entry);
    ++index;
  }

  out.status = LevelText::Status::Ok;
  out.entries = std::move(staged);
  out.compact = Compact(doc);
  return out;
}

std::string WriteFigureText(const std::vector<FigureEntry>& entries) {
  if (entries.empty()) return "null";
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  for (const auto& e : entries) {
    const char d = e.direction == Direction::Right ? 'r' : 'l';
    const char f = FaceLetter(e.face);
    writer.Key("item");
    writer.StartObject();
    writer.Key("i");
    writer.Int(e.i);
    writer.Key("j");
    writer.Int(e.j);
    writer.Key("d");
    writer.String(&d, 1);
    writer.Key("f");
    writer.String(&f, 1);
    writer.EndObject();
  }
  writer.EndObject();
  return buffer.GetString();
}

std::vector<LevelFault> CheckLevelText(std::string_view text) {
  std::vector<LevelFault> faults;
  auto whole = [&faults](std::string message) { faults.push_back({-1, std::move(message)}); };
  if (IsBlank(text)) {
    whole("the level text is empty: the level would have no figure");
    return faults;
  }
  rapidjson::Document doc;
  std::string error;
  if (!Parse(text, doc, error)) {
    whole(error);
    return faults;
  }
  if (!doc.IsArray() && !doc.IsObject()) {
    whole("the top level is neither an array nor an object");
    return faults;
  }
  const auto members = Members(doc);
  if (members.empty()) {
    whole("the figure has no entries");
    return faults;
  }

  // What each entry says, where it says it clearly; faults are collected in entry order.
  struct Seen {
    bool hasPosition = false;
    long long i = 0, j = 0;  // wide: sums and "+ 1" of any 32-bit value stay exact
    bool hasDirection = false;
    Direction direction = Direction::Left;
    Face face = Face::None;
  };
  std::vector<Seen> seen(members.size());
  std::vector<LevelFault> entryFaults;
  auto fault = [&entryFaults](int index, std::string message) { entryFaults.push_back({index, std::move(message)}); };

  for (std::size_t k = 0; k < members.size(); ++k) {
    const int index = static_cast<int>(k);
    const Value& m = *members[k];
    if (!m.IsObject()) {
      fault(index, "not an object");
      continue;
    }
    bool positionOk = true;
    for (const char* name : kMembers) {
      if (!m.HasMember(name)) {
        fault(index, std::string("no member \"") + name + "\"");
        if (name[0] == 'i' || name[0] == 'j') positionOk = false;
      }
    }
    for (const char* name : {"i", "j"}) {
      auto it = m.FindMember(name);
      if (it == m.MemberEnd()) continue;
      if (!it->value.IsInt()) {
        fault(index, std::string("\"") + name + "\" is " + Show(it->value) + ", not a 32-bit integer");
        positionOk = false;
      }
    }
    if (positionOk) {
      seen[k].hasPosition = true;
      seen[k].i = m["i"].GetInt();
      seen[k].j = m["j"].GetInt();
    }
    if (auto it = m.FindMember("d"); it != m.MemberEnd()) {
      if (IsString(it->value, "l") || IsString(it->value, "r")) {
        seen[k].hasDirection = true;
        seen[k].direction = IsString(it->value, "l") ? Direction::Left : Direction::Right;
      } else {
        fault(index, "unknown \"d\" " + Show(it->value) + " (\"l\" or \"r\")");
      }
    }
    if (auto it = m.FindMember("f"); it != m.MemberEnd()) {
      seen[k].face = FaceCode(it->value);
      if (seen[k].face == Face::None) fault(index, "unknown \"f\" " + Show(it->value) + " (\"t\", \"l\", \"r\" or \"c\")");
    }
  }

  // The rectangle the entries claim: lines and columns from 0 up to the largest index.
  long long lines = 0, columns = 0;
  for (const auto& s : seen) {
    if (!s.hasPosition) continue;
    lines = std::max(lines, s.i + 1);
    columns = std::max(columns, s.j + 1);
  }
  bool rectangleOk = true;
  for (std::size_t k = 0; k < seen.size(); ++k) {
    if (!seen[k].hasPosition) {
      rectangleOk = false;
      continue;
    }
    const long long n = static_cast<long long>(k);
    const long long wantI = columns > 0 ? n / columns : 0;
    const long long wantJ = columns > 0 ? n % columns : 0;
    if (seen[k].i != wantI || seen[k].j != wantJ) {
      rectangleOk = false;
      fault(static_cast<int>(k), "at i=" + std::to_string(seen[k].i) + " j=" + std::to_string(seen[k].j) +
                                     ", row-major order from 0,0 over " + std::to_string(lines) + "x" +
                                     std::to_string(columns) + " needs i=" + std::to_string(wantI) +
                                     " j=" + std::to_string(wantJ));
    }
  }

  // The playing grid has an even column count (10), so its cells form a checkerboard: a cell's
  // orientation differs from its left and upper neighbours' (cell (i, j) is Right exactly when
  // i * (columns + 1) + j is even). A figure cut from it anywhere keeps that pattern; only its
  // first cell may be either orientation, depending on where it was painted.
  const Seen* reference = nullptr;
  for (const auto& s : seen)
    if (s.hasPosition && s.hasDirection) {
      reference = &s;
      break;
    }
  if (reference) {
    for (std::size_t k = 0; k < seen.size(); ++k) {
      const Seen& s = seen[k];
      if (!s.hasPosition || !s.hasDirection || &s == reference) continue;
      const bool flipped = ((s.i + s.j) - (reference->i + reference->j)) % 2 != 0;
      const Direction want = flipped ? Reversed(reference->direction) : reference->direction;
      if (s.direction != want)
        fault(static_cast<int>(k), std::string("\"d\" is \"") + (s.direction == Direction::Left ? "l" : "r") +
                                       "\" but the grid's alternation needs \"" +
                                       (want == Direction::Left ? "l" : "r") + "\" here");
    }
  }
  std::stable_sort(entryFaults.begin(), entryFaults.end(),
                   [](const LevelFault& a, const LevelFault& b) { return a.index < b.index; });
  const bool entriesOk = entryFaults.empty();
  faults = std::move(entryFaults);

  if (lines > kGridLines || columns > kGridColumns)
    whole("the figure is " + std::to_string(lines) + "x" + std::to_string(columns) + " (lines x columns), larger than the " +
          std::to_string(kGridLines) + "x" + std::to_string(kGridColumns) + " grid");
  if (rectangleOk && lines * columns != static_cast<long long>(seen.size()))
    whole(std::to_string(seen.size()) + " entries do not fill a " + std::to_string(lines) + "x" +
          std::to_string(columns) + " rectangle (" + std::to_string(lines * columns) +
          " entries)");

  // The painted figure is cut to the bounding box of its painted cells, so a level whose edge
  // line or column holds no painted cell can never be matched. (Judged only on sound entries: one
  // without a readable face would be reported twice.)
  if (entriesOk && rectangleOk && lines * columns == static_cast<long long>(seen.size())) {
    auto painted = [](Face f) { return f == Face::Top || f == Face::Left || f == Face::Right; };
    auto lineHasPaint = [&](long long line) {
      for (long long c = 0; c < columns; ++c)
        if (painted(seen[static_cast<std::size_t>(line * columns + c)].face)) return true;
      return false;
    };
    auto columnHasPaint = [&](long long column) {
      for (long long l = 0; l < lines; ++l)
        if (painted(seen[static_cast<std::size_t>(l * columns + column)].face)) return true;
      return false;
    };
    const char* tail = " has no painted cell: the figure is not cut to its bounding box and can never be matched";
    if (!lineHasPaint(0)) whole("the first line" + std::string(tail));
    if (lines > 1 && !lineHasPaint(lines - 1)) whole("the last line" + std::string(tail));
    if (!columnHasPaint(0)) whole("the first column" + std::string(tail));
    if (columns > 1 && !columnHasPaint(columns - 1)) whole("the last column" + std::string(tail));
  }
  return faults;
}

}  // namespace puzzle
