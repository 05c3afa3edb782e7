/*
 * Loads a scene with templates through the engine and checks what Instantiate makes of them. A
 * copy must point at its own children wherever the template pointed at its own, keep references to
 * objects outside, and wake only after both are in place. One helper carries the main check by
 * raising the copy's events and reading which receivers recorded a call. Since receivers keep
 * their call lists between raises, the order of the checks matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/LogCapture.h"
#include "engine/RegistryTestTypes.h"
#include "engine/core/SceneFile.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Instantiate;
using engine::LogType;

class SceneFileTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the load, which looks component types up by the names in the file.
    RegisterTestTypes();
    engine.SetSceneLoader(engine::LoadSceneFile);
    engine.SetBuildList({{"templates", std::string(ISOPAINT_TEST_DIR) + "/engine/fixtures/templates.json", {}}});
    ASSERT_TRUE(engine.LoadSceneNow(0));
    cell = engine.FindPath("__templates/Cell");
    grid = engine.FindPath("Grid");
    logic = engine.FindPath("Logic")->GetComponent<Receiver>();
    ASSERT_TRUE(cell && grid && logic);
  }

  // The copy's references and wiring stay inside the copy, and reach Logic outside it.
  static void ExpectSelfContained(GameObject* copy, Receiver* logic) {
    // Looked up from the copy and not by a scene path, since several copies may share the same
    // names.
    GameObject* tri = copy->FindChild("Tri");
    ASSERT_NE(tri, nullptr);
    auto* probe = copy->GetComponent<Probe>();
    auto* triReceiver = tri->GetComponent<Receiver>();
    ASSERT_TRUE(probe && triReceiver);
    EXPECT_EQ(probe->target, tri);
    EXPECT_EQ(probe->receiver, triReceiver);
    // Mixes both kinds in one list: copy and Tri must be remapped, while Logic's object must stay
    // the original.
    EXPECT_EQ(probe->objects, (std::vector<GameObject*>{copy, tri, &logic->gameObject()}));
    EXPECT_EQ(probe->receivers, (std::vector<Receiver*>{triReceiver, logic}));

    // Logic is shared by all copies and may hold calls from an earlier check. The Tri receiver is
    // not cleared, so the comparison below also proves that nothing reached it before.
    logic->calls.clear();
    probe->fired.Raise();
    probe->said.Raise("x");
    probe->counted.Raise(5);
    // The raised "x" does not appear: this connection carries its own constant, "from cell", which
    // must survive the copying.
    EXPECT_EQ(triReceiver->calls, (std::vector<std::string>{"Ping", "SetText from cell"}));
    EXPECT_EQ(logic->calls, (std::vector<std::string>{"SetNumber 5"}));
  }

  LogCapture log;
  engine::Engine engine;
  GameObject* cell = nullptr;
  GameObject* grid = nullptr;
  Receiver* logic = nullptr;
};

TEST_F(SceneFileTemplateTest, CopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* copy = Instantiate(*cell, grid);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), grid);
  EXPECT_EQ(copy->name(), "Cell");
  EXPECT_TRUE(copy->activeInHierarchy()) << "the copy follows the template root's own flag, not its hidden parent";
  EXPECT_EQ(copy->layer, 2);
  EXPECT_EQ(copy->transform.localPosition, engine::Vec3(5, 6, 0));
  EXPECT_EQ(copy->transform.localEulerAngles, engine::Vec3(0, 0, 180));
  ASSERT_NE(copy->FindChild("Tri")->rect(), nullptr);
  EXPECT_EQ(copy->FindChild("Tri")->rect()->sizeDelta, engine::Vec2(90, 45));

  auto* probe = copy->GetComponent<Probe>();
  auto* original = cell->GetComponent<Probe>();
  EXPECT_EQ(probe->count, 4);
  EXPECT_EQ(probe->material, original->material) << "materials are shared, not copied";
  // The Hidden template lies outside the copied tree, so the reference still names the original
  // and no second template is made.
  EXPECT_EQ(probe->cellTemplate, engine.FindPath("__templates/Hidden"));
  ExpectSelfContained(copy, logic);

  // The template itself is untouched and its receiver got none of the copy's calls.
  EXPECT_EQ(original->target, cell->FindChild("Tri"));
  EXPECT_TRUE(cell->FindChild("Tri")->GetComponent<Receiver>()->calls.empty());
  // The template sits under an inactive parent, so copying it must not wake it.
  EXPECT_EQ(original->awakeCount, 0);
}

TEST_F(SceneFileTemplateTest, CopyWakesOnlyWhenComplete) {
  auto* probe = Instantiate(*cell, grid)->GetComponent<Probe>();
  EXPECT_EQ(probe->awakeCount, 1);
  // The probe notes during its wake whether its receiver was already set. Waking it before
  // references are remapped would leave this false.
  EXPECT_TRUE(probe->awokeWithReceiver);
}

TEST_F(SceneFileTemplateTest, CopyOfACopyIsSelfContained) {
  GameObject* first = Instantiate(*cell, grid);
  // Without a parent the copy becomes a root object. Its source is itself a copy, so remapping
  // must work from live objects and not from the scene file.
  GameObject* second = Instantiate(*first, nullptr);
  EXPECT_EQ(second->parent(), nullptr);
  ExpectSelfContained(second, logic);
  // Checked before first raises its own events; afterwards its receiver would hold calls and could
  // no longer show that second's stayed inside second.
  EXPECT_TRUE(first->FindChild("Tri")->GetComponent<Receiver>()->calls.empty());
  ExpectSelfContained(first, logic);
}

TEST_F(SceneFileTemplateTest, InactiveTemplateRootGivesAnInactiveCopy) {
  GameObject* copy = Instantiate(*engine.FindPath("__templates/Hidden"), grid);
  auto* receiver = copy->GetComponent<Receiver>();
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(receiver->awakeCount, 0);
  // The wake is postponed, not lost: it comes with the first activation.
  copy->SetActive(true);
  EXPECT_EQ(receiver->awakeCount, 1);
}

TEST_F(SceneFileTemplateTest, UnregisteredComponentIsLeftOutWithAnError) {
  // Local to this test and absent from the registry, so Instantiate has no description to copy it
  // by.
  class Unlisted : public engine::Component {};
  GameObject* source = engine.CreateObject("Source");
  source->AddComponent<Unlisted>();
  source->AddComponent<Receiver>();
  GameObject* copy = Instantiate(*source, nullptr);
  EXPECT_EQ(copy->components().size(), 1u);
  EXPECT_NE(copy->GetComponent<Receiver>(), nullptr);
  const auto errors = log.Of(LogType::Error);
  // Exactly one line: the Receiver beside it copies without complaint, and the message names the
  // source object.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Instantiate: Source: "), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace enginetest
