/*
 * Tests a registry that knows component types by name: it prints their fields as JSON, creates and
 * copies components, refuses a name already taken, delivers messages to operations and wires
 * events to them. Each test has its own engine and log capture, but the registry is one shared
 * instance, so registrations outlast a test. Messages and destruction wait for the engine's next
 * step, which is why some tests act both before and after Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/RegistryTestTypes.h"

namespace enginetest {
namespace {

using engine::LogType;
using engine::Registry;

// SetUp runs before each test, so the same types are registered again and again in one process,
// and that must not log an error. The log is declared before the engine, so it captures from
// before the engine's construction until after its destruction.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }
  LogCapture log;
  engine::Engine engine;
};

TEST_F(RegistryTest, JsonPrintShowsFieldsWithReferencesAsPaths) {
  auto* board = engine.CreateObject("Board");
  auto* logic = engine.CreateObject("Logic");
  auto* inner = engine.CreateObject("Inner", logic);
  auto* p = board->AddComponent<Probe>();
  auto* r = inner->AddComponent<Receiver>();
  p->flag = true;
  p->count = -3;
  p->ratio = 0.1f;
  p->label = "say \"hi\"";
  p->shade = Shade::Right;
  p->size = {90, 45};
  p->offset = {1, 2, 3};
  p->tint = engine::Color::FromBytes(0xF2, 0xF0, 0xE6, 0x80);
  p->numbers = {1, 2};
  // 9 has no registered name in Shade, so it must print as a bare number beside "Left".
  p->shades = {Shade::Left, static_cast<Shade>(9)};
  p->target = inner;
  p->receiver = r;
  p->material = std::make_shared<engine::Material>(engine::Material{"top", {}, nullptr});
  p->objects = {logic, nullptr};
  p->receivers = {r};

  // Fields appear in the order of registration. A component prints as the path of its object, so
  // target and receiver read the same, and cellTemplate, never set, prints as null.
  EXPECT_EQ(Registry::Instance().ToJson(*p),
            R"({"type":"Probe","flag":true,"count":-3,"ratio":0.1,"label":"say \"hi\"","shade":"Right",)"
            R"("size":[90.0,45.0],"offset":[1.0,2.0,3.0],"tint":"#F2F0E680","numbers":[1,2],"shades":["Left",9],)"
            R"("target":"Logic/Inner","receiver":"Logic/Inner","material":"top","cellTemplate":null,)"
            R"("objects":["Logic",null],"receivers":["Logic/Inner"]})");
  EXPECT_EQ(Registry::Instance().ToJson(*r), R"({"type":"Receiver"})");
}

TEST_F(RegistryTest, CreatesByNameAndCopiesFields) {
  auto& reg = Registry::Instance();
  EXPECT_EQ(reg.Create("Nope"), nullptr);
  auto created = reg.Create("Probe");
  ASSERT_NE(dynamic_cast<Probe*>(created.get()), nullptr);

  auto* from = engine.CreateObject("A")->AddComponent<Probe>();
  auto* other = engine.CreateObject("B");
  from->count = 5;
  from->numbers = {4};
  from->target = other;
  auto* to = engine.CreateObject("C")->AddComponent<Probe>();
  ASSERT_TRUE(reg.CopyFields(*from, *to, {}));
  EXPECT_EQ(to->count, 5);
  EXPECT_EQ(to->numbers, std::vector<int>{4});
  // A reference is copied as a reference: both probes now point to the same object, and no clone
  // is made.
  EXPECT_EQ(to->target, other);
  EXPECT_FALSE(reg.CopyFields(*from, *engine.CreateObject("D")->AddComponent<Receiver>(), {}));
}

// The first holder keeps the name: Find still gives Probe, and the attempt leaves one error in the
// log.
TEST_F(RegistryTest, ANameTakenByAnotherTypeIsRefused) {
  class Impostor : public engine::Component {};
  Registry::Instance().Register<Impostor>("Probe", [](engine::TypeBuilder<Impostor>&) {});
  EXPECT_EQ(Registry::Instance().Find("Probe")->type, std::type_index(typeid(Probe)));
  ASSERT_EQ(log.Of(LogType::Error).size(), 1u);
  EXPECT_NE(log.Of(LogType::Error)[0].find("cannot take the name \"Probe\""), std::string::npos);
}

TEST_F(RegistryTest, SendMessageReachesOperationsByNameOnTheNextFrame) {
  Registry::Instance().InstallMessageHandler(engine);
  auto* r = engine.CreateObject("Bridge")->AddComponent<Receiver>();

  engine.SendMessage("Bridge", "SetText", "ready");
  // Ping takes no argument, so the text is dropped and the call is recorded without it.
  engine.SendMessage("Bridge", "Ping", "ignored");
  EXPECT_TRUE(r->calls.empty()) << "messages wait for the frame";
  engine.Step();
  EXPECT_EQ(r->calls, (std::vector<std::string>{"SetText ready", "Ping"}));

  // An operation that takes anything but a string cannot take a message; neither can a missing one.
  r->calls.clear();
  // The "3" is not converted to an int: SetNumber is reported just like the missing Jump. The
  // warnings come in the order the messages were sent.
  engine.SendMessage("Bridge", "SetNumber", "3");
  engine.SendMessage("Bridge", "Jump", "");
  engine.SendMessage("Nobody", "Ping", "");
  engine.Step();
  EXPECT_TRUE(r->calls.empty());
  const auto warnings = log.Of(LogType::Warning);
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("has no handler SetNumber"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("has no handler Jump"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("\"Nobody\""), std::string::npos) << warnings[2];
}

// A connection does not keep its target alive. After the step the entry stays in the wiring with
// an empty target, and raising the event passes over it. From then on r points to a destroyed
// component, so its calls must not be read.
TEST_F(RegistryTest, ConnectedTargetThatDiedIsSkipped) {
  auto& reg = Registry::Instance();
  auto* p = engine.CreateObject("A")->AddComponent<Probe>();
  auto* target = engine.CreateObject("B");
  auto* r = target->AddComponent<Receiver>();
  const auto* ping = reg.Find("Receiver")->FindOperation("Ping");
  ASSERT_TRUE(reg.Connect(*p, *reg.Find("Probe")->FindEvent("fired"), *r, *ping, nullptr));
  p->fired.Raise();
  EXPECT_EQ(r->calls.size(), 1u);

  engine.Destroy(target);
  p->fired.Raise();  // destroyed this frame, not yet gone
  engine.Step();
  p->fired.Raise();  // gone: the weak target is empty
  EXPECT_EQ(reg.WiringOf(*p).size(), 1u);
  EXPECT_EQ(reg.WiringOf(*p)[0].target.get(), nullptr);
}

}  // namespace
}  // namespace enginetest
