/*
 * Carries analytics events to the Android library and writes them as debug lines. An AndroidBridge
 * event goes first through Send, which makes a static Java call when the class has been found, and
 * then to the LineBridge method of the same name, which words the line. The log-only platforms use
 * those LineBridge methods directly. Lines end in Line, which checks DebugMode and picks the log.
 * StartApp has to succeed once before Send delivers anything, and the class it finds is shared by
 * the whole process.
 */
#include "analytics/bridge/AnalyticsBridges.h"

#include "analytics/bridge/AnalyticsLog.h"
#include "engine/core/Log.h"

namespace analytics {

namespace {

engine::java::StringMap ToMap(const EventData& data) { return {data.begin(), data.end()}; }

// Appends the text as the inside of a JSON string, without the surrounding quotes. Bytes from 0x80
// up pass unchanged, so UTF-8 text such as Cyrillic stays readable in the log.
void AppendEscaped(std::string& out, std::string_view text) {
  static const char* kHex = "0123456789abcdef";
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without the cast.
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
}

}  // namespace

// Writes the pairs in payload order, with each value as a string: a=1 and b=2 give {"a":"1",
// "b":"2"}. An empty payload gives {}. The text is for the debug lines only; Java receives the map
// from ToMap.
std::string DataJson(const EventData& data) {
  std::string out = "{";
  for (std::size_t k = 0; k < data.size(); ++k) {
    if (k > 0) out += ", ";
    out += '"';
    AppendEscaped(out, data[k].first);
    out += "\":\"";
    AppendEscaped(out, data[k].second);
    out += '"';
  }
  return out + "}";
}

// Lines ------------------------------------------------------------------------------------------

void LineBridge::Line(std::string_view text) const {
  // The callers have already built their text, DataJson included, so with DebugMode off only the
  // prefix and the write are saved.
  if (!DebugMode) return;
  const std::string line = "Call " + tag_ + ". " + std::string(text);
  // Console goes straight to the engine's log and bypasses AnalyticsLog.
  if (sink_ == Sink::Console) engine::LogInfo(line);
  else AnalyticsLog().Log(line);
}

// With Coverage::FixedForms the text is dropped here even while DebugMode is on.
void LineBridge::FreeFormLine(std::string_view text) const {
  if (coverage_ == Coverage::Every) Line(text);
}

// With the tag "iOS", scene 2 named Menu gives "Call iOS. StartScene with ID: 2 and name: Menu".
void LineBridge::StartScene(int32_t sceneID, const std::string& sceneName) {
  Line("StartScene with ID: " + std::to_string(sceneID) + " and name: " + sceneName);
}
void LineBridge::ButtonClick(const std::string& buttonName) { Line("ButtonClick with name: " + buttonName); }
void LineBridge::GameOver(const std::string& mode) { Line("GameOver with mode: " + mode); }
void LineBridge::LootAppend(const std::string& name, int32_t volume) {
  Line("LootAppend. name: " + name + " volume: " + std::to_string(volume));
}
void LineBridge::LootConsume(const std::string& name, int32_t volume, const std::string&) {
  Line("LootConsume. name: " + name + " volume: " + std::to_string(volume));  // the target is not shown
}
void LineBridge::StartLevel(const std::string& name, const std::string& mode) {
  Line("StartLevel. name: " + name + " mode: " + mode);
}
void LineBridge::LevelWin(const std::string& name, const std::string& mode) {
  Line("LevelWin. name: " + name + " mode: " + mode);
}
void LineBridge::LevelLose(const std::string& name, const std::string& mode) {
  Line("LevelLose. name: " + name + " mode: " + mode);
}
void LineBridge::LogEvent(const std::string& logEventName) { FreeFormLine("LogEvent. name: " + logEventName); }
// The one free-form event that the fixed-form platforms write too.
void LineBridge::LogEvent(const std::string& logEventName, const EventData& data) {
  Line("LogEvent. name: " + logEventName + " data: " + DataJson(data));
}
void LineBridge::LogTimedEvent(const std::string& timedEventName) { FreeFormLine("LogTimedEvent. name: " + timedEventName); }
void LineBridge::LogTimedEvent(const std::string& timedEventName, const EventData& data) {
  FreeFormLine("LogTimedEvent. name: " + timedEventName + " data: " + DataJson(data));
}
void LineBridge::EndTimedEvent(const std::string& timedEventName) { FreeFormLine("EndTimedEvent. name: " + timedEventName); }
void LineBridge::SetCustomData(const EventData& data) { FreeFormLine("SetCustomData. data: " + DataJson(data)); }

// Android ----------------------------------------------------------------------------------------

engine::java::Class& AndroidBridge::eventGenerator() {
  // Never destroyed: its release at exit could race the VM's own threads.
  static engine::java::Class* generator = new engine::java::Class;
  // The holder starts empty on the first call and is returned by reference, so StartApp and
  // Disconnect can replace what it holds for every AndroidBridge at once.
  return *generator;
}

void AndroidBridge::StartApp() {
  try {
    // Assigning releases the reference it replaces.
    eventGenerator() = engine::java::Class::Find(className_);
  } catch (const std::exception& e) {
    // A throwing lookup leaves before the assignment, which is why an earlier reference survives
    // it.
    AnalyticsLog().LogException(e);
  }
  // Written after a failed lookup too, so this line alone does not show that the bridge is
  // connected.
  Line("StartApp");
}

// The signature is a JNI descriptor: the parameter types in parentheses, then V for a void return.
// The values in args must follow it in number, order and type; the compiler cannot check this,
// because both the method and the signature are plain strings.
void AndroidBridge::Send(const char* method, const char* signature, std::vector<engine::java::Value> args) const {
  const engine::java::Class& generator = eventGenerator();
  if (!generator.valid()) return;
  try {
    generator.CallStatic(method, signature, args);
  } catch (const std::exception& e) {
    // The exception stops here, so a failed Java call does not disturb the game code that raised
    // the event.
    AnalyticsLog().LogException(e);
  }
}

void AndroidBridge::StartScene(int32_t sceneID, const std::string& sceneName) {
  Send("generateStartSceneEvent", "(ILjava/lang/String;)V", {sceneID, sceneName});
  LineBridge::StartScene(sceneID, sceneName);
}
void AndroidBridge::ButtonClick(const std::string& buttonName) {
  Send("generateButtonClickEvent", "(Ljava/lang/String;)V", {buttonName});
  LineBridge::ButtonClick(buttonName);
}
void AndroidBridge::GameOver(const std::string& mode) {
  Send("generateGameOverEvent", "(Ljava/lang/String;)V", {mode});
  LineBridge::GameOver(mode);
}
void AndroidBridge::LootAppend(const std::string& name, int32_t volume) {
  Send("generateLootAppendEvent", "(Ljava/lang/String;I)V", {name, volume});
  LineBridge::LootAppend(name, volume);
}
// The library takes the target before the volume.
void AndroidBridge::LootConsume(const std::string& name, int32_t volume, const std::string& target) {
  // For example, name "gold", volume 5 and target "shop" go out as gold, shop, 5. Two strings side
  // by side fit the descriptor in either order, so a swap would go unnoticed.
  Send("generateLootConsumeEvent", "(Ljava/lang/String;Ljava/lang/String;I)V", {name, target, volume});
  LineBridge::LootConsume(name, volume, target);
}
void AndroidBridge::StartLevel(const std::string& name, const std::string& mode) {
  Send("generateStartLevelEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {name, mode});
  LineBridge::StartLevel(name, mode);
}
void AndroidBridge::LevelWin(const std::string& name, const std::string& mode) {
  // The Java name has Win before Level, unlike generateLevelLoseEvent below. Methods are found by
  // their exact name at run time, so both spellings must stay as they are.
  Send("generateWinLevelEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {name, mode});
  LineBridge::LevelWin(name, mode);
}
void AndroidBridge::LevelLose(const std::string& name, const std::string& mode) {
  Send("generateLevelLoseEvent", "(Ljava/lang/String;Ljava/lang/String;)V", {name, mode});
  LineBridge::LevelLose(name, mode);
}
void AndroidBridge::LogEvent(const std::string& logEventName) {
  Send("generateLogEvent", "(Ljava/lang/String;)V", {logEventName});
  LineBridge::LogEvent(logEventName);
}
void AndroidBridge::LogEvent(const std::string& logEventName, const EventData& data) {
  // The Java name is the same as for the event without a payload; the HashMap in the descriptor
  // selects the other overload.
  Send("generateLogEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V", {logEventName, ToMap(data)});
  LineBridge::LogEvent(logEventName, data);
}
void AndroidBridge::LogTimedEvent(const std::string& timedEventName) {
  Send("generateLogTimedEvent", "(Ljava/lang/String;)V", {timedEventName});
  LineBridge::LogTimedEvent(timedEventName);
}
void AndroidBridge::LogTimedEvent(const std::string& timedEventName, const EventData& data) {
  // Shares its Java name with the form without a payload, so here too the descriptor decides which
  // overload runs.
  Send("generateLogTimedEvent", "(Ljava/lang/String;Ljava/util/HashMap;)V", {timedEventName, ToMap(data)});
  LineBridge::LogTimedEvent(timedEventName, data);
}
void AndroidBridge::EndTimedEvent(const std::string& timedEventName) {
  Send("generateEndTimedEvent", "(Ljava/lang/String;)V", {timedEventName});
  LineBridge::EndTimedEvent(timedEventName);
}
void AndroidBridge::SetCustomData(const EventData& data) {
  // The map is the only argument, since custom data belongs to no event name.
  Send("generateSetCustomData", "(Ljava/util/HashMap;)V", {ToMap(data)});
  LineBridge::SetCustomData(data);
}

}  // namespace analytics
