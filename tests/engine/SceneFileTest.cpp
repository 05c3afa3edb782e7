/*
 * Feeds scene files and scene text to the loader and compares the resulting objects, references
 * and event connections with what was written. Good scenes go through the engine's build list,
 * while most faulty ones are short JSON strings made by the helpers and handed straight to
 * LoadSceneText. A faulty scene must report every error under its file name and leave the engine
 * empty, with no component woken. A texture that cannot be loaded is the exception: it logs an
 * error and the scene still loads.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/LogCapture.h"
#include "engine/RegistryTestTypes.h"
#include "engine/core/SceneFile.h"

namespace enginetest {
namespace {

using engine::Color;
using engine::LogType;
using engine::Vec2;
using engine::Vec3;

// Each test gets its own engine and log capture, so the error lines it reads belong to it alone.
// The error table reuses this fixture through inheritance.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestTypes(); }

  // Through the engine's own scene loading, as the game does it.
  bool LoadFixture(const std::string& name) {
    engine.SetSceneLoader(engine::LoadSceneFile);
    // A build list with a single entry, so the scene just named is index 0. The file name and the
    // scene name are the same apart from ".json".
    engine.SetBuildList({{name, std::string(ISOPAINT_TEST_DIR) + "/engine/fixtures/" + name + ".json", {}}});
    return engine.LoadSceneNow(0);
  }
  Receiver& ReceiverAt(const char* path) {
    auto* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<Receiver>();
  }

  LogCapture log;
  engine::Engine engine;
};

TEST_F(SceneFileTest, EveryFieldKindLands) {
  ASSERT_TRUE(LoadFixture("every_field"));
  EXPECT_TRUE(log.Of(LogType::Error).empty());

  auto* board = engine.FindPath("Board");
  auto* logic = engine.FindPath("Logic");
  auto* inner = engine.FindPath("Logic/Inner");
  auto* panel = engine.FindPath("Panel");
  // All four lookups must succeed before the checks below follow the pointers. Panel is inactive,
  // so this also shows that FindPath reaches inactive objects.
  ASSERT_TRUE(board && logic && inner && panel);
  const auto probes = board->GetComponents<Probe>();
  // Board carries two probes: the second supplies another way of giving a colour and a second user
  // of the same material.
  ASSERT_EQ(probes.size(), 2u);
  const Probe& p = *probes[0];

  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 42);
  EXPECT_FLOAT_EQ(p.ratio, 0.25f);
  EXPECT_EQ(p.label, "hello");
  EXPECT_EQ(p.shade, Shade::Right);
  EXPECT_EQ(p.size, Vec2(90, 45));
  EXPECT_EQ(p.offset, Vec3(1, 2, 0));
  EXPECT_EQ(p.tint, Color::FromBytes(255, 0, 0, 128));
  // Uses fractions that whole bytes cannot express exactly, such as 0.5, which would be 127.5 of
  // 255. Rounding to bytes on the way would fail here.
  EXPECT_EQ(probes[1]->tint, (Color{0.5f, 0.25f, 1, 1}));
  EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p.shades, (std::vector<Shade>{Shade::Left, Shade::Right, Shade::Top}));

  // References point forward to objects defined later in the file.
  EXPECT_EQ(p.target, inner);
  EXPECT_EQ(p.receiver, logic->GetComponent<Receiver>());
  // An empty entry in a list of references keeps its place as a null pointer; it is neither
  // dropped nor an error, so later indices do not shift.
  EXPECT_EQ(p.objects, (std::vector<engine::GameObject*>{logic, nullptr, panel}));
  EXPECT_EQ(p.receivers, (std::vector<Receiver*>{logic->GetComponent<Receiver>(), inner->GetComponent<Receiver>()}));
  EXPECT_TRUE(p.awokeWithReceiver) << "a component woke before the scene's references were resolved";

  // Materials are shared by identity.
  ASSERT_NE(p.material, nullptr);
  // Compares pointers: two materials with equal colours would not do, since a change to one must
  // show wherever it is used.
  EXPECT_EQ(p.material, probes[1]->material);
  EXPECT_EQ(p.material->name, "top");
  EXPECT_EQ(p.material->color, Color::FromBytes(0xF2, 0xF0, 0xE6));

  // The template is a hidden, never-woken tree.
  ASSERT_NE(p.cellTemplate, nullptr);
  EXPECT_EQ(p.cellTemplate, engine.FindPath("__templates/Cell"));
  EXPECT_FALSE(p.cellTemplate->activeInHierarchy());
  auto* tri = p.cellTemplate->FindChild("Tri");
  ASSERT_NE(tri, nullptr);
  EXPECT_EQ(tri->GetComponent<Receiver>()->awakeCount, 0);
  // A search by name does not see templates, although the full path above finds them. Game code
  // looking for "Cell" must not get the hidden original.
  EXPECT_EQ(engine.Find("Cell"), nullptr);

  EXPECT_EQ(board->layer, 3);
  EXPECT_EQ(board->transform.localPosition, Vec3(1, 2, 3));
  EXPECT_EQ(board->transform.localEulerAngles, Vec3(0, 0, 90));
  EXPECT_EQ(board->transform.localScale, Vec3(2, 2, 1));
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_NE(panel->rect(), nullptr);
  EXPECT_EQ(panel->rect()->anchorMin, Vec2(0, 0));
  EXPECT_EQ(panel->rect()->anchorMax, Vec2(1, 1));
  EXPECT_EQ(panel->rect()->pivot, Vec2(0, 1));
  EXPECT_EQ(panel->rect()->anchoredPosition, Vec2(10, -20));
  EXPECT_EQ(panel->rect()->sizeDelta, Vec2(-40, 30));
  // Board is given no rect, so it must have none; a default one would turn every object into a
  // laid-out one.
  EXPECT_EQ(board->rect(), nullptr);
}

TEST_F(SceneFileTest, ConnectionsPassPayloadsAndConstants) {
  ASSERT_TRUE(LoadFixture("every_field"));
  Probe& p = *engine.FindPath("Board")->GetComponent<Probe>();
  // References to the live call lists, so the clears below empty what the receivers themselves
  // write to.
  auto& logic = ReceiverAt("Logic").calls;
  auto& inner = ReceiverAt("Logic/Inner").calls;

  p.fired.Raise();
  // One event reaches two operations in file order. The event carries nothing, so the 3 must come
  // from the connection's constant.
  EXPECT_EQ(logic, (std::vector<std::string>{"Ping", "SetNumber 3"}));

  logic.clear();
  p.counted.Raise(9);
  // Here the connection has no constant and passes on the raised value.
  EXPECT_EQ(logic, (std::vector<std::string>{"SetNumber 9"}));

  // A payload of any type travels by reference: the first listener's change is seen by the next.
  logic.clear();
  Grid grid;
  // Logic's Fill adds the 7 to the caller's own grid and then Inner counts one cell. A copy made
  // for each listener would leave grid empty and make Inner record "Count 0".
  p.produced.Raise(grid);
  EXPECT_EQ(grid.cells, (std::vector<int>{7}));
  EXPECT_EQ(logic, (std::vector<std::string>{"Fill 1"}));
  EXPECT_EQ(inner, (std::vector<std::string>{"Count 1"}));

  logic.clear();
  p.shown.Raise(grid);
  // The grid still holds the one cell added above. This event passes it as const, which is enough
  // for Count; the error table shows that Fill is refused here.
  EXPECT_EQ(logic, (std::vector<std::string>{"Count 1"}));

  logic.clear();
  p.said.Raise("hi");
  // Only "SetText hi" takes the raised text. The other calls ignore the payload and use constants,
  // one for each kind a file can give, or none for Ping. The ratio has six decimals because the
  // receiver records it as text.
  EXPECT_EQ(logic, (std::vector<std::string>{"Ping", "SetText hi", "SetText fixed", "SetShade 1", "SetFlag true",
                                             "SetRatio 1.500000"}));
}

// A scene with object "A" carrying `components`, and "Logic" with a Receiver.
std::string WithComponents(const std::string& components) {
  // "components" is pasted in unquoted, so it must be valid JSON for the inside of an array. Logic
  // comes after A, which makes every reference from A to it a forward one. The material "top" and
  // the template "Cell" exist so that a wrong name fails for being unknown, not because the scene
  // has none.
  return R"({"materials": {"top": {"color": "#FFFFFF"}}, "templates": {"Cell": {}},
             "objects": [{"name": "A", "components": [)" +
         components + R"(]}, {"name": "Logic", "components": [{"type": "Receiver"}]}]})";
}

std::string Connection(const std::string& event, const std::string& body) {
  // "body" holds the remaining members of the connection without braces. With "fired" and "call":
  // "Jump" the result is a Probe on A whose fired list has one entry aimed at Logic's Receiver, so
  // errors are reported at Probe.fired[0].
  return WithComponents(R"({"type": "Probe", ")" + event + R"(": [{"target": "Logic", "component": "Receiver", )" + body + "}]}");
}

// An object named "N" whose only child is another, `levels` deep.
std::string NestedObject(int levels) {
  std::string json;
  // Opens every level and leaves it open; all but the first are preceded by the "children" key of
  // the level above.
  for (int k = 0; k < levels; ++k) json += std::string(k ? R"(, "children": [)" : "") + R"({"name": "N")";
  // Closes from the inside out. For two levels the first pass adds "}]", ending the child and its
  // list, and the last adds "}", giving {"name": "N", "children": [{"name": "N"}]}. Looping keeps
  // 20000 levels from using up the stack here.
  for (int k = 0; k < levels; ++k) json += k + 1 < levels ? "}]" : "}";
  return json;
}

// The path of the deepest object a file may hold: 100 levels of "N".
std::string DeepestPath() {
  std::string path = "N";
  // Starts at 1 because the first "N" is already there: 99 additions make 100 names.
  for (int k = 1; k < 100; ++k) path += "/N";
  return path;
}

struct BadScene {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits only.
  const char* name;
  std::string json;
  std::string expected;  // a fragment of one error line
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScene. It keeps a failure report to the short name; the JSON of some cases runs to hundreds
// of thousands of characters.
void PrintTo(const BadScene& scene, std::ostream* os) { *os << scene.name; }

// Keeps the engine, log and type registration of the fixture and adds the table row as parameter.
class SceneFileErrorTest : public SceneFileTest, public ::testing::WithParamInterface<BadScene> {};

TEST_P(SceneFileErrorTest, NamesFileObjectAndField) {
  // A refused scene leaves no component to ask, so wakes are counted process-wide. Earlier tests
  // have raised the counter too, hence the comparison with its value before the load.
  const int wakesBefore = Receiver::wakesInProcess;
  EXPECT_FALSE(engine::LoadSceneText(engine, "bad.json", GetParam().json));

  const auto errors = log.Of(LogType::Error);
  ASSERT_FALSE(errors.empty());
  bool found = false;
  for (const auto& line : errors) {
    // Holds for every line, including follow-up errors; the expected fragment needs to be in just
    // one of them.
    EXPECT_EQ(line.rfind("bad.json: ", 0), 0u) << line;
    found = found || line.find(GetParam().expected) != std::string::npos;
  }
  EXPECT_TRUE(found) << "no error line contains: " << GetParam().expected << "\nfirst line: " << errors.front();

  // All or nothing: no object stays, no component woke.
  EXPECT_TRUE(engine.RootObjects().empty());
  EXPECT_EQ(Receiver::wakesInProcess, wakesBefore);
  // Runs a frame after the refusal, so that anything still queued for the discarded objects would
  // show up here.
  engine.Step();
}

// Most rows spoil one thing in a scene that would otherwise load, and the fragment pins down where
// the error is reported: object path, then component and field, then list index. Depth is tested
// at two points: 101 nested objects are valid JSON and fail at the object limit with a path, while
// 100000 open brackets fail in the JSON parser with an offset. TemplatePathIsRelative shows that
// inside a template, paths start at the template's own root.
const BadScene kBadScenes[] = {
    // Field values.
    {"IntFromText", WithComponents(R"({"type": "Probe", "count": "ten"})"), R"(bad.json: A: Probe.count: expected an integer, got "ten")"},
    {"IntFromDouble", WithComponents(R"({"type": "Probe", "count": 1.5})"), "A: Probe.count: expected an integer, got 1.5"},
    {"BoolFromNumber", WithComponents(R"({"type": "Probe", "flag": 1})"), "A: Probe.flag: expected a boolean, got 1"},
    {"FloatFromText", WithComponents(R"({"type": "Probe", "ratio": "half"})"), R"(A: Probe.ratio: expected a number, got "half")"},
    {"StringFromNumber", WithComponents(R"({"type": "Probe", "label": 3})"), "A: Probe.label: expected a string, got 3"},
    {"Vec2TooLong", WithComponents(R"({"type": "Probe", "size": [1, 2, 3]})"), "A: Probe.size: expected [x, y], got [1,2,3]"},
    {"Vec3TooShort", WithComponents(R"({"type": "Probe", "offset": [1]})"), "A: Probe.offset: expected [x, y, z], got [1]"},
    {"ColorBadHex", WithComponents(R"({"type": "Probe", "tint": "#GG0000"})"), R"(A: Probe.tint: expected a colour)"},
    {"ColorBadLength", WithComponents(R"({"type": "Probe", "tint": "#FFF"})"), R"(Probe.tint: expected a colour)"},
    {"EnumUnknownName", WithComponents(R"({"type": "Probe", "shade": "Purple"})"), R"(A: Probe.shade: expected a Shade name or number, got "Purple")"},
    {"EnumUnknownNumber", WithComponents(R"({"type": "Probe", "shade": 3})"), "A: Probe.shade: expected a Shade name or number, got 3"},
    {"ListElement", WithComponents(R"({"type": "Probe", "numbers": [1, "two"]})"), R"(A: Probe.numbers[1]: expected an integer, got "two")"},
    {"ListNotArray", WithComponents(R"({"type": "Probe", "shades": "Left"})"), R"(A: Probe.shades: expected a list, got "Left")"},
    // References.
    {"UnknownMaterial", WithComponents(R"({"type": "Probe", "material": {"material": "gold"}})"), R"(A: Probe.material: no material "gold")"},
    {"UnknownTemplate", WithComponents(R"({"type": "Probe", "cellTemplate": {"template": "Dot"}})"), R"(A: Probe.cellTemplate: no template "Dot")"},
    {"UnknownPath", WithComponents(R"({"type": "Probe", "target": {"object": "Logic/Missing"}})"), R"(A: Probe.target: no object at "Logic/Missing")"},
    {"PathAsBareString", WithComponents(R"({"type": "Probe", "target": "Logic"})"), R"(A: Probe.target: expected {"object": path})"},
    {"ComponentMissingOnObject", WithComponents(R"({"type": "Probe", "receiver": {"object": "A"}})"), R"(A: Probe.receiver: "A" has no Receiver)"},
    {"UnknownPathInList", WithComponents(R"({"type": "Probe", "receivers": [{"object": "Logic"}, {"object": "Nowhere"}]})"), R"(A: Probe.receivers[1]: no object at "Nowhere")"},
    {"TemplatePathIsRelative", R"({"templates": {"Cell": {"components": [{"type": "Probe", "target": {"object": "Tri"}}]}}})", R"(bad.json: __templates/Cell: Probe.target: no object at "Tri")"},
    // Types and fields.
    {"UnknownType", WithComponents(R"({"type": "Nope"})"), "bad.json: A: Nope: unknown component type"},
    {"UnknownField", WithComponents(R"({"type": "Probe", "colour": 1})"), "A: Probe.colour: no such field or event"},
    {"ComponentWithoutType", WithComponents(R"({"count": 1})"), R"(A: components[0]: expected {"type": name, ...})"},
    // Connections.
    {"UnknownOperation", Connection("fired", R"("call": "Jump")"), "A: Probe.fired[0].call: Receiver has no operation Jump"},
    {"UnknownTarget", WithComponents(R"({"type": "Probe", "fired": [{"target": "Nobody", "component": "Receiver", "call": "Ping"}]})"), R"(A: Probe.fired[0].target: no object at "Nobody")"},
    {"TargetLacksComponent", WithComponents(R"({"type": "Probe", "fired": [{"target": "A", "component": "Receiver", "call": "Ping"}]})"), R"(A: Probe.fired[0].component: "A" has no Receiver)"},
    {"UnknownTargetType", WithComponents(R"({"type": "Probe", "fired": [{"target": "Logic", "component": "Ghost", "call": "Ping"}]})"), "A: Probe.fired[0].component: Ghost: unknown component type"},
    {"PayloadTypeMismatch", Connection("counted", R"("call": "SetText")"), "A: Probe.counted[0]: operation SetText takes string, event counted passes int"},
    {"NoPayloadForArgument", Connection("fired", R"("call": "SetNumber")"), "A: Probe.fired[0]: operation SetNumber takes int; event fired passes nothing"},
    {"ConstPayloadToMutableArgument", Connection("shown", R"("call": "Fill")"), "A: Probe.shown[0]: operation Fill changes its enginetest::Grid, event shown passes it const"},
    {"ConstantForNoArgument", Connection("fired", R"("call": "Ping", "arg": 1)"), "A: Probe.fired[0]: operation Ping takes no argument"},
    {"ConstantOfWrongType", Connection("fired", R"("call": "SetNumber", "arg": "x")"), R"(A: Probe.fired[0].arg: expected an integer, got "x")"},
    {"ConstantOfPayloadType", Connection("fired", R"("call": "Fill", "arg": 1)"), R"(operation Fill takes enginetest::Grid, which a scene file cannot give as "arg")"},
    {"ConnectionWithoutCall", Connection("fired", R"("arg": 1)"), R"(A: Probe.fired[0]: a connection needs "call")"},
    {"ConnectionUnknownMember", Connection("fired", R"("call": "Ping", "when": "now")"), R"(A: Probe.fired[0]: unknown member "when")"},
    {"ConnectionsNotAList", WithComponents(R"({"type": "Probe", "fired": {"target": "Logic"}})"), "A: Probe.fired: expected a list of connections"},
    // Objects.
    {"TransformElement", R"({"objects": [{"name": "A", "transform": {"position": [1, "x"]}}]})", "A: transform.position: expected [x, y, z]"},
    {"TransformUnknownPart", R"({"objects": [{"name": "A", "transform": {"skew": [1, 2]}}]})", R"(A: transform: unknown member "skew")"},
    {"RectSize", R"({"objects": [{"name": "A", "rect": {"size": 5}}]})", "A: rect.size: expected [x, y], got 5"},
    {"ActiveNotBool", R"({"objects": [{"name": "A", "active": "yes"}]})", R"(A: active: expected a boolean, got "yes")"},
    {"LayerNotInt", R"({"objects": [{"name": "A", "layer": 1.5}]})", "A: layer: expected an integer, got 1.5"},
    {"UnknownObjectMember", R"({"objects": [{"name": "A", "colour": 1}]})", R"(A: unknown member "colour")"},
    {"ObjectWithoutName", R"({"objects": [{"name": "A"}, {"components": []}]})", R"(objects[1]: an object needs a "name")"},
    {"ChildWithoutName", R"({"objects": [{"name": "A", "children": [{}]}]})", R"(A: children[0]: an object needs a "name")"},
    {"NestedTooDeep", R"({"objects": [)" + NestedObject(101) + "]}",
     "bad.json: " + DeepestPath() + ": children: more than 100 levels of nesting"},
    {"NestedThousandsDeep", R"({"objects": [)" + NestedObject(20000) + "]}",
     "bad.json: " + DeepestPath() + ": children: more than 100 levels of nesting"},
    {"TemplateNestedTooDeep", R"({"templates": {"N": )" + NestedObject(101) + "}}",
     "bad.json: __templates/" + DeepestPath() + ": children: more than 100 levels of nesting"},
    // File level.
    {"MaterialColor", R"({"materials": {"m": {"color": "red"}}, "objects": [{"name": "A"}]})", R"(bad.json: materials.m.color: expected a colour)"},
    {"UnknownTopMember", R"({"objets": [{"name": "A"}]})", R"(bad.json: unknown member "objets")"},
    {"ObjectsNotAList", R"({"objects": {"name": "A"}})", "bad.json: objects: expected a list of objects"},
    {"NotAnObject", "[1]", "bad.json: expected an object"},
    {"Truncated", R"({"objects": [)", "bad.json: invalid JSON at offset"},
    {"DeepNesting", R"({"objects": )" + std::string(100000, '['), "bad.json: invalid JSON at offset"},
};

// Names each test after its row instead of its index, so one case can be picked with a filter and
// keeps its name when rows are inserted above it.
INSTANTIATE_TEST_SUITE_P(BadScenes, SceneFileErrorTest, ::testing::ValuesIn(kBadScenes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneFileTest, ReportsEveryErrorNotJustTheFirst) {
  const char* json = R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "count": "x", "flag": 2}]},
      {"name": "B", "components": [{"type": "Nope"}]}]})";
  EXPECT_FALSE(engine::LoadSceneText(engine, "two.json", json));
  // The exact list fixes the order as well. The unknown type on B comes before the field errors on
  // A, although A is first in the file: types are settled for all objects before field values are
  // reported. Within A, both bad fields are listed, so one does not hide the other.
  EXPECT_EQ(log.Of(LogType::Error),
            (std::vector<std::string>{"two.json: B: Nope: unknown component type",
                                      R"(two.json: A: Probe.count: expected an integer, got "x")",
                                      "two.json: A: Probe.flag: expected a boolean, got 2"}));
}

TEST_F(SceneFileTest, NestingUpToTheLimitLoads) {
  // Exactly at the limit: 100 levels load, and the table above shows 101 refused.
  ASSERT_TRUE(engine::LoadSceneText(engine, "deep.json", R"({"objects": [)" + NestedObject(100) + "]}"));
  EXPECT_TRUE(log.Of(LogType::Error).empty());
  const auto* deepest = engine.FindPath(DeepestPath());
  ASSERT_NE(deepest, nullptr);
  // The object at the hundredth name has no children, so the tree was neither cut short nor
  // extended.
  EXPECT_TRUE(deepest->children().empty());
  // Path must give back the same string that found the object.
  EXPECT_EQ(deepest->Path(), DeepestPath());
}

TEST_F(SceneFileTest, MissingFileIsAnErrorThroughTheEngine) {
  engine.SetSceneLoader(engine::LoadSceneFile);
  engine.SetBuildList({{"gone", "scenes/no_such_scene.json", {}}});
  engine.LoadSceneNow(0);
  const auto errors = log.Of(LogType::Error);
  ASSERT_FALSE(errors.empty());
  // The message begins with the path as given in the build list, not with the scene's name "gone".
  EXPECT_EQ(errors.front(), "scenes/no_such_scene.json: cannot read the scene file");
}

}  // namespace
// A picture that cannot be loaded costs only itself: the material keeps its colour, the scene loads.
TEST_F(SceneFileTest, AMaterialTextureThatCannotLoadIsOneLineNotAFailedScene) {
  EXPECT_TRUE(engine::LoadSceneText(engine, "tex.json",
                                    R"({"materials": {"m": {"color": "#FF0000", "texture": "wood"}}, "objects": [{"name": "A"}]})"));
  EXPECT_NE(engine.FindPath("A"), nullptr);
  // The texture problem is logged as an error although the load returns true, so an error line
  // alone does not mean that a scene was refused.
  EXPECT_EQ(log.Of(LogType::Error),
            (std::vector<std::string>{R"(tex.json: materials.m.texture: texture "wood" cannot be loaded; the material draws its colour alone)"}));
}


}  // namespace enginetest
