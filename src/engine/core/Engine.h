// The engine: owns the objects of the running scenes, the clock and the services, and runs frames.
//
// One frame (Step):
//   clock → messages by name → systems' BeginFrame (input) → Start of new components → Update
//   → tasks and tweens → LateUpdate → systems' Render → OnGUI (between systems' BeginGui and EndGui) → EndDrawing → end-of-frame tasks
//   → deferred destroys → pending scene change
//
// Platform services plug in as EngineSystems (window, renderer, input, audio, overlay); the core
// runs without any, which is what unit tests use.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Prefs;
class Resources;
class Tweens;

// A service that takes part in every frame. Systems run in the order they were added.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void BeginFrame(Engine&) {}   // before Start/Update: input, platform events
  virtual void AfterUpdate(Engine&) {}  // after LateUpdate: layout, anything that reads final state
  virtual void Render(Engine&) {}
  virtual void BeginGui(Engine&) {}     // before OnGUI of every component
  virtual void EndGui(Engine&) {}       // after OnGUI of every component
  virtual void EndDrawing(Engine&) {}   // after every system's EndGui: the frame's drawing is complete
  virtual void EndFrame(Engine&) {}     // after deferred destroys and scene change
  virtual void SceneChanging(Engine&) {}  // the old scene is gone, the new one not yet built
};

// One entry of the build list. A scene is either a file (loaded by the scene loader) or, for
// tests and tools, a function that builds it in code.
struct SceneEntry {
  std::string name;
  std::string file;
  std::function<void(Engine&)> build;
};

struct ActiveScene {
  std::string name;
  int buildIndex = -1;
};

class Engine {
 public:
  Engine();
  explicit Engine(std::unique_ptr<Clock> clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Frame loop ------------------------------------------------------------------------------
  void Step();
  void RequestQuit() { quitRequested_ = true; }
  // A quit for a fatal fault (a broken configuration file): the process exits with a failure
  // status. The first non-zero status given is kept.
  void RequestQuit(int exitStatus) {
    if (exitStatus_ == 0) exitStatus_ = exitStatus;
    quitRequested_ = true;
  }
  bool quitRequested() const { return quitRequested_; }
  int exitStatus() const { return exitStatus_; }

  // Application notifications, forwarded to every live component.
  void NotifyFocus(bool hasFocus);
  void NotifyPause(bool paused);
  void NotifyQuit();

  // Time ------------------------------------------------------------------------------------
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Clock& clock() { return *clock_; }

  // Objects ---------------------------------------------------------------------------------
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void DontDestroyOnLoad(GameObject* object);

  // First active object with this name, or nullptr.
  GameObject* Find(std::string_view name) const;
  // The object at a '/'-separated path from a root ("Canvas/Panel/Ok"), active or not.
  GameObject* FindPath(std::string_view path) const;

  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_)
      if (!o->destroyed_ && o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
  }
  // The same into `out` (cleared first): a list kept from frame to frame is refilled without allocating.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    for (const auto& o : objects_)
      if (!o->destroyed_ && o->activeInHierarchy()) o->template ForEachComponent<T>([&out](T* t) { out.push_back(t); });
  }

  std::vector<GameObject*> RootObjects() const;  // of the active scene and the survivors, in creation order
  // f(GameObject*) for each of RootObjects() without building the list; objects made meanwhile are not visited.
  template <class F>
  void ForEachRootObject(F&& f) const {
    for (std::size_t k = 0, n = objects_.size(); k < n && k < objects_.size(); ++k)
      if (GameObject* o = objects_[k].get(); !o->destroyed_ && !o->parent_) f(o);
  }

  // While a batch is open, new components wait with Awake/OnEnable until the batch closes, so a
  // scene or a template copy is complete (references resolved) before any component wakes.
  void BeginBatch();
  void EndBatch();

  // Scenes ----------------------------------------------------------------------------------
  void SetBuildList(std::vector<SceneEntry> scenes) { buildList_ = std::move(scenes); }
  const std::vector<SceneEntry>& buildList() const { return buildList_; }
  int SceneIndex(std::string_view name) const;
  // Loads a scene file into the engine (objects, components, wiring); returns false on error.
  using SceneLoader = std::function<bool(Engine&, const SceneEntry&)>;
  void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }

  // Takes effect at the end of the frame. Unknown scenes are refused with an error line; a request
  // for another scene in the same frame replaces the earlier one, with a warning.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // Loads at once; used to enter the first scene. False when the scene is unknown or its loader
  // reported an error (what loaded of it stays, as after a LoadScene).
  // A scene whose loader fails sends the engine back to the last scene that loaded; with none to
  // go back to, or when the same scene fails again from there, the engine asks to quit and
  // sceneFailed() turns true (the run's exit code says so).
  bool LoadSceneNow(int buildIndex);
  bool sceneFailed() const { return sceneFailed_; }
  const ActiveScene& activeScene() const { return activeScene_; }
  Event<const ActiveScene&> sceneLoaded;

  // Messages by object name -------------------------------------------------------------------
  // Queued from any thread; delivered on the main thread at the start of the next frame to the
  // active object of that name. A missing object drops the message with a log line.
  void SendMessage(std::string objectName, std::string handler, std::string text);
  // How a message reaches a component's handler; installed by the component registry.
  using MessageHandler = std::function<bool(Component&, const std::string& handler, const std::string& text)>;
  void SetMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

  // Services --------------------------------------------------------------------------------
  TaskScheduler& tasks() { return tasks_; }
  Tweens& tweens() { return *tweens_; }
  Prefs& prefs() { return *prefs_; }
  void SetPrefs(std::unique_ptr<Prefs> prefs);
  Resources& resources();  // defaults to the source tree's assets/resources
  void SetResources(std::unique_ptr<Resources> resources);

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Internal notifications from GameObject and Component.
  void OnComponentAdded(Component& component);
  void RefreshActivation(GameObject& object);
  void NotifyEnabledChanged(Component& component);
  std::size_t objectCount() const { return objects_.size(); }
  // Counts changes of the object tree: objects made or destroyed, parents, sibling order,
  // activation, components added, enabled or destroyed, rectangles added. Whatever is derived from
  // the tree and kept across frames compares it to know whether the tree is still the one it saw.
  uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  void TouchHierarchy() { ++hierarchyVersion_; }

 private:
  friend class GameObject;
  void RunStarts();
  void DeliverMessages();
  void FlushDestroyed();
  bool ApplyPendingScene();  // false: the loader reported an error
  bool FallBackFrom(int index);
  void ActivateComponent(Component& c);
  void Kill(GameObject& o);
  void Kill(Component& c);

  std::unique_ptr<Clock> clock_;
  Time time_;
  TaskScheduler tasks_;
  std::unique_ptr<Tweens> tweens_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order; null once destroyed
  uint64_t nextObjectId_ = 1;
  int batchDepth_ = 0;
  std::vector<Weak<Component>> batched_;
  bool anyDestroyed_ = false;
  uint64_t hierarchyVersion_ = 0;

  std::vector<SceneEntry> buildList_;
  SceneLoader sceneLoader_;
  ActiveScene activeScene_;
  int pendingScene_ = -1;
  int lastGoodScene_ = -1;   // the last scene that loaded
  int brokenScene_ = -1;     // failed; its fallback scene is (or was just) active
  int fallbackTarget_ = -1;  // the scene being loaded as a fallback
  bool sceneFailed_ = false;

  struct Message { std::string object, handler, text; };
  std::mutex messagesMutex_;
  std::vector<Message> messages_;
  MessageHandler messageHandler_;

  bool quitRequested_ = false;
  int exitStatus_ = 0;
};

}  // namespace engine
