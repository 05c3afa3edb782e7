/*
 * Runs the frame loop and carries components from creation through waking to deferred destruction.
 * Callbacks may add or destroy things while a frame's loop is running, so those loops go by index,
 * Destroy only marks, and FlushDestroyed frees what is marked near the end of the frame. Scene
 * changes are deferred too: LoadScene notes a request, and ApplyPendingScene tears down and builds
 * after the flush. Flags on each component keep Awake and Start to one call and pair OnEnable with
 * OnDisable. SendMessage only queues under a lock, and the frame delivers later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/DataFolders.h"
#include "engine/core/Resources.h"
#include "engine/core/Tween.h"

namespace engine {

namespace {
// A component's failure is logged and contained: one faulty component must not stop the frame.
template <class F>
void Guarded(Component& c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    LogException(std::string(hook) + " of " + c.gameObject().Path() + " threw: " + e.what());
  } catch (...) {
    LogException(std::string(hook) + " of " + c.gameObject().Path() + " threw an unknown exception");
  }
}
}  // namespace

Engine::Engine() : Engine(std::make_unique<FixedStepClock>()) {}

// tasks_ is built from time_, which works because time_ is declared before it in the class. Prefs
// live in memory until SetPrefs replaces them.
Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), tasks_(time_), tweens_(std::make_unique<Tweens>()), prefs_(std::make_unique<MemoryPrefs>()) {}

Engine::~Engine() {
  // Components are told of their end while every object is still in place.
  for (auto* c : components_)
    if (c) Kill(*c);
  // Systems are cleared explicitly because members are destroyed in reverse order of declaration,
  // which would free the objects while the systems still exist.
  systems_.clear();
  objects_.clear();
}

void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) { prefs_ = std::move(prefs); }
void Engine::SetResources(std::unique_ptr<Resources> resources) { resources_ = std::move(resources); }

Resources& Engine::resources() {
  // Made on first use, so an engine that was given its own Resources never searches for the assets
  // folder.
  if (!resources_) resources_ = std::make_unique<Resources>(ResourcesRoot(DefaultAssetsFolder()));
  return *resources_;
}

// Frame loop ----------------------------------------------------------------------------------

void Engine::Step() {
  // Time moves first, so messages, Start and Update of one frame all read the same values.
  time_.Advance(clock_->Advance(), clock_->maxFrameDelta());
  DeliverMessages();
  for (auto& s : systems_) s->BeginFrame(*this);
  RunStarts();

  // Update may add components and make the vector reallocate, so the size and the element are read
  // anew each round. A component added here is reached but skipped, as it has not started; its
  // Start comes in the next frame.
  for (std::size_t k = 0; k < components_.size(); ++k) {
    Component* c = components_[k];
    if (c && c->started_ && c->isActiveAndEnabled()) Guarded(*c, "Update", [c] { c->Update(); });
  }
  tasks_.Tick();
  tweens_->Tick(time_);
  for (std::size_t k = 0; k < components_.size(); ++k) {
    Component* c = components_[k];
    if (c && c->started_ && c->isActiveAndEnabled()) Guarded(*c, "LateUpdate", [c] { c->LateUpdate(); });
  }

  // Each stage has its own loop, so every system finishes a stage before any system enters the
  // next.
  for (auto& s : systems_) s->AfterUpdate(*this);
  for (auto& s : systems_) s->Render(*this);
  for (auto& s : systems_) s->BeginGui(*this);
  for (std::size_t k = 0; k < components_.size(); ++k) {
    Component* c = components_[k];
    if (c && c->started_ && c->isActiveAndEnabled()) Guarded(*c, "OnGUI", [c] { c->OnGUI(); });
  }
  for (auto& s : systems_) s->EndGui(*this);
  for (auto& s : systems_) s->EndDrawing(*this);
  tasks_.TickEndOfFrame();

  FlushDestroyed();
  ApplyPendingScene();
  for (auto& s : systems_) s->EndFrame(*this);
}

// Start may add components. Outside a batch they wake at once and land at the end of the list, so
// this same pass starts them too, if they are active and enabled.
void Engine::RunStarts() {
  for (std::size_t k = 0; k < components_.size(); ++k) {
    Component* c = components_[k];
    if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
      // Set before the call, so a Start that throws is not tried again every frame.
      c->started_ = true;
      Guarded(*c, "Start", [c] { c->Start(); });
    }
  }
}

// started_ is not asked for here, so an active component can get this call before its Start. Pause
// and quit work the same way.
void Engine::NotifyFocus(bool hasFocus) {
  for (std::size_t k = 0; k < components_.size(); ++k)
    if (Component* c = components_[k]; c && c->isActiveAndEnabled())
      Guarded(*c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
  for (std::size_t k = 0; k < components_.size(); ++k)
    if (Component* c = components_[k]; c && c->isActiveAndEnabled())
      Guarded(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
  for (std::size_t k = 0; k < components_.size(); ++k)
    if (Component* c = components_[k]; c && c->isActiveAndEnabled())
      Guarded(*c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  // A write that failed earlier (a full disk) gets its last try before the process ends.
  prefs_->Flush();
}

// Objects and component lifecycle ----------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, nextObjectId_++, std::move(name))));
  GameObject* o = objects_.back().get();
  TouchHierarchy();
  if (parent) o->SetParent(parent);
  return o;
}

void Engine::OnComponentAdded(Component& c) {
  // Listed before it wakes, so components that its Awake adds come after it in the update order.
  components_.push_back(&c);
  TouchHierarchy();
  if (batchDepth_ > 0)
    batched_.emplace_back(&c);
  else
    ActivateComponent(c);
}

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::EndBatch() {
  // Batches nest: closing an inner one takes the depth from 2 to 1 and wakes nothing. Only the
  // outermost close goes on.
  if (--batchDepth_ > 0) return;
  // Taken out of the member first, because an Awake may open a batch of its own and fill batched_
  // while this loop runs. The weak references skip components that are gone by now.
  auto pending = std::move(batched_);
  batched_.clear();
  for (auto& w : pending)
    if (Component* c = w.get()) ActivateComponent(*c);
}

// Awake once, when the object is first active; OnEnable whenever it becomes active and enabled.
void Engine::ActivateComponent(Component& c) {
  if (c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    // Set before the call: an Awake that toggles its own object comes back into this function and
    // must not be woken twice.
    c.awoken_ = true;
    Guarded(c, "Awake", [&c] { c.Awake(); });
  }
  // Everything is tested again, because Awake may have disabled, deactivated or destroyed the
  // component.
  if (c.enabled_ && !c.destroyed_ && c.gameObject().activeInHierarchy() && !c.enableNotified_) {
    c.enableNotified_ = true;
    Guarded(c, "OnEnable", [&c] { c.OnEnable(); });
  }
}

void Engine::RefreshActivation(GameObject& object) {
  const bool active = object.activeInHierarchy();
  for (std::size_t k = 0; k < object.components_.size(); ++k) {
    Component& c = *object.components_[k];
    if (c.destroyed_) continue;
    if (active) {
      if (batchDepth_ > 0 && !c.awoken_) continue;  // wakes when the batch closes
      ActivateComponent(c);
    } else {
      tasks_.StopOwnedBy(&c);  // a deactivated object runs no tasks
      // Only a component that was told OnEnable is told OnDisable, so one that was disabled all
      // along hears nothing.
      if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
      }
    }
  }
  const auto children = object.children_;  // callbacks may reparent
  // A child that is itself switched off was inactive before and stays so whatever its parent does,
  // so its whole branch is skipped.
  for (auto* child : children)
    if (child->active_ && !child->destroyed_) RefreshActivation(*child);
}

// Disabling a component leaves its tasks running, unlike deactivating its object, which stops them
// in RefreshActivation.
void Engine::NotifyEnabledChanged(Component& c) {
  TouchHierarchy();
  if (c.destroyed_) return;
  if (c.enabled_) {
    if (batchDepth_ > 0 && !c.awoken_) return;
    ActivateComponent(c);
  } else if (c.enableNotified_) {
    c.enableNotified_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
  }
}

// Only marks the object and its descendants, so pointers to them stay valid until the flush.
// Components are not marked here; FlushDestroyed finds them through their object's flag.
void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyed_) return;
  object->destroyed_ = true;
  anyDestroyed_ = true;
  TouchHierarchy();
  for (auto* child : object->children_) Destroy(child);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  anyDestroyed_ = true;
  TouchHierarchy();
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The mark goes on the root because a scene change looks only at roots and destroys everything
  // below an unmarked one.
  object->root()->survives_ = true;
}

// The end of a component: OnDisable if enabled, OnDestroy if it woke, and its tasks stop.
void Engine::Kill(Component& c) {
  c.destroyed_ = true;
  TouchHierarchy();
  // Tasks stop before the callbacks run. Each flag below is cleared before its call, so a second
  // Kill of the same component calls nothing, and one that never woke gets no OnDestroy.
  tasks_.StopOwnedBy(&c);
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    Guarded(c, "OnDisable", [&c] { c.OnDisable(); });
  }
  if (c.awoken_) {
    c.awoken_ = false;
    Guarded(c, "OnDestroy", [&c] { c.OnDestroy(); });
  }
}

void Engine::Kill(GameObject& o) {
  for (std::size_t k = 0; k < o.components_.size(); ++k) Kill(*o.components_[k]);
}

void Engine::FlushDestroyed() {
  // Callbacks of the dying may destroy more; repeat until nothing new is doomed.
  if (!anyDestroyed_) return;
  // Remembers who has been killed, since dying components stay in the list with their flags set
  // until all rounds are over. If the OnDestroy of A destroys B, which stands earlier in the list,
  // the next round skips A and kills B.
  std::vector<Component*> told;
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    for (std::size_t k = 0; k < components_.size(); ++k) {
      Component* c = components_[k];
      if (!c || std::find(told.begin(), told.end(), c) != told.end()) continue;
      if (c->destroyed_ || c->gameObject().destroyed_) {
        told.push_back(c);
        Kill(*c);
      }
    }
  }
  // The raw pointers go before their owners free the components below. Kill has set destroyed_ on
  // components of dying objects too, so this one flag is enough.
  std::erase_if(components_, [](Component* c) { return !c || c->destroyed_; });
  TouchHierarchy();
  for (auto& o : objects_) {
    if (o->destroyed_) {
      // Only a surviving parent needs its child list mended; a dying parent takes its list with
      // it.
      if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o.get());
    } else {
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
  }
  // Objects are freed after the whole pass above, because that pass reads flags through parent
  // pointers.
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
}

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Engine::FindPath(std::string_view path) const {
  const auto slash = path.find('/');
  // "Canvas/Panel/Ok" splits into the root "Canvas" and the rest "Panel/Ok". Without a slash the
  // whole path is the root's name.
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->destroyed_ || o->parent_ || o->name_ != rootName) continue;
    if (slash == std::string_view::npos) return o.get();
    // Roots may share a name, so one that lacks the rest of the path does not end the search.
    if (auto* found = o->FindChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->parent_) out.push_back(o.get());
  return out;
}

// Scenes ------------------------------------------------------------------------------------------

int Engine::SceneIndex(std::string_view name) const {
  for (std::size_t k = 0; k < buildList_.size(); ++k)
    if (buildList_[k].name == name) return static_cast<int>(k);
  return -1;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
    LogError("LoadScene: no scene at build index " + std::to_string(buildIndex));
    return false;
  }
  // Only the last request of a frame takes effect: a second one is a sign of two requesters.
  if (pendingScene_ >= 0 && pendingScene_ != buildIndex)
    LogWarning("LoadScene: \"" + buildList_[static_cast<std::size_t>(buildIndex)].name + "\" replaces \"" +
               buildList_[static_cast<std::size_t>(pendingScene_)].name + "\", requested earlier in this frame");
  pendingScene_ = buildIndex;
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  const int index = SceneIndex(name);
  if (index < 0) {
    LogError("LoadScene: no scene named \"" + std::string(name) + "\" in the build list");
    return false;
  }
  return LoadScene(index);
}

bool Engine::LoadSceneNow(int buildIndex) {
  return LoadScene(buildIndex) && ApplyPendingScene();
}

bool Engine::ApplyPendingScene() {
  if (pendingScene_ < 0) return true;
  const int index = pendingScene_;
  // Cleared before anything runs, so a LoadScene called by a callback during the change counts as
  // a new request and waits for a later frame's end.
  pendingScene_ = -1;
  for (const auto& o : objects_)
    if (!o->parent_ && !o->survives_) Destroy(o.get());
  FlushDestroyed();
  for (auto& s : systems_) s->SceneChanging(*this);

  // A copy: what the scene wakes may replace the build list (a content package registering its scenes).
  const SceneEntry entry = buildList_[static_cast<std::size_t>(index)];
  // Components wake in EndBatch, once the scene is fully built. EndBatch runs after a failed load
  // as well, so the depth stays balanced.
  BeginBatch();
  bool ok = true;
  if (entry.build)
    entry.build(*this);
  else if (sceneLoader_)
    ok = sceneLoader_(*this, entry);
  else {
    LogError("LoadScene: no scene loader for \"" + entry.name + "\"");
    ok = false;
  }
  EndBatch();
  // Set after the batch has closed, so during the new scene's Awake calls activeScene() still
  // names the previous scene.
  activeScene_ = {entry.name, index};
  if (!ok) return FallBackFrom(index);
  // Loading a fallback keeps the memory of the broken scene; loading any other scene clears it.
  // Say 0 is good and 2 fails: 0 loads as the fallback and brokenScene_ stays 2, so a second
  // failure of 2 quits. Had scene 1 loaded in between, 2 would get another fallback.
  if (index != fallbackTarget_) brokenScene_ = -1;
  fallbackTarget_ = -1;
  lastGoodScene_ = index;
  time_.ResetLevelTime();
  sceneLoaded.Raise(activeScene_);
  return true;
}

// A scene that cannot load leaves nothing on screen, so the player goes back to where they came
// from. Asked for again from there (a boot scene moves on by itself), it cannot be reached at
// all: the run ends as failed instead of bouncing or showing an empty scene.
bool Engine::FallBackFrom(int index) {
  const std::string& name = buildList_[static_cast<std::size_t>(index)].name;
  // Quits when no scene has loaded yet, when the failing scene is itself the last good one, or
  // when it already failed from here. The second case also ends the recursion: a fallback that
  // fails arrives here with index equal to lastGoodScene_.
  if (lastGoodScene_ < 0 || lastGoodScene_ == index || brokenScene_ == index) {
    LogError("LoadScene: scene \"" + name + "\" cannot load (see above); quitting");
    sceneFailed_ = true;
    RequestQuit();
    return false;
  }
  const std::string& back = buildList_[static_cast<std::size_t>(lastGoodScene_)].name;
  LogError("LoadScene: scene \"" + name + "\" cannot load (see above); back to \"" + back + "\"");
  brokenScene_ = index;
  fallbackTarget_ = lastGoodScene_;
  // Replaces any request made while the broken scene was loading.
  pendingScene_ = lastGoodScene_;
  ApplyPendingScene();
  // False even when the fallback loaded, because the scene that was asked for did not.
  return false;
}

// Messages by object name ---------------------------------------------------------------------------

void Engine::SendMessage(std::string objectName, std::string handler, std::string text) {
  std::lock_guard lock(messagesMutex_);
  messages_.push_back({std::move(objectName), std::move(handler), std::move(text)});
}

void Engine::DeliverMessages() {
  std::vector<Message> batch;
  {
    std::lock_guard lock(messagesMutex_);
    // The queue is swapped out and the lock released before delivery, so a handler can call
    // SendMessage without deadlock. Its message arrives in the next frame.
    batch.swap(messages_);
  }
  for (const auto& m : batch) {
    GameObject* target = Find(m.object);
    if (!target) {
      LogWarning("SendMessage: no active object named \"" + m.object + "\"; " + m.handler + " dropped");
      continue;
    }
    bool handled = false;
    for (std::size_t k = 0; k < target->components_.size(); ++k) {
      Component& c = *target->components_[k];
      if (c.destroyed_ || !messageHandler_) continue;
      // The handler call stands left of the "or", so every component of the object gets the
      // message even after one has handled it. If the handler throws, handled keeps its earlier
      // value.
      Guarded(c, "SendMessage", [&] { handled = messageHandler_(c, m.handler, m.text) || handled; });
    }
    if (!handled) LogWarning("SendMessage: \"" + m.object + "\" has no handler " + m.handler);
  }
}

}  // namespace engine
