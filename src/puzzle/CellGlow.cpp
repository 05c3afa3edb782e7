/*
 * Lights cells by switching their glow objects on and off and giving them shared materials of
 * stepped alpha. Flash and Celebrate fill two lists, flashes_ and swept_, which Update ages and
 * draws through Show each frame. The two never overlap: Celebrate clears the flashes, and Flash is
 * ignored until Finish ends the sweep and raises doneEvent. Start must run first, because Show
 * keeps a glow hidden while the material lists are empty.
 */
#include "puzzle/CellGlow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"

namespace puzzle {

namespace {

constexpr int kLevels = 8;
constexpr float kBand = 0.35f;  // the band's half width, in shares of the figure's width

engine::GameObject* GlowOf(engine::GameObject* cell) {
  const auto* triangle = cell ? cell->GetComponent<Triangle>() : nullptr;
  return triangle ? triangle->glow : nullptr;
}

}  // namespace

// The centre runs from -0.35 to 1.35, so both edges are dark at the start and the end. At progress
// 0.5 it is 0.5: place 0.5 gets 1, 0.325 gets 0.5 and 0.15 gets 0.
float CellGlow::SweepLight(float place, float progress) {
  const float centre = -kBand + progress * (1 + 2 * kBand);
  return std::max(0.f, 1 - std::abs(place - centre) / kBand);
}

void CellGlow::Start() {
  for (int k = 1; k <= kLevels; ++k)
    for (auto* set : {&light_, &flash_}) {
      auto material = std::make_shared<engine::Material>();
      material->name = (set == &light_ ? "light" : "flash") + std::to_string(k);
      material->color = set == &light_ ? color : flashColor;
      material->color.a = float(k) / kLevels;
      set->push_back(std::move(material));
    }
  if (cover) cover->SetActive(false);
}

// Rounds alpha to the nearest of eight steps: 0.35 * 8 = 2.8 becomes level 3, at index 2 with
// alpha 0.375. Below 0.0625 the glow is hidden.
void CellGlow::Show(engine::GameObject& glow, float alpha, const std::vector<engine::MaterialRef>& levels) {
  const int level = int(std::lround(alpha * kLevels));
  if (level <= 0 || levels.empty()) {
    if (glow.activeSelf()) glow.SetActive(false);
    return;
  }
  if (auto* renderer = glow.GetComponent<engine::MeshRenderer>()) renderer->material = levels[std::size_t(std::min(level, kLevels)) - 1];
  if (!glow.activeSelf()) glow.SetActive(true);
}

void CellGlow::Flash(engine::GameObject* cell) {
  engine::GameObject* glow = GlowOf(cell);
  if (!glow || celebrating) return;
  // A repeated flash restarts its entry, so no glow is listed twice with two ages.
  for (Lit& lit : flashes_)
    if (lit.glow.get() == glow) return lit.age = 0, void();
  flashes_.push_back({engine::Weak<engine::GameObject>(glow), 0, 0});
  Show(*glow, flashAlpha, flash_);
}

void CellGlow::Celebrate(std::string then) {
  if (celebrating) return;
  then_ = std::move(then);
  // Hidden here because nothing would fade these glows once their entries are gone.
  for (Lit& lit : flashes_)
    if (engine::GameObject* glow = lit.glow.get()) Show(*glow, 0, light_);
  flashes_.clear();
  swept_.clear();
  float left = 0, right = 0;
  bool any = false;
  if (matrix)
    for (const auto& line : *matrix)
      for (const CellHandle& handle : line) {
        engine::GameObject* cell = handle.get();
        const auto* renderer = cell ? cell->GetComponent<engine::MeshRenderer>() : nullptr;
        engine::GameObject* glow = GlowOf(cell);
        if (!renderer || !glow || renderer->material == clearMaterial) continue;
        const float x = cell->WorldPosition().x;
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        any = true;
        swept_.push_back({engine::Weak<engine::GameObject>(glow), x, 0});
      }
  // Until now place held the world x; 2, 4 and 6 become 0, 0.5 and 1. A figure of no width gets
  // 0.5, avoiding a division by zero.
  for (Lit& lit : swept_) lit.place = right > left ? (lit.place - left) / (right - left) : 0.5f;
  celebrating = true;
  sweepTime_ = 0;
  startFrame_ = int64_t(engine().time().frameCount);
  if (cover) cover->SetActive(true);
}

void CellGlow::Skip() {
  if (celebrating) Finish();
}

void CellGlow::Finish() {
  for (Lit& lit : swept_)
    if (engine::GameObject* glow = lit.glow.get()) Show(*glow, 0, light_);
  swept_.clear();
  celebrating = false;
  if (cover) cover->SetActive(false);
  // Raised last, so handlers find the sweep ended and the cover hidden.
  doneEvent.Raise(then_);
}

void CellGlow::Update() {
  const float dt = engine().time().deltaTime;
  for (Lit& lit : flashes_) {
    lit.age += dt;
    if (engine::GameObject* glow = lit.glow.get()) Show(*glow, flashAlpha * std::max(0.f, 1 - lit.age / flashDuration), flash_);
  }
  // Expired entries go only after the loop above has drawn them at zero, which switches their glow
  // off.
  std::erase_if(flashes_, [this](const Lit& lit) { return !lit.glow.get() || lit.age >= flashDuration; });
  if (!celebrating) return;
  if (const auto* in = engine::Input::Of(engine());
      in && int64_t(engine().time().frameCount) > startFrame_ &&
      (in->GetKeyDown(engine::KeyCode::Return) || in->GetKeyDown(engine::KeyCode::Space)))
    return Finish();
  sweepTime_ += dt;
  if (sweepTime_ >= sweepDuration) return Finish();
  const float progress = sweepDuration > 0 ? sweepTime_ / sweepDuration : 1;
  for (Lit& lit : swept_)
    if (engine::GameObject* glow = lit.glow.get()) Show(*glow, sweepAlpha * SweepLight(lit.place, progress), light_);
}

}  // namespace puzzle
