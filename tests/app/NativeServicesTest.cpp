// The run's native services without a Java VM: the mock choice in the dump, the message command.
#include <gtest/gtest.h>

#include <sstream>

#include "ads/bridge/NativeBridge.h"
#include "app/Dump.h"
#include "app/NativeServices.h"
#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Java.h"

TEST(NativeServices, MockRunDumpsEmptyRecordsAndStartsNoJavaVm) {
  // Both tests register the commands in the same process, so registering has to bear being
  // repeated.
  app::RegisterNativeCommands();
  engine::Engine engine;
  app::AttachNative(engine, app::Options{});
  const rapidjson::Document dump = app::BuildDump(engine, app::DumpProviders::Global());
  const rapidjson::Value* native = app::FindJsonPath(dump, "native");
  ASSERT_NE(native, nullptr);
  // The exact text also fixes the order of the keys, so a field added to this part of the dump
  // needs a change here.
  EXPECT_EQ(app::ToJson(*native), R"({"bridge":"mock","calls":[],"analyticsCalls":[],"droppedMessages":0})");
  EXPECT_FALSE(engine::java::Started());
  app::DetachNative();
}

TEST(NativeServices, MessageCommandQueuesForTheNextFrame) {
  app::RegisterNativeCommands();
  engine::Engine engine;
  std::vector<std::string> delivered;
  engine.SetMessageHandler([&](engine::Component&, const std::string& handler, const std::string& text) {
    delivered.push_back(handler + "|" + text);
    return true;
  });
  struct Target final : engine::Component {};
  engine.CreateObject("QvEvents")->AddComponent<Target>();
  std::string error;
  // There are two layers of quoting: the C++ literal yields \" in the script, and the script
  // parser turns that into a plain quote inside the quoted text.
  auto script = app::ParseScript("message QvEvents onAdEvent \"{\\\"event\\\": \\\"imp\\\"}\"\nmessage QvEvents onInterstitialLoaded\n",
                                 "t.script", app::ScriptCommands::Global(), error);
  ASSERT_TRUE(script) << error;
  std::ostringstream out, err;
  app::ScriptRunner runner(std::move(*script), engine, app::DumpProviders::Global(), out, err);
  EXPECT_FALSE(runner.WantsFrame());  // both queued, no frame taken
  EXPECT_TRUE(delivered.empty());
  engine.Step();
  // Messages arrive in script order, and one written without a text is delivered with an empty
  // string.
  EXPECT_EQ(delivered, (std::vector<std::string>{R"(onAdEvent|{"event": "imp"})", "onInterstitialLoaded|"}));

  // Leaving out the handler is refused at parse time, so no runner is needed to see the error.
  EXPECT_FALSE(app::ParseScript("message QvEvents\n", "t.script", app::ScriptCommands::Global(), error));
  EXPECT_NE(error.find("message OBJECT HANDLER TEXT"), std::string::npos) << error;
}
