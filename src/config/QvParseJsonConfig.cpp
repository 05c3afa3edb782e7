/*
 * Turns two JSON texts into two process-wide stores and runs the waiting callbacks once both are
 * filled. Start launches one LoadFile task per file; each task fetches its text from disk or by
 * web request, passes it to parseBuildParams or parseProjectInfo, and ends in EndInit. The small
 * readers above the class return null or none instead of throwing, so a parser can choose, key by
 * key, between a default and a logged failure. A store's _loaded flag is set as the last step of a
 * successful parse, and EndInit acts only when both flags are set and failed_ is not.
 */
#include "config/QvParseJsonConfig.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/WebRequest.h"
#include "logging/QvLogger.h"

namespace config::QvConfigsParser {

namespace {

using Json = rapidjson::Value;

// Built on the first call, so logging does not depend on the order in which static objects of
// other source files are initialised.
const logging::QvLogger& Logger() {
  static const logging::QvLogger logger = logging::QvLogger::GetInstance("QvConfigParser: ");
  return logger;
}

// Null in gives null out, so lookups can be chained without checks between them. A key whose value
// is JSON null still returns a pointer, which is why callers also test the type. The pointer
// refers into the document and is valid only while that lives.
const Json* Member(const Json* object, const char* name) {
  if (!object || !object->IsObject()) return nullptr;
  auto it = object->FindMember(name);
  return it == object->MemberEnd() ? nullptr : &it->value;
}

// A string's content, a number's shortest decimal form ("2" for 2 and for 2.0), and compact JSON for
// anything else.
std::string TextForm(const Json& v) {
  if (v.IsString()) return {v.GetString(), v.GetStringLength()};
  // Signed comes first; only values above 9223372036854775807 fall through to the unsigned line.
  if (v.IsInt64()) return std::to_string(v.GetInt64());
  if (v.IsUint64()) return std::to_string(v.GetUint64());
  if (v.IsDouble()) {
    // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308,
    // so 32 are enough.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v.GetDouble());
    if (ec == std::errc()) return {buffer, end};
  }
  // true becomes "true", null becomes "null" and [1, 2] becomes "[1,2]".
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  v.Accept(writer);
  return {out.GetString(), out.GetSize()};
}

// No element is dropped, so positions match the JSON array: ["a", 2, null] gives "a", "2", "null".
TextList TextForms(const Json& array) {
  TextList list;
  list.reserve(array.Size());
  for (const Json& e : array.GetArray()) list.push_back(TextForm(e));
  return list;
}

// A signed 32-bit integer: a JSON number with an integral value in range, or a string of decimal
// digits with an optional sign. Anything else is none.
std::optional<std::int32_t> ReadInt32(const Json* v) {
  if (!v) return std::nullopt;
  if (v->IsInt()) return v->GetInt();
  if (v->IsNumber()) {
    // Reached by 2.0, which gives 2, by 2.5, which the trunc test refuses, and by 3000000000,
    // which is above the maximum. Both limits are exact as doubles, and the range test must
    // precede the cast, because converting an out-of-range double to an integer is undefined.
    const double d = v->GetDouble();
    if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<std::int32_t>::min() &&
        d <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(d);
    return std::nullopt;
  }
  if (!v->IsString()) return std::nullopt;
  std::string_view s(v->GetString(), v->GetStringLength());
  // from_chars accepts a leading minus but no plus, so the plus is removed first.
  if (s.starts_with('+')) s.remove_prefix(1);
  const std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::int32_t value = 0;
  // The digits are known to be good here, so what can still fail is the range: "2147483648" gives
  // none, "-2147483648" is read.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// A JSON number, or a string holding a decimal number; none when it does not fit a float.
std::optional<float> ReadFloat(const Json* v) {
  if (!v) return std::nullopt;
  double d = 0;
  if (v->IsNumber()) {
    d = v->GetDouble();
  } else if (v->IsString()) {
    std::string_view s(v->GetString(), v->GetStringLength());
    if (s.starts_with('+')) s.remove_prefix(1);
    // from_chars also reads "inf" and "nan", which are no decimal numbers.
    if (s.empty() || s.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
    // The whole text must be consumed: "1.5.2" stops after "1.5" and gives none. "1e999" is out of
    // range even for a double.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // A finite double can still be too large: 1e39 becomes infinity as a float and is refused.
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

// Strict on type: 1 and "true" give none, and the caller decides whether that means a default or a
// fault.
std::optional<bool> ReadBool(const Json* v) {
  if (v && v->IsBool()) return v->GetBool();
  return std::nullopt;
}

// Returns false so that a parser can log and fail in one statement.
bool Error(const std::string& message) {
  Logger().LogError(message);
  return false;
}

// A required text key: missing or not a string fails with "<where><key> field parsing failed!",
// the empty text with "... field is empty!", a value outside `allowed` with "... has invalid
// value!".
bool RequireText(const Json* object, const char* key, const std::string& where, const TextList* allowed,
                 std::string& out) {
  // `out` is written only on success, and a null `allowed` accepts any non-empty text. With where
  // "qv_project.txt: project_info: " and key "orientation", an empty value logs "qv_project.txt:
  // project_info: orientation field is empty!".
  const Json* v = Member(object, key);
  const std::string field = where + key + " field ";
  if (!v || !v->IsString()) return Error(field + "parsing failed!");
  std::string text(v->GetString(), v->GetStringLength());
  if (text.empty()) return Error(field + "is empty!");
  if (allowed && !IsValid(text, *allowed)) return Error(field + "has invalid value!");
  out = std::move(text);
  return true;
}

// Iterative, so deep nesting cannot overflow the stack; invalid UTF-8 is a faulty file.
const Json* Decode(rapidjson::Document& doc, std::string_view text) {
  // Drops a UTF-8 byte order mark. Only the view moves; the caller's bytes stay as they are.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  // A root that is an array or a plain value is refused like a syntax error. The result points to
  // `doc` itself, so the caller must keep `doc` alive until it has copied what it needs.
  if (doc.HasParseError() || !doc.IsObject()) return nullptr;
  return &doc;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // Opening a folder as a stream can succeed on some platforms and fail only on reading, so it is
  // ruled out first. With the error_code overload a missing path gives false instead of throwing,
  // and the open below reports the reason.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // One byte more than the limit is requested: a file of exactly 1048576 bytes passes, while a
  // larger one fills all 1048577 and is detected without asking for its size.
  std::string text(kMaxFileBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end early sets the eof and fail bits, which is normal for a file shorter than the
  // buffer; only bad() signals a read fault.
  if (in.bad()) {
    error = path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxFileBytes) {
    error = path + ": larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  return text;
}

}  // namespace

// When both files are loaded the callback runs inside this call, before it returns; otherwise Init
// holds it. An empty function is dropped, since calling it would throw.
void QvParseJsonConfig::isParseEnd(std::function<void()> callback) {
  if (!callback) return;
  if (isInit)
    callback();
  else
    Init.Connect(std::move(callback));
}

// A faulty file gives nullopt just like one still loading; failed() tells whether loading has
// broken down.
std::optional<QvBuildParams> QvParseJsonConfig::GetQvBuildParams() {
  const auto& store = QvBuildParamsInside::Instance();
  if (!store._loaded) return std::nullopt;
  return QvBuildParams::From(store);
}

std::optional<QvProjectInfo> QvParseJsonConfig::GetQvProjectInfo() {
  const auto& store = QvProjectInfoInside::Instance();
  if (!store._loaded) return std::nullopt;
  return QvProjectInfo::From(store);
}

// Values go into `store` as they are read, so a fault in "orientation" leaves the languages and
// banner values already written, with _loaded untouched. Under project_info everything but
// quality_settings is required.
bool QvParseJsonConfig::parseProjectInfo(std::string_view text, QvProjectInfoInside& store) {
  rapidjson::Document doc;
  const Json* root = Decode(doc, text);
  if (!root) return Error("qv_project.txt field parsing failed!");
  const Json* info = Member(root, "project_info");
  if (!info || !info->IsObject()) return Error("qv_project.txt: project_info field parsing failed!");
  const std::string where = "qv_project.txt: project_info: ";

  const Json* languages = Member(info, "available_languages");
  if (!languages || !languages->IsArray()) return Error(where + "available_languages field parsing failed!");
  store.availableLanguages = TextForms(*languages);

  // Optional: when absent or not an array, the store keeps the presets it had.
  if (const Json* presets = Member(info, "quality_settings"); presets && presets->IsArray()) {
    std::vector<CustomQualitySetting> list;
    for (const Json& e : presets->GetArray()) {
      CustomQualitySetting preset;
      // An element that is no object still adds a preset, so the list stays as long as the array.
      // Within an object, an unreadable number counts as 0, while "2048" in quotes is read as
      // 2048.
      if (e.IsObject()) {
        preset.ram = ReadInt32(Member(&e, "ram")).value_or(0);
        preset.qualityLevel = ReadInt32(Member(&e, "quality_level")).value_or(0);
        preset.masterTextureLimit = ReadInt32(Member(&e, "master_texture_limit")).value_or(0);
      }
      list.push_back(preset);
    }
    store.customQualitySettings = std::move(list);
  }

  std::string method;
  if (!RequireText(info, "banner_method", where, &BannerMethods(), method)) return false;
  store.bannerMethod = method;

  const Json* position = Member(info, "banner_position");
  if (!position || !position->IsObject()) return Error(where + "banner_position field parsing failed!");
  // Both coordinates are checked in a local first, so the store never gets a new x with an old y.
  banPos anchor;
  if (!RequireText(position, "x", where + "banner_position: ", &BannerPositionsX(), anchor.x)) return false;
  if (!RequireText(position, "y", where + "banner_position: ", &BannerPositionsY(), anchor.y)) return false;
  store.bannerPosition = anchor;

  std::string orientation;
  if (!RequireText(info, "orientation", where, &Orientations(), orientation)) return false;
  store.orientation = orientation;

  const Json* resolutions = Member(info, "resolutions");
  if (!resolutions || !resolutions->IsArray()) return Error(where + "resolutions field parsing failed!");
  store.resolutions = TextForms(*resolutions);

  // The switches lie at the top level, beside project_info; none of them can fail.
  store.disableAutoInterstitial = ReadBool(Member(root, "disable_auto_interstitial")).value_or(false);
  // ReadInt32 also takes quoted numbers, so an id of "1234" and one of 1234 give the same result.
  store.app_id = ReadInt32(Member(root, "app_id")).value_or(0);
  store.balancer_app_id = ReadInt32(Member(root, "balancer_app_id")).value_or(0);
  store.offers_app_id = ReadInt32(Member(root, "offers_app_id")).value_or(0);
  store.advertisingAtTheStart = ReadBool(Member(root, "advertising_at_the_start")).value_or(true);
  store.startScreenOpacity = ReadFloat(Member(root, "start_screen_opacity")).value_or(0.95f);
  // Any string is kept, even an empty one; other types and a missing key clear the value.
  if (const Json* console = Member(root, "enable_qvlogger_console"); console && console->IsString())
    store.enableQvLoggerConsole.emplace(console->GetString(), console->GetStringLength());
  else
    store.enableQvLoggerConsole.reset();
  // Three outcomes: true gives "True", false gives "False", and a missing or non-boolean value
  // gives the empty text.
  const auto debug = ReadBool(Member(root, "custom_code_debug"));
  store.customCodeDebug = debug ? (*debug ? "True" : "False") : "";
  const Json* plugins = Member(root, "debug_mode_for_plugins");
  store.debugModeForPlugins = plugins && plugins->IsArray() ? TextForms(*plugins) : TextList{};
  store.interstitialDelay = ReadInt32(Member(root, "interstitial_delay")).value_or(60);
  // Unlike debug_mode_for_plugins above, which becomes an empty list, a missing or mistyped key
  // here leaves the pointer as it was.
  if (const Json* scenes = Member(root, "auto_interstitial_scenes"); scenes && scenes->IsArray())
    store.autoInterstitialScenes = std::make_shared<TextList>(TextForms(*scenes));
  store.eventConsole = ReadBool(Member(root, "event-console")).value_or(false);

  // Must stay last: from here on GetQvProjectInfo hands out the data.
  store._loaded = true;
  return true;
}

// Only the first element of build_params is read; further ones are ignored. Only build_type is
// compared with a list of allowed values, while bundle, innerID and platform just have to be
// non-empty strings.
bool QvParseJsonConfig::parseBuildParams(std::string_view text, QvBuildParamsInside& store) {
  rapidjson::Document doc;
  const Json* root = Decode(doc, text);
  if (!root) return Error("qv_builds.txt parsing failed!");
  const Json* params = Member(root, "build_params");
  // An empty array, or one whose first element is no object, has no build object to read.
  if (!params || !params->IsArray() || params->Empty() || !(*params)[0].IsObject())
    return Error("qv_builds.txt: build_params field parsing failed!");
  const Json* build = &(*params)[0];
  const std::string where = "qv_builds.txt: build_params: ";

  // One scratch string serves every text key: a failed check returns at once, so an earlier key's
  // value cannot end up in a later field.
  std::string value;
  if (!RequireText(build, "bundle", where, nullptr, value)) return false;
  store.bundle = value;
  if (!RequireText(build, "innerID", where, nullptr, value)) return false;
  store.innerID = value;
  if (!RequireText(build, "platform", where, nullptr, value)) return false;
  store.platform = value;

  const Json* language = Member(build, "language");
  if (!language || !language->IsArray()) return Error(where + "language field parsing failed!");
  store.language = TextForms(*language);

  // Required: a missing or non-boolean value is a fault, not a silent false.
  const auto banner = ReadBool(Member(build, "has_banner"));
  if (!banner) return Error(where + "has_banner field parsing failed!");
  store.hasBanner = *banner;

  if (!RequireText(build, "build_type", where, &BuildTypes(), value)) return false;
  store.build_type = value;

  store._loaded = true;
  return true;
}

QvParseJsonConfig* QvParseJsonConfig::Create(engine::Engine& engine) {
  return engine.CreateObject(std::string(kObjectName))->AddComponent<QvParseJsonConfig>();
}

// `instance` is set in Start, not in Create, so a second call made before Start has run creates
// another parser, and the one that starts later removes itself.
QvParseJsonConfig* QvParseJsonConfig::Ensure(engine::Engine& engine) {
  if (QvParseJsonConfig* live = instance.get()) return live;
  return Create(engine);
}

// The separator is added only when needed: "data" and "data/" both give "data/qv_builds.txt".
std::string QvParseJsonConfig::FilePath(engine::Engine& engine, std::string_view name) {
  std::string folder = dataFolder.empty()
                           ? engine::PackagedDataFolder(engine.resources().Root().parent_path()).string()
                           : dataFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(name);
}

// Waiting callbacks are dropped without being run. No running LoadFile task is stopped here, so
// call this when none is in progress, or it would write into the emptied stores.
void QvParseJsonConfig::ResetProcessState() {
  instance.reset();
  isInit = false;
  Init.DisconnectAll();
  dataFolder.clear();
  started_ = false;
  failed_ = false;
  QvProjectInfoInside::Instance() = {};
  QvBuildParamsInside::Instance() = {};
}

void QvParseJsonConfig::Start() {
  // Loaded and failed are final for the process: a later parser only removes itself.
  if (instance || started_) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  started_ = true;
  engine().DontDestroyOnLoad(&gameObject());
  StartTask(LoadFile(std::string(kBuildFile)));
  StartTask(LoadFile(std::string(kProjectFile)));
}

// The flag is set before the quit request, because LoadFile still calls EndInit afterwards and
// failed_ has to stop it there.
void QvParseJsonConfig::Fail() {
  failed_ = true;
  engine().RequestQuit(1);
}

// The name is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference to the caller's temporary would dangle after the first suspension.
engine::Task QvParseJsonConfig::LoadFile(std::string name) {
  const std::string path = FilePath(engine(), name);
  std::optional<std::string> text;
  if (path.find("://") != std::string::npos) {
    engine::WebRequestOptions options;
    options.maxBytes = kMaxFileBytes;
    engine::WebRequest request = engine::WebRequest::Get(path, options);
    // Capturing by reference works because `request` lives in the coroutine frame, which persists
    // while the task is suspended.
    co_await engine::WaitUntil{[&request] { return request.done(); }};
    // A failed request is a read failure: its body (an error page, a partial answer) is no file.
    if (request.result().ok)
      text = request.result().text;
    else
      Logger().LogError("File reading error! Message: " + request.result().error);
  } else {
    std::string error;
    text = ReadTextFile(path, error);
    if (!text) Logger().LogError("File reading error! Message: " + error);
  }
  // Without text no parser runs, as the read error is already logged. A name other than kBuildFile
  // is parsed as the project file.
  const bool ok = text && (name == kBuildFile ? parseBuildParams(*text, QvBuildParamsInside::Instance())
                                              : parseProjectInfo(*text, QvProjectInfoInside::Instance()));
  if (!ok) Fail();
  EndInit();
}

// Called after each file: if the build file finishes first, the project store is not loaded yet
// and this returns; the second call gets through.
void QvParseJsonConfig::EndInit() {
  if (isInit || failed_ || !QvProjectInfoInside::Instance()._loaded || !QvBuildParamsInside::Instance()._loaded)
    return;
  // Set before raising, so a callback that itself calls isParseEnd is served at once instead of
  // being connected to Init and then dropped by DisconnectAll.
  isInit = true;
  Init.Raise();
  Init.DisconnectAll();  // each waiting callback runs once; holding them longer keeps their captures alive
}

}  // namespace config::QvConfigsParser
