// The state dump that scripts print (`dump`) and check (`expect PATH VALUE`).
//
//   DumpProviders::Global().Add(name, fn)   adds a top-level member "name" filled by fn
//   BuildDump(engine, providers)            the whole state as a JSON document
//   FindJsonPath(root, "scene.name")        a dotted path (array indices as numbers), or nullptr
//   JsonText(value)                         strings as they are, anything else as compact JSON
//   JsonMatches(value, "1.0")               how `expect` compares
//
// Built-in members: "scene" {"name", "index"}, "frame", "time" (scaled), "realtime", "timeScale",
// "prefs" {key: value} (every pref), "log" [the last 50 lines, oldest first].
#pragma once

#include <rapidjson/document.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// Fills `out` (already an empty object, reset it to any type) for the member it was registered as.
using DumpProvider = std::function<void(engine::Engine& engine, rapidjson::Value& out,
                                        rapidjson::Document::AllocatorType& allocator)>;

class DumpProviders {
 public:
  static DumpProviders& Global();

  // Adding a name again replaces its provider (each run attaches its modules anew). The names of
  // built-in members are refused: returns false.
  bool Add(std::string name, DumpProvider provider);
  void Remove(std::string_view name);

  struct Entry {
    std::string name;
    DumpProvider provider;
  };
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;  // in the order added, which is the order they are dumped
};

inline constexpr std::size_t kDumpLogLines = 50;

rapidjson::Document BuildDump(engine::Engine& engine, const DumpProviders& providers);

std::string ToJson(const rapidjson::Value& value, bool pretty = false);

const rapidjson::Value* FindJsonPath(const rapidjson::Value& root, std::string_view path);

std::string JsonText(const rapidjson::Value& value);

// Numbers compare numerically: integers exactly ("3.0" matches 3), fractions to a relative 1e-9 (so
// "0.05" matches the sum of three 1/60 steps);
// strings exactly; true, false and null by their words; objects and arrays as compact JSON text.
bool JsonMatches(const rapidjson::Value& value, std::string_view expected);

}  // namespace app
