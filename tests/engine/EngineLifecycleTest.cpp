// The frame loop's contract with components: lifecycle order, deferred destroy, scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "LogCapture.h"

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Time;

namespace {

// Records every hook it receives into a shared journal, prefixed with its tag.
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnGUI() override { Log("OnGUI"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  // Writes lines such as "a.Awake". Only() relies on the dot to split the tag from the hook name.
  void Log(const char* hook) { journal_.push_back(tag_ + "." + hook); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

// Picks one recorder's lines in their original order and strips the tag: for tag "a", "a.Start"
// becomes "Start". rfind with position 0 matches only at the start of the line, and the added dot
// keeps tag "a" from matching a line of tag "ab".
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& tag) {
  std::vector<std::string> out;
  for (const auto& line : journal)
    if (line.rfind(tag + ".", 0) == 0) out.push_back(line.substr(tag.size() + 1));
  return out;
}

}  // namespace

TEST(EngineLifecycle, HooksRunInFrameOrderAndStartPrecedesFirstUpdate) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  // On an active object Awake and OnEnable run inside AddComponent itself, before any frame; Start
  // waits for the first Step.
  engine.CreateObject("A")->AddComponent<Recorder>(journal, "a");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));  // at creation

  engine.Step();
  engine.Step();
  // Two frames are stepped, yet Start appears once, ahead of the first Update. From the second
  // frame on only Update, LateUpdate and OnGUI repeat.
  EXPECT_EQ(Only(journal, "a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                          "OnGUI", "Update", "LateUpdate", "OnGUI"}));
}

TEST(EngineLifecycle, InactiveObjectWakesOnFirstActivationAndDeactivationDisables) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  GameObject* o = engine.CreateObject("A");
  // Deactivated before the component is added, so even Awake is held back, and stepping a frame
  // does not release it.
  o->SetActive(false);
  o->AddComponent<Recorder>(journal, "a");
  engine.Step();
  EXPECT_TRUE(journal.empty());

  o->SetActive(true);
  engine.Step();
  // Both switches happen between frames and their hooks run at once, without a Step. Awake and
  // Start are not repeated when the object comes back; only OnDisable and OnEnable are.
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Only(journal, "a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnGUI",
                                                          "OnDisable", "OnEnable"}));
}

TEST(EngineLifecycle, ParentDeactivationReachesChildren) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  GameObject* parent = engine.CreateObject("P");
  GameObject* child = engine.CreateObject("C", parent);
  child->AddComponent<Recorder>(journal, "c");
  parent->SetActive(false);
  // The child itself was never switched off: its state in the hierarchy follows the parent, and
  // its components are told within the same call.
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(journal.back(), "c.OnDisable");
}

TEST(EngineLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;

  // A component that destroys its neighbour during Update: the neighbour still updates this
  // frame (it comes later in creation order) and is gone after.
  class Killer : public Component {
   public:
    GameObject* victim = nullptr;
    // Runs while the frame is still updating objects, so freeing the victim here would pull it out
    // from under that loop. Destroy only marks it.
    void Update() override { engine().Destroy(victim); }
  };
  GameObject* killerObject = engine.CreateObject("Killer");
  GameObject* victim = engine.CreateObject("Victim");
  // The recorder sits on the victim's child, not on the victim, so the test also shows that
  // destruction reaches descendants.
  engine.CreateObject("Child", victim)->AddComponent<Recorder>(journal, "child");
  killerObject->AddComponent<Killer>()->victim = victim;

  engine.Step();
  // Killer was created first, so its Update marks the victim before the child's turn. The child
  // still gets its Update, LateUpdate and OnGUI, and then OnDisable and OnDestroy when the frame
  // ends.
  EXPECT_EQ(Only(journal, "child"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate",
                                                              "OnGUI", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(engine.Find("Victim"), nullptr);
  EXPECT_EQ(engine.Find("Child"), nullptr);
  EXPECT_EQ(engine.objectCount(), 1u);
}

// An object that joins a parent already marked for destruction goes with it: the flush frees the
// parent, so a survivor would keep a dangling parent pointer.
TEST(EngineLifecycle, ChildJoiningADoomedParentDiesWithIt) {
  // Adds a child to an object while that object is being destroyed, so the flush has to cope with
  // work that appears during its own run.
  struct SpawnsChildOnDestroy : Component {
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override {
      engine().CreateObject("Late", &gameObject())->AddComponent<Recorder>(*journal, "child");
    }
  };
  struct Case {
    const char* how;
    // Each case sets up its own order of Destroy and joining, and must leave a recorder tagged
    // "child" somewhere under the doomed object.
    std::function<void(Engine&, GameObject* doomed, std::vector<std::string>&)> join;
  };
  const Case cases[] = {
      {"created under it", [](Engine& e, GameObject* doomed, std::vector<std::string>& journal) {
         e.Destroy(doomed);
         e.CreateObject("Child", doomed)->AddComponent<Recorder>(journal, "child");
       }},
      {"moved under it", [](Engine& e, GameObject* doomed, std::vector<std::string>& journal) {
         GameObject* child = e.CreateObject("Child");
         child->AddComponent<Recorder>(journal, "child");
         e.Destroy(doomed);
         child->SetParent(doomed);
       }},
      {"moved under its doomed descendant", [](Engine& e, GameObject* doomed, std::vector<std::string>& journal) {
         // Inner is never passed to Destroy itself. It is doomed through its parent, and an object
         // that joins it must share that fate.
         GameObject* inner = e.CreateObject("Inner", doomed);
         GameObject* child = e.CreateObject("Child");
         child->AddComponent<Recorder>(journal, "child");
         e.Destroy(doomed);
         child->SetParent(inner);
       }},
      {"created under it by its own OnDestroy", [](Engine& e, GameObject* doomed, std::vector<std::string>& journal) {
         doomed->AddComponent<SpawnsChildOnDestroy>()->journal = &journal;
         e.Destroy(doomed);
       }},
  };
  for (const auto& c : cases) {
    std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
    Engine engine;
    GameObject* keeper = engine.CreateObject("Keeper");
    GameObject* doomed = engine.CreateObject("Doomed");
    c.join(engine, doomed, journal);
    engine.Step();
    EXPECT_EQ(Only(journal, "child").back(), "OnDestroy") << c.how;
    // Only Keeper may remain. The count catches a child that survives anywhere, and the list of
    // roots below catches one that was detached from its parent instead of destroyed.
    EXPECT_EQ(engine.objectCount(), 1u) << c.how;
    EXPECT_EQ(engine.RootObjects(), std::vector<GameObject*>{keeper}) << c.how;
    engine.Step();  // a survivor's next frame would read its freed parent
  }
}

TEST(EngineLifecycle, WeakReferenceClearsWhenTargetIsDestroyed) {
  Engine engine;
  GameObject* o = engine.CreateObject("A");
  engine::Weak<GameObject> weak(o);
  // The weak reference follows the object's real lifetime, not its mark: Destroy alone does not
  // clear it, the end of the frame does.
  engine.Destroy(o);
  EXPECT_EQ(weak.get(), o);  // still alive until the frame ends
  engine.Step();
  EXPECT_EQ(weak.get(), nullptr);
}

TEST(EngineLifecycle, FindObjectOfTypeSkipsInactiveAndDestroyed) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  GameObject* hidden = engine.CreateObject("Hidden");
  hidden->AddComponent<Recorder>(journal, "h");
  // The hidden and doomed objects come before the live one, so a search that returned its first
  // match would fail. No Step follows Destroy, which means the doomed recorder still exists and
  // must be skipped because of its mark.
  hidden->SetActive(false);
  GameObject* doomed = engine.CreateObject("Doomed");
  doomed->AddComponent<Recorder>(journal, "d");
  engine.Destroy(doomed);
  auto* live = engine.CreateObject("Live")->AddComponent<Recorder>(journal, "l");
  EXPECT_EQ(engine.FindObjectOfType<Recorder>(), live);
}

TEST(EngineScenes, SceneChangeDestroysAllButSurvivorsAndHappensAtFrameEnd) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  std::vector<std::string> loaded;
  engine.SetBuildList({
      {"first", "", [&](Engine& e) { e.CreateObject("FirstOnly")->AddComponent<Recorder>(journal, "first"); }},
      {"second", "", [&](Engine& e) { e.CreateObject("SecondOnly"); }},
  });
  engine.sceneLoaded.Connect([&](const engine::ActiveScene& s) { loaded.push_back(s.name); });
  // Enters the scene within the call, unlike LoadScene below, which only queues the change for the
  // end of the frame.
  ASSERT_TRUE(engine.LoadSceneNow(0));
  GameObject* keeper = engine.CreateObject("Keeper");
  engine.DontDestroyOnLoad(keeper);
  // Only the parent is marked as a survivor; the child has to be carried over with it.
  engine.CreateObject("KeeperChild", keeper);

  EXPECT_TRUE(engine.LoadScene("second"));
  EXPECT_EQ(engine.activeScene().name, "first");  // not before the frame ends
  engine.Step();

  EXPECT_EQ(engine.activeScene().name, "second");
  EXPECT_EQ(engine.activeScene().buildIndex, 1);
  EXPECT_EQ(engine.Find("FirstOnly"), nullptr);
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.FindPath("Keeper/KeeperChild"), nullptr);
  EXPECT_NE(engine.Find("SecondOnly"), nullptr);
  EXPECT_EQ(Only(journal, "first").back(), "OnDestroy");
  EXPECT_EQ(loaded, (std::vector<std::string>{"first", "second"}));
  // The roots are Keeper and SecondOnly. KeeperChild still hangs under Keeper, so it is not
  // counted.
  EXPECT_EQ(engine.RootObjects().size(), 2u);
}

// What a content package does when it registers its scenes from the scene being loaded.
class ReplacesBuildList : public Component {
 public:
  // Runs while the engine is still loading an entry of the very list this call replaces. Anything
  // that pointed into the old list is invalid afterwards.
  void Awake() override { engine().SetBuildList({{"other", "", {}}, {"again", "", {}}}); }
};

TEST(EngineScenes, ASceneThatReplacesTheBuildListWhileLoadingIsStillEnteredByItsName) {
  Engine engine;
  engine.SetBuildList({{"loader", "", [](Engine& e) { e.CreateObject("Boot")->AddComponent<ReplacesBuildList>(); }}});
  ASSERT_TRUE(engine.LoadSceneNow(0));
  // The new list holds only "other" and "again", so the name "loader" can no longer be looked up
  // there; the engine must have kept it from before the load.
  EXPECT_EQ(engine.activeScene().name, "loader");
  EXPECT_EQ(engine.buildList().size(), 2u);
}

TEST(EngineScenes, UnknownScenesAreRefused) {
  Engine engine;
  engine.SetBuildList({{"only", "", [](Engine&) {}}});
  // The list has one entry, so 3 lies past its end; an unknown name and a negative index are
  // refused in the same way, by a false result.
  EXPECT_FALSE(engine.LoadScene(3));
  EXPECT_FALSE(engine.LoadScene("missing"));
  EXPECT_FALSE(engine.LoadScene(-1));
}

TEST(EngineScenes, ASceneWhoseLoaderFailsIsNotEnteredSuccessfully) {
  Engine engine;
  // Neither entry has a build function of its own, so both go through the scene loader set below.
  engine.SetBuildList({{"good", "good.json", {}}, {"broken", "broken.json", {}}});
  engine.SetSceneLoader([](Engine& e, const engine::SceneEntry& entry) {
    // An object is created for the broken scene too, so success has to come from the loader's
    // return value and not from whether anything appeared.
    e.CreateObject("Loaded");
    return entry.name == "good";
  });
  EXPECT_TRUE(engine.LoadSceneNow(0));
  EXPECT_FALSE(engine.LoadSceneNow(1));
}

TEST(EngineScenes, TimeSinceLevelLoadRestartsWithEachScene) {
  Engine engine;
  engine.SetBuildList({{"a", "", [](Engine&) {}}, {"b", "", [](Engine&) {}}});
  engine.LoadSceneNow(0);
  for (int k = 0; k < 30; ++k) engine.Step();
  // The default clock advances 1/60 s per frame, so 30 frames make 0.5 s.
  EXPECT_NEAR(engine.time().timeSinceLevelLoad, 0.5, 1e-9);
  engine.LoadScene(1);
  engine.Step();
  // The change takes place at the end of this frame, after time has advanced, so the new scene
  // starts at exactly 0. Total time does not restart and includes this frame: 30 + 1 frames give
  // 31/60 s.
  EXPECT_EQ(engine.time().timeSinceLevelLoad, 0.0);
  EXPECT_NEAR(engine.time().time, 31.0 / 60.0, 1e-9);
}

TEST(EngineScenes, BatchDefersAwakeUntilTheSceneIsComplete) {
  std::vector<std::string> journal;  // outlives the engine, whose end the recorders report
  Engine engine;
  engine.BeginBatch();
  engine.CreateObject("A")->AddComponent<Recorder>(journal, "a");
  engine.CreateObject("B")->AddComponent<Recorder>(journal, "b");
  // Outside a batch both recorders would have logged Awake and OnEnable by now.
  EXPECT_TRUE(journal.empty());
  engine.EndBatch();
  // Objects wake in creation order, and each gets both hooks before the next object begins.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(EngineMessages, ByNameReachTheObjectBetweenFramesAndMissingNamesAreDropped) {
  enginetest::LogCapture log;
  std::vector<std::string> delivered;
  Engine engine;
  engine.SetMessageHandler([&](Component& c, const std::string& handler, const std::string& text) {
    delivered.push_back(c.gameObject().name() + ":" + handler + ":" + text);
    return true;
  });
  engine.CreateObject("Target")->AddComponent<Recorder>(delivered, "r");
  // The recorder writes its hooks into the same list as the message handler. This drops its Awake
  // and OnEnable, so that the emptiness check below concerns messages only.
  delivered.clear();
  engine.SendMessage("Target", "OnAnswer", "42");
  engine.SendMessage("Nobody", "OnAnswer", "7");
  EXPECT_TRUE(delivered.empty());  // queued, not delivered inside the call
  engine.Step();
  ASSERT_FALSE(delivered.empty());
  // Being first in the shared list shows that the message arrives before the recorder's Start and
  // Update of that frame.
  EXPECT_EQ(delivered.front(), "Target:OnAnswer:42");
  EXPECT_EQ(std::count(delivered.begin(), delivered.end(), "Target:OnAnswer:42"), 1);
  for (const auto& line : delivered) EXPECT_EQ(line.find("Nobody"), std::string::npos);
  // The unknown target does not make SendMessage fail; the warning that quotes its name is the
  // only sign of the lost message.
  const auto warnings = log.Of(engine::LogType::Warning);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.find("\"Nobody\"") != std::string::npos; }));
}

TEST(EngineTime, TimeScaleStopsScaledTimeButNotRealTime) {
  Engine engine;
  engine.time().timeScale = 0.f;
  for (int k = 0; k < 60; ++k) engine.Step();
  EXPECT_EQ(engine.time().time, 0.0);
  EXPECT_EQ(engine.time().deltaTime, 0.f);
  // 60 frames of 1/60 s make one real second although the scaled delta stays 0. The frame count
  // goes on as well.
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 1.0, 1e-9);
  EXPECT_EQ(engine.time().frameCount, 60);
}

namespace {
// Frames of the given lengths in turn, then the last one again.
class ScriptedClock final : public engine::Clock {
 public:
  explicit ScriptedClock(std::vector<double> frames) : frames_(std::move(frames)) {}
  // next_ keeps growing, while min holds the index at the last frame: with three frames, the
  // fourth call and those after it return the third again. The list must not be empty, because
  // size() - 1 would wrap round and the index would fall outside it.
  double Advance() override { return frames_[std::min(next_++, frames_.size() - 1)]; }

 private:
  std::vector<double> frames_;
  std::size_t next_ = 0;
};

// The coroutine keeps journal as a reference across its wait, so the caller's vector must outlive
// the task. note is taken by value, so the text lives in the coroutine itself and survives the
// suspension.
engine::Task WaitThenNote(std::vector<std::string>& journal, std::string note, bool realtime, double seconds) {
  if (realtime) co_await engine::WaitForSecondsRealtime{seconds};
  else co_await engine::WaitForSeconds{seconds};
  journal.push_back(std::move(note));
}
}  // namespace

// A stall reaches the game as a third of a second, but real time and real-time waits keep up with it.
TEST(EngineTime, AStalledFrameIsCappedForTheGameNotForRealTime) {
  std::vector<std::string> ended;
  Engine engine(std::make_unique<ScriptedClock>(std::vector<double>{0.1, 2.0, 0.1}));
  struct Host : Component {};
  auto* host = engine.CreateObject("Host")->AddComponent<Host>();
  // Both tasks wait 1.5 s from the same moment and differ only in the clock they follow, so the
  // stall separates them: after two frames real time stands at 2.1 s, game time at about 0.43 s.
  host->StartTask(WaitThenNote(ended, "real", true, 1.5));
  host->StartTask(WaitThenNote(ended, "game", false, 1.5));

  engine.Step();
  engine.Step();  // the stall
  EXPECT_FLOAT_EQ(engine.time().deltaTime, float(Time::kMaxDelta));
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, float(Time::kMaxDelta));
  EXPECT_NEAR(engine.time().time, 0.1 + Time::kMaxDelta, 1e-9);
  EXPECT_NEAR(engine.time().realtimeSinceStartup, 2.1, 1e-9);
  EXPECT_EQ(ended, std::vector<std::string>{"real"});

  for (int k = 0; k < 10; ++k) engine.Step();  // game time 1.43: the game-time wait goes on
  EXPECT_EQ(ended, std::vector<std::string>{"real"});
  // The eleventh frame after the stall brings game time to about 0.1 + 0.33 + 1.1 = 1.53 s, past
  // the 1.5 s wait.
  engine.Step();
  EXPECT_EQ(ended, (std::vector<std::string>{"real", "game"}));
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.1f);
}

// A fixed step is chosen, not a stall: every frame of it reaches the game whole, up to 1 s.
TEST(EngineTime, AFixedStepIsHonouredWhole) {
  // 0.5 and 1.0 both exceed the cap of a third of a second that applies to a stalled frame, so
  // they would come out shortened if a fixed step were treated the same way.
  for (double step : {1.0 / 60.0, 0.5, 1.0}) {
    Engine engine(std::make_unique<engine::FixedStepClock>(step));
    for (int k = 0; k < 4; ++k) engine.Step();
    EXPECT_FLOAT_EQ(engine.time().deltaTime, float(step)) << step;
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, float(step)) << step;
    // Four frames add up without loss in both clocks: a step of 0.5 gives 2 s of game time and 2 s
    // of real time.
    EXPECT_NEAR(engine.time().time, 4 * step, 1e-9) << step;
    EXPECT_NEAR(engine.time().realtimeSinceStartup, 4 * step, 1e-9) << step;
  }
}
