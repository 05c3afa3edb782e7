/*
 * Turns the running engine's state into one JSON document and answers path queries on it.
 * BuildDump writes its own members first, then calls the registered providers in order with the
 * document's allocator, so what they add lives as long as the document. FindJsonPath returns a
 * pointer into that document, which must stay alive while the result is used. A check chains them:
 * build, find, then JsonMatches against the script's text.
 */
#include "app/Dump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <variant>

#include "app/NumberText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace app {

namespace {

// These are the members BuildDump writes itself. A member added there belongs here too: AddMember
// does not look for duplicates, so a provider of the same name would add a second one.
constexpr std::string_view kBuiltIn[] = {"scene", "frame", "time", "realtime", "timeScale", "prefs", "log"};

// Copies the text into the document's allocator, so the value does not depend on the source
// string's lifetime.
rapidjson::Value Str(std::string_view text, rapidjson::Document::AllocatorType& a) {
  return rapidjson::Value(text.data(), static_cast<rapidjson::SizeType>(text.size()), a);
}

// A float pref written as its shortest decimal form, so 0.1f dumps as 0.1 and not 0.10000000149.
double ShortestDouble(float value) {
  // The shortest text that reads back as the same float is parsed again as a double. If either
  // conversion fails, the float is simply widened.
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return value;
  return ParseNumber(std::string_view(buffer, static_cast<std::size_t>(end - buffer))).value_or(value);
}

}  // namespace

DumpProviders& DumpProviders::Global() {
  static DumpProviders providers;
  return providers;
}

// A replaced provider keeps its old place in the list, so the order of the dump does not change.
bool DumpProviders::Add(std::string name, DumpProvider provider) {
  if (name.empty() || std::find(std::begin(kBuiltIn), std::end(kBuiltIn), name) != std::end(kBuiltIn)) return false;
  for (auto& e : entries_)
    if (e.name == name) {
      e.provider = std::move(provider);
      return true;
    }
  entries_.push_back({std::move(name), std::move(provider)});
  return true;
}

void DumpProviders::Remove(std::string_view name) {
  std::erase_if(entries_, [name](const Entry& e) { return e.name == name; });
}

rapidjson::Document BuildDump(engine::Engine& engine, const DumpProviders& providers) {
  rapidjson::Document doc(rapidjson::kObjectType);
  auto& a = doc.GetAllocator();
  const auto& scene = engine.activeScene();
  const auto& time = engine.time();

  rapidjson::Value sceneValue(rapidjson::kObjectType);
  sceneValue.AddMember("name", Str(scene.name, a), a);
  sceneValue.AddMember("index", scene.buildIndex, a);
  doc.AddMember("scene", sceneValue, a);
  doc.AddMember("frame", static_cast<int64_t>(time.frameCount), a);
  doc.AddMember("time", time.time, a);
  doc.AddMember("realtime", time.realtimeSinceStartup, a);
  doc.AddMember("timeScale", ShortestDouble(time.timeScale), a);

  rapidjson::Value prefs(rapidjson::kObjectType);
  for (const auto& entry : engine.prefs().All()) {
    rapidjson::Value value;
    if (const int* i = std::get_if<int>(&entry.value))
      value.SetInt(*i);
    else
      value.SetDouble(ShortestDouble(std::get<float>(entry.value)));
    prefs.AddMember(Str(entry.key, a), value, a);
  }
  doc.AddMember("prefs", prefs, a);

  rapidjson::Value log(rapidjson::kArrayType);
  for (const auto& line : engine::LogStream::Instance().Recent(kDumpLogLines)) log.PushBack(Str(line, a), a);
  doc.AddMember("log", log, a);

  for (const auto& entry : providers.entries()) {
    rapidjson::Value value(rapidjson::kObjectType);
    try {
      entry.provider(engine, value, a);
    } catch (const std::exception& e) {
      // One faulty provider must not hide the rest of the state.
      engine::LogException("dump provider \"" + entry.name + "\" threw: " + e.what());
      // Drops whatever the provider had filled in before it threw, so the member reads null and
      // not half complete.
      value.SetNull();
    }
    doc.AddMember(Str(entry.name, a), value, a);
  }
  return doc;
}

std::string ToJson(const rapidjson::Value& value, bool pretty) {
  rapidjson::StringBuffer buffer;
  if (pretty) {
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    value.Accept(writer);
  } else {
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
  }
  return {buffer.GetString(), buffer.GetSize()};
}

// Takes one key per turn: "scene.name" looks up "scene" in the root, then "name" in what that
// gave. An empty key finds nothing, which covers an empty path, "a..b" and a trailing dot. A
// member whose own name contains a dot cannot be reached.
const rapidjson::Value* FindJsonPath(const rapidjson::Value& root, std::string_view path) {
  const rapidjson::Value* at = &root;
  std::size_t begin = 0;
  while (true) {
    const std::size_t dot = path.find('.', begin);
    const std::string_view key = path.substr(begin, dot == std::string_view::npos ? std::string_view::npos : dot - begin);
    if (key.empty()) return nullptr;
    if (at->IsObject()) {
      // The key is a slice of the path without a terminator of its own, so its length is passed
      // along. StringRef copies nothing, which is enough for a lookup.
      const auto member = at->FindMember(rapidjson::Value(rapidjson::StringRef(key.data(), static_cast<rapidjson::SizeType>(key.size()))));
      if (member == at->MemberEnd()) return nullptr;
      at = &member->value;
    } else if (at->IsArray()) {
      // Accepting digits only turns away signs, so "-1" never reaches the array access below.
      if (!std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return nullptr;
      const auto index = ParseInteger(key);
      if (!index || *index >= static_cast<long long>(at->Size())) return nullptr;
      at = &(*at)[static_cast<rapidjson::SizeType>(*index)];
    } else {
      return nullptr;
    }
    if (dot == std::string_view::npos) return at;
    begin = dot + 1;
  }
}

std::string JsonText(const rapidjson::Value& value) {
  if (value.IsString()) return {value.GetString(), value.GetStringLength()};
  return ToJson(value);
}

bool JsonMatches(const rapidjson::Value& value, std::string_view expected) {
  if (value.IsNumber()) {
    const auto want = ParseNumber(expected);
    if (!want) return false;
    // Integers (frame counts, indices) compare exactly; only fractions get the tolerance.
    if (value.IsInt64()) return *want == static_cast<double>(value.GetInt64());
    // Reached only by integers too large for a signed 64-bit value, since IsInt64 has taken the
    // others.
    if (value.IsUint64()) return *want == static_cast<double>(value.GetUint64());
    const double got = value.GetDouble();
    // The scale is at least 1, so small values get a fixed tolerance: near 0.05 it is 1e-9, near
    // 1000 it is 1e-6.
    const double scale = std::max({1.0, std::fabs(got), std::fabs(*want)});
    return std::fabs(got - *want) <= 1e-9 * scale;
  }
  // Strings lose their quotes here, so the string "true" and the boolean true both match the word
  // true.
  return JsonText(value) == expected;
}

}  // namespace app
