/*
 * Gathers what the platform backend reports into a per-frame snapshot that components poll.
 * BeginFrame empties the per-frame lists, retires ended touches and then has the backend's Pump
 * call the On* methods, which refill them; held keys, contacts and mouse buttons carry over
 * between frames. A platform contact key is mapped to a small id in contacts_, and touches_ and
 * lastFramePosition_ share indices, so both must be inserted into and erased from together. Quit,
 * focus and pause are only recorded during the pump and reach the engine after it.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/render/Render.h"

namespace engine {

namespace {
struct NamedKey { std::string_view name; KeyCode code; };
constexpr NamedKey kNamedKeys[] = {
    {"escape", KeyCode::Escape},     {"esc", KeyCode::Escape},          {"backquote", KeyCode::BackQuote},
    {"up", KeyCode::UpArrow},        {"down", KeyCode::DownArrow},      {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},  {"ctrl", KeyCode::LeftControl},    {"control", KeyCode::LeftControl},
    {"shift", KeyCode::LeftShift},   {"alt", KeyCode::LeftAlt},         {"return", KeyCode::Return},
    {"enter", KeyCode::Return},      {"space", KeyCode::Space},         {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace}, {"delete", KeyCode::Delete},     {"back", KeyCode::Escape},
    {"pageup", KeyCode::PageUp},     {"pagedown", KeyCode::PageDown},   {"home", KeyCode::Home},
    {"end", KeyCode::End},
};

bool Contains(const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); }
}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  std::string lower(name);
  for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (lower.size() == 1 && ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9')))
    return KeyForChar(lower[0]);
  if (lower == "`") return KeyCode::BackQuote;
  for (const auto& k : kNamedKeys)
    if (k.name == lower) return k.code;
  // A lone "f" was already taken as a letter above. "f12" builds n as 1, then 12, and gives F1 +
  // 11; "f0" falls through to nullopt. Giving up as soon as n passes 12 also keeps a long digit
  // string from overflowing it.
  if (lower.size() >= 2 && lower[0] == 'f') {
    int n = 0;
    for (std::size_t i = 1; i < lower.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(lower[i]))) return std::nullopt;
      n = n * 10 + (lower[i] - '0');
      if (n > 12) return std::nullopt;
    }
    if (n >= 1) return static_cast<KeyCode>(int(KeyCode::F1) + n - 1);
  }
  return std::nullopt;
}

std::vector<KeyCode> ParseKeyCombo(std::string_view combo) {
  std::vector<KeyCode> out;
  std::size_t start = 0;
  // The <= lets an empty last part be parsed too: for "ctrl+" start becomes 5, the size, and the
  // empty name fails, so the whole combo is rejected. An empty combo fails the same way.
  while (start <= combo.size()) {
    std::size_t plus = combo.find('+', start);
    if (plus == std::string_view::npos) plus = combo.size();
    auto key = KeyCodeFromName(combo.substr(start, plus - start));
    if (!key) return {};
    out.push_back(*key);
    start = plus + 1;
  }
  return out;
}

namespace {
std::string SystemLanguage(InputBackend& backend) {
  if (auto lang = backend.PreferredLanguage(); lang.size() >= 2)
    return {char(std::toupper(static_cast<unsigned char>(lang[0]))), char(std::toupper(static_cast<unsigned char>(lang[1])))};
  return "EN";
}
}  // namespace

// The language is read through the member backend_, since the parameter has been moved from by
// then. That relies on backend_ being declared before language_, and on a non-null backend.
Input::Input(std::unique_ptr<InputBackend> backend, Engine* engine)
    : backend_(std::move(backend)), engine_(engine), language_(SystemLanguage(*backend_)) {}

Input::~Input() = default;

void Input::WaitForEvent(double seconds) {
  if (backend_) backend_->WaitForEvent(seconds);
}

void Input::SetLanguageOverride(std::string code) {
  for (auto& c : code) c = char(std::toupper(static_cast<unsigned char>(c)));
  languageOverride_ = std::move(code);
  // At once, so components created before the first frame (the boot scene's) read it too.
  language_ = languageOverride_.empty() ? SystemLanguage(*backend_) : languageOverride_;
}

Vec2 Input::screenSize() const {
  if (engine_)
    if (auto* r = engine_->GetSystem<Renderer>()) return r->screen().screenSize;
  return kReferenceCanvas;
}

Vec2 Input::ToCanvas(Vec2 screen) const {
  if (engine_)
    if (auto* r = engine_->GetSystem<Renderer>()) return r->screen().ToCanvas(screen);
  return screen;
}

void Input::BeginFrame(Engine& engine) {
  engine_ = &engine;
  down_.clear();
  up_.clear();
  text_.clear();
  events_.clear();
  wheel_ = 0;
  // Contacts that ended last frame leave; the others are stationary until they move.
  for (std::size_t k = 0; k < touches_.size();) {
    if (touches_[k].phase == TouchPhase::Ended) {
      touches_.erase(touches_.begin() + k);
      // Erased at the same index, or every later contact would measure its delta from another
      // one's position.
      lastFramePosition_.erase(lastFramePosition_.begin() + k);
      continue;
    }
    touches_[k].phase = TouchPhase::Stationary;
    touches_[k].deltaPosition = {};
    // The baseline is fixed once a frame, so several moves in one pump add up: from x 10 to 14 to
    // 19 the delta ends as 9, not 5.
    lastFramePosition_[k] = touches_[k].position;
    ++k;
  }
  // Must precede the pump, which counts this frame's releases; touchCount() subtracts them from
  // touches_.
  endedCount_ = 0;

  backend_->Pump(*this);
  acceleration_ = backend_->Acceleration();
  if (!languageOverride_.empty()) language_ = languageOverride_;

  if (quit_) engine.RequestQuit();
  quit_ = false;
  // Taken out before notifying, so anything recorded by a listener waits for the next frame
  // instead of changing the list being walked. Focus changes go out before pauses, whatever order
  // they arrived in.
  auto focus = std::move(focus_);
  auto pause = std::move(pause_);
  focus_.clear();
  pause_.clear();
  for (bool f : focus) engine.NotifyFocus(f);
  for (bool p : pause) engine.NotifyPause(p);
}

// A key pressed and released within one pump is true for both GetKeyDown and GetKeyUp but false
// for GetKey, because down_ keeps the press after held_ drops it.
bool Input::GetKeyDown(KeyCode key) const { return Contains(down_, int(key)); }
bool Input::GetKey(KeyCode key) const { return Contains(held_, int(key)); }
bool Input::GetKeyUp(KeyCode key) const { return Contains(up_, int(key)); }

// The index is a place in touches_, not a finger id, and can reach contacts that ended this frame.
// The pointer lasts only until touches_ next changes.
const Touch* Input::GetTouch(int index) const {
  return index >= 0 && index < int(touches_.size()) ? &touches_[index] : nullptr;
}

void Input::Inject(const InjectedEvent& event) { backend_->Inject(event, screenSize()); }

void Input::OnKey(KeyCode key, bool down, bool repeat) {
  if (key == KeyCode::None) return;
  const int k = int(key);
  if (down) {
    // Auto-repeat and a second press of a held key are dropped, so GetKeyDown reports one press
    // until the release.
    if (repeat || Contains(held_, k)) return;
    held_.push_back(k);
    down_.push_back(k);
  } else {
    std::erase(held_, k);
    up_.push_back(k);
  }
}

void Input::OnText(std::string_view utf8) { text_ += utf8; }

bool Input::GetMouseButton(MouseButton button) const {
  return button == MouseButton::Middle ? middleHeld_ : button == MouseButton::Right ? rightHeld_ : false;
}

void Input::OnMouseButton(MouseButton button, bool down, Vec2 position) {
  mousePosition_ = position;
  if (button == MouseButton::Middle) middleHeld_ = down;
  if (button == MouseButton::Right) rightHeld_ = down;
}

// Ended touches are skipped because their id may already belong to a new contact in the same
// frame, leaving two entries with that id.
Touch* Input::Find(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
  return nullptr;
}

int Input::IdOf(uint64_t contact) const {
  for (const auto& c : contacts_)
    if (c.key == contact) return c.id;
  return -1;
}

void Input::OnContactDown(uint64_t contact, Vec2 position) {
  if (IdOf(contact) >= 0) return;  // a second press of a contact already down
  // Takes the lowest id no live contact uses: with 0 and 2 down, the next gets 1.
  int id = 0;
  while (std::any_of(contacts_.begin(), contacts_.end(), [id](const Contact& c) { return c.id == id; })) ++id;
  contacts_.push_back({contact, id});
  Touch t{id, position, ToCanvas(position), {}, TouchPhase::Began};
  const auto at = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& o) { return o.fingerId > id; });
  // This insertion comes first because inserting into touches_ invalidates `at`, which supplies
  // the index.
  lastFramePosition_.insert(lastFramePosition_.begin() + (at - touches_.begin()), position);
  touches_.insert(at, t);
  events_.push_back({PointerInput::Kind::Down, id, position});
}

void Input::OnContactMove(uint64_t contact, Vec2 position) {
  const int id = IdOf(contact);
  Touch* t = id >= 0 ? Find(id) : nullptr;
  if (!t) return;
  const std::size_t k = std::size_t(t - touches_.data());
  t->deltaPosition = position - lastFramePosition_[k];
  t->position = position;
  t->canvasPosition = ToCanvas(position);
  // A touch that moves in the frame it went down stays Began, so readers still see the press.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  events_.push_back({PointerInput::Kind::Move, id, position});
}

void Input::OnContactUp(uint64_t contact, Vec2 position) {
  const int id = IdOf(contact);
  if (id < 0) return;
  // Frees the id at once for a press later in the same pump, while the touch itself stays listed
  // as Ended until the next BeginFrame.
  std::erase_if(contacts_, [contact](const Contact& c) { return c.key == contact; });
  if (Touch* t = Find(id)) {
    const std::size_t k = std::size_t(t - touches_.data());
    t->deltaPosition = position - lastFramePosition_[k];
    t->position = position;
    t->canvasPosition = ToCanvas(position);
    t->phase = TouchPhase::Ended;
    ++endedCount_;
  }
  events_.push_back({PointerInput::Kind::Up, id, position});
}

}  // namespace engine
