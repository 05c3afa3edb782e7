/*
 * Loads two JSON files into process-wide stores and releases the waiting callbacks when both have
 * parsed. Awake settles which parser stays, Start launches one LoadFile task per file, and each
 * task reads its text, parses it and calls EndInit, which does nothing until both stores are
 * marked loaded. The parse methods collect faults in a local flag rather than stopping at the
 * first, so one run can log several. A store is marked loaded only after a parse without faults,
 * and the snapshot getters return nothing before that.
 */
#include "config/WebParseJsonConfig.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/ParserTweeker.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/WebRequest.h"

namespace config::ConfigsParser {

namespace {

using Json = rapidjson::Value;

// The member `name` of `object`, or nullptr when `object` is none, not an object, or lacks it.
const Json* Member(const Json* object, const char* name) {
  if (!object || !object->IsObject()) return nullptr;
  auto it = object->FindMember(name);
  return it == object->MemberEnd() ? nullptr : &it->value;
}

// The decoded document, or nullptr with a logged reason when the text is not valid JSON.
const Json* Decode(rapidjson::Document& doc, std::string_view text, std::string_view file) {
  // Iterative: deep nesting cannot overflow the stack. Invalid UTF-8 is a faulty file.
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  // An array or plain value as root also passes; Member then finds nothing in it and the caller
  // reports the field as not found.
  if (!doc.HasParseError()) return &doc;
  ParserTweeker::Error(std::string(file) + ": invalid JSON at offset " + std::to_string(doc.GetErrorOffset()) + ": " +
                       rapidjson::GetParseError_En(doc.GetParseError()));
  return nullptr;
}

// Reads a JSON array element by element; writes "<label>[i] = value" for each.
TextList ReadList(const Json& array, const std::string& label) {
  // A non-string element becomes an empty entry, so indexes still match the JSON array: ["EN", 5]
  // gives "EN" and none.
  TextList list;
  for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
    const Json& e = array[i];
    std::optional<std::string> text;
    if (e.IsString()) text.emplace(e.GetString(), e.GetStringLength());
    // The log line must come before the push, which moves the text out.
    ParserTweeker::Debug(label + "[" + std::to_string(i) + "] = " + (text ? *text : std::string("(not a string)")));
    list.push_back(std::move(text));
  }
  return list;
}

std::optional<std::string> ReadTextFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // Checked first because a folder may open as a stream and fail only on reading. With the
  // error_code overload a missing path gives false here and is reported by the open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read " + path + ": it is a folder";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on the output stream, not the bad bit here, so it returns an
  // empty text, which the JSON parser then refuses.
  if (in.bad()) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  return std::move(text).str();
}

// LoadFile calls this before parsing, so the offsets in JSON error messages count from the first
// byte after the mark.
void DropByteOrderMark(std::string& text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
}

}  // namespace

// After both files have loaded, the callback runs inside this call; before that, Init holds it
// until EndInit.
void WebParseJsonConfig::isParseEnd(std::function<void()> callback) {
  if (!callback) return;
  if (isInit)
    callback();
  else
    Init.Connect(std::move(callback));
}

std::optional<ProjectInfo> WebParseJsonConfig::GetProjectInfo() {
  const auto& store = ProjectInfoInside::Instance();
  if (!store._loaded) return std::nullopt;
  return ProjectInfo::From(store);
}

std::optional<BuildParams> WebParseJsonConfig::GetBuildParams() {
  const auto& store = BuildParamsInside::Instance();
  if (!store._loaded) return std::nullopt;
  return BuildParams::From(store);
}

// After a JSON error the root is null, so the log shows the syntax error, then the missing field,
// then the closing line. A missing available_languages is no fault and leaves the store's list as
// it was.
bool WebParseJsonConfig::parseProjectInfo(std::string_view text, ProjectInfoInside& store) {
  rapidjson::Document doc;
  const Json* root = Decode(doc, text, kProjectFileName);
  bool failed = false;
  const Json* info = Member(root, "project_info");
  if (!info) {
    ParserTweeker::Error("project_info field not found!");
    failed = true;
  } else {
    ParserTweeker::Debug("qv_project.txt parse:");
    if (!info->IsObject()) {
      // A tolerant reader would find no members in it and pass a broken file as fine.
      ParserTweeker::Error("project_info field is not an object!");
      failed = true;
    } else if (const Json* langs = Member(info, "available_languages")) {
      if (!langs->IsArray()) {
        ParserTweeker::Error("KProjectInfo.availableLanguages = Incorrect input type!");
        failed = true;
      } else if (langs->Empty()) {
        // An empty array is valid and replaces the stored list with an empty one, unlike a missing
        // key.
        store.availableLanguages = TextList{};
        ParserTweeker::Debug("KProjectInfo.availableLanguages = Empty field!");
      } else {
        store.availableLanguages = ReadList(*langs, "KProjectInfo.availableLanguages");
      }
    }
  }
  if (failed) {
    ParserTweeker::Error("KProjectInfo parsing was finished with error(s)!");
    return false;
  }
  ParserTweeker::Debug("KProjectInfo was parsed successfully!");
  store._loaded = true;
  return true;
}

bool WebParseJsonConfig::parseBuildParams(std::string_view text, BuildParamsInside& store) {
  rapidjson::Document doc;
  const Json* root = Decode(doc, text, kBuildFileName);
  bool failed = false;
  const Json* params = Member(root, "build_params");
  if (!params) {
    ParserTweeker::Error("build_params field not found!");
    failed = true;
  } else {
    ParserTweeker::Debug("qv_builds.txt parse:");
    // The order of the tests matters: indexing is valid only on a non-empty array. Elements after
    // the first are ignored.
    const Json* build = params->IsArray() && !params->Empty() && (*params)[0].IsObject() ? &(*params)[0] : nullptr;
    if (!build) {
      ParserTweeker::Error("build_params field has no build object!");
      failed = true;
    } else {
      // A fault in "language" is reported but does not stop the parse: build_type is still checked.
      if (const Json* language = Member(build, "language"); !language) {
        ParserTweeker::Error("KBuildParams.language = Not found!");
        failed = true;
      } else if (!language->IsArray()) {
        ParserTweeker::Error("KBuildParams.language = Incorrect input type!");
        failed = true;
      } else if (language->Empty()) {
        store.language = TextList{};
        ParserTweeker::Debug("KBuildParams.language = Empty field!");
      } else {
        store.language = ReadList(*language, "KBuildParams.language");
      }

      if (const Json* type = Member(build, "build_type"); !type) {
        ParserTweeker::Error("KBuildParams.build_type = Not found!");
        failed = true;
      } else if (!type->IsString()) {
        ParserTweeker::Error("KBuildParams.build_type = Incorrect input type!");
        failed = true;
      } else {
        // Stored before it is checked, so an invalid type stays in the store; _loaded is then not
        // set, and on a fresh store GetBuildParams still returns nothing.
        store.build_type.emplace(type->GetString(), type->GetStringLength());
        const auto& valid = BuildTypes();
        if (std::find(valid.begin(), valid.end(), *store.build_type) == valid.end()) {
          ParserTweeker::Error("KBuildParams.build_type = no valid value!");
          failed = true;
        } else {
          ParserTweeker::Debug("KBuildParams.build_type = " + *store.build_type);
        }
      }
    }
  }
  if (failed) {
    ParserTweeker::Error("KBuildParams parsing was finished with error(s)!");
    return false;
  }
  ParserTweeker::Debug("KBuildParams was parsed successfully!");
  store._loaded = true;
  return true;
}

// A slash is added only when the folder lacks one; with no folder at all the bare name is
// returned.
std::string WebParseJsonConfig::FilePath(engine::Engine& engine, std::string_view name) {
  std::string folder = dataFolder.empty()
                           ? engine::PackagedDataFolder(engine.resources().Root().parent_path()).string()
                           : dataFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + std::string(name);
}

// Drops waiting callbacks without running them. It stops no running LoadFile task, so call it when
// no load is in progress.
void WebParseJsonConfig::ResetProcessState() {
  instance.reset();
  isInit = false;
  Init.DisconnectAll();
  dataFolder.clear();
  started_ = false;
  ProjectInfoInside::Instance() = {};
  BuildParamsInside::Instance() = {};
}

// `instance` is claimed here, ahead of any loading, so a StartParser that starts afterwards finds
// it and creates no second parser. started_ covers the case where the first parser is already
// gone.
void WebParseJsonConfig::Awake() {
  if (instance || started_) {
    duplicate_ = true;
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(&gameObject());
}

void WebParseJsonConfig::Start() {
  // Destroy may leave the object alive long enough for Start to run; the flag keeps a duplicate
  // from loading the files again.
  if (duplicate_) return;
  started_ = true;
  StartTask(LoadFile(std::string(kBuildFileName)));
  StartTask(LoadFile(std::string(kProjectFileName)));
}

// The name is passed by value so that the coroutine owns it; a reference to the temporary made in
// Start would dangle once the task suspends.
engine::Task WebParseJsonConfig::LoadFile(std::string name) {
  const std::string path = FilePath(engine(), name);
  std::optional<std::string> text;
  if (path.find("://") != std::string::npos) {
    engine::WebRequest request = engine::WebRequest::Get(path);
    // The reference stays valid because `request` is kept in the coroutine frame across
    // suspensions.
    co_await engine::WaitUntil{[&request] { return request.done(); }};
    // A failed request is a read failure: its body (an error page, a partial answer) is no file.
    if (request.result().ok)
      text = request.result().text;
    else
      ParserTweeker::Error("Problem reading file! Message: " + request.result().error + " (" + path + ")");
  } else {
    std::string error;
    text = ReadTextFile(path, error);
    if (!text) ParserTweeker::Error("Problem reading file! Message: " + error);
  }
  bool ok = false;
  if (text) {
    DropByteOrderMark(*text);
    ok = name == kBuildFileName ? parseBuildParams(*text, BuildParamsInside::Instance())
                                : parseProjectInfo(*text, ProjectInfoInside::Instance());
  }
  // EndInit is still called after a failure, but the faulty file's store is not marked loaded, so
  // Init is not raised.
  if (!ok) engine().RequestQuit();
  EndInit();
}

void WebParseJsonConfig::EndInit() {
  if (isInit || !ProjectInfoInside::Instance()._loaded || !BuildParamsInside::Instance()._loaded) return;
  // Set before Raise so that a callback calling isParseEnd runs its own callback at once, rather
  // than connecting it to Init just before DisconnectAll clears it.
  isInit = true;
  Init.Raise();
  Init.DisconnectAll();  // each waiting callback runs once; holding them longer keeps their captures alive
}

}  // namespace config::ConfigsParser
