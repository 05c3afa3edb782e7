// Our Dear ImGui backend: input from the engine's Input system, drawing through the frame's
// DrawContext (which ends in SDL_RenderGeometry), the canvas as ImGui's display.
//
// The render backend takes one colour per draw, so the draw lists are split into runs of
// triangles of one colour. With anti-aliasing off every ImGui primitive has a single colour, so
// nothing is lost; shapes sampling only the atlas' white texel go out untextured (no blending when
// opaque, exact colours).
#include "engine/platform/imgui/ImGuiOverlay.h"

#include <imgui_internal.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Gui.h"
#include "engine/input/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Texture.h"

namespace engine {

namespace imgui {
namespace {

constexpr float kBakedSizes[] = {24, 40, 64};
// Latin with Latin-1, general punctuation, Cyrillic.
constexpr ImWchar kRanges[] = {0x0020, 0x00FF, 0x2010, 0x205E, 0x0400, 0x04FF, 0};

// Debian's path first: asking fontconfig costs its config load (and a cache it never frees).
std::string FindDejaVu() {
  constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (std::FILE* f = std::fopen(kDebianPath, "rb")) {
    std::fclose(f);
    return kDebianPath;
  }
  std::string path;
  if (FcInit()) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>("Book"));
    FcObjectSet* os = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, os)) {
      FcChar8* file = nullptr;
      if (set->nfont > 0 && FcPatternGetString(set->fonts[0], FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
      FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pattern);
  }
  return path;
}

// One atlas for the process: baking is the slow part, and every overlay shares it.
struct Fonts {
  ImFontAtlas atlas;
  std::vector<ImFont*> fonts;  // parallel to kBakedSizes
  TextureRef texture;

  Fonts() {
    const std::string path = FindDejaVu();
    ImFontConfig config;
    config.OversampleH = 1;  // the canvas is drawn at about its own size; oversampling buys little
    config.PixelSnapH = true;
    for (float size : kBakedSizes) {
      ImFont* font = nullptr;
      if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        font = atlas.AddFontFromFileTTF(path.c_str(), size, &config, kRanges);
      }
      if (!font) {
        LogWarning("Gui: cannot open " + path + "; the overlay uses ImGui's own font");
        ImFontConfig fallback;
        fallback.SizePixels = size;
        font = atlas.AddFontDefault(&fallback);
      }
      fonts.push_back(font);
    }
    atlas.Flags |= ImFontAtlasFlags_NoBakedLines;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    texture = Texture::FromPixels(w, h, std::vector<uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * h * 4));
    atlas.ClearTexData();
    atlas.SetTexID(static_cast<ImTextureID>(texture.get()));
  }
};

Fonts& SharedFonts() {
  static Fonts fonts;
  return fonts;
}

GuiOverlay::Impl* g_current = nullptr;
constexpr const char* kHostName = "##isopaint-overlay";

}  // namespace

ImFont* FontFor(float size) {
  auto& f = SharedFonts();
  for (std::size_t k = 0; k < f.fonts.size(); ++k)
    if (kBakedSizes[k] >= size) return f.fonts[k];
  return f.fonts.back();
}

ImU32 ToImColor(Color c) { return IM_COL32(c.R8(), c.G8(), c.B8(), c.A8()); }

void DrawAlignedText(ImDrawList& list, const Rect& rect, std::string_view text, float size, TextAlign align, ImU32 color) {
  ImFont* font = FontFor(size);
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  float y = rect.y + (rect.h - size * lines) / 2;
  list.PushClipRect({rect.x, rect.y}, {rect.x + rect.w, rect.y + rect.h}, true);
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const char* b = text.data() + begin;
    const char* e = text.data() + end;
    const float width = font->CalcTextSizeA(size, FLT_MAX, 0, b, e).x;
    const float x = align == TextAlign::Left ? rect.x : align == TextAlign::Center ? rect.x + (rect.w - width) / 2
                                                                                 : rect.x + rect.w - width;
    list.AddText(font, size, {std::floor(x), std::floor(y)}, color, b, e);
    y += size;
    begin = end + 1;
  }
  list.PopClipRect();
}

}  // namespace imgui

// The system --------------------------------------------------------------------------------------

struct GuiOverlay::Impl {
  ImGuiContext* context = nullptr;
  Engine* engine = nullptr;
  bool frameOpen = false;
  bool releasePending = false;  // a press and release arrived in one frame: release in the next
  bool wasDown = false;
  std::optional<ImVec2> lastPosition;
  // What takes presses: gathered while a frame is drawn, then kept as the frame shown.
  std::vector<Rect> covering, covered;

  // Split a draw list into single-colour runs (see the top of the file).
  std::vector<Vec2> points, uvs;
  std::vector<uint16_t> sequence;

  void CreateContext();
  void OpenFrame();
  void FeedInput(Engine& engine, const ScreenMapping& mapping);
  void Draw(DrawContext& context, const ImDrawData& data);
};

namespace {

constexpr KeyCode kMappedKeys[][2] = {
    {KeyCode::Tab, KeyCode(ImGuiKey_Tab)}, {KeyCode::LeftArrow, KeyCode(ImGuiKey_LeftArrow)},
    {KeyCode::RightArrow, KeyCode(ImGuiKey_RightArrow)}, {KeyCode::UpArrow, KeyCode(ImGuiKey_UpArrow)},
    {KeyCode::DownArrow, KeyCode(ImGuiKey_DownArrow)}, {KeyCode::Delete, KeyCode(ImGuiKey_Delete)},
    {KeyCode::Backspace, KeyCode(ImGuiKey_Backspace)}, {KeyCode::Space, KeyCode(ImGuiKey_Space)},
    {KeyCode::Return, KeyCode(ImGuiKey_Enter)}, {KeyCode::Escape, KeyCode(ImGuiKey_Escape)},
    {KeyForChar('a'), KeyCode(ImGuiKey_A)}, {KeyForChar('c'), KeyCode(ImGuiKey_C)},
    {KeyForChar('v'), KeyCode(ImGuiKey_V)}, {KeyForChar('x'), KeyCode(ImGuiKey_X)},
    {KeyForChar('y'), KeyCode(ImGuiKey_Y)}, {KeyForChar('z'), KeyCode(ImGuiKey_Z)}};

constexpr KeyCode kModifiers[] = {KeyCode::LeftControl, KeyCode::RightControl, KeyCode::LeftShift,
                                  KeyCode::RightShift, KeyCode::LeftAlt, KeyCode::RightAlt};

}  // namespace

void GuiOverlay::Impl::FeedInput(Engine& engine, const ScreenMapping& mapping) {
  ImGuiIO& io = ImGui::GetIO();
  const Input* input = Input::Of(engine);
  bool down = false;
  std::optional<ImVec2> position;
  bool pressed = false;
  if (input) {
    for (const Touch& t : input->touches())
      if (t.fingerId == 0) {
        const Vec2 p = mapping.ToCanvas(t.position);
        position = ImVec2(p.x, p.y);
        down = t.phase != TouchPhase::Ended;
      }
    for (const PointerInput& e : input->pointerEvents())
      if (e.pointerId == 0 && e.kind == PointerInput::Kind::Down) {
        pressed = true;
        const Vec2 p = mapping.ToCanvas(e.position);
        if (!position) position = ImVec2(p.x, p.y);
      }
    for (const auto& [key, imguiKey] : kMappedKeys) io.KeysDown[static_cast<int>(key)] = input->GetKey(key);
    for (KeyCode key : kModifiers) io.KeysDown[static_cast<int>(key)] = input->GetKey(key);
    io.KeyCtrl = input->GetKey(KeyCode::LeftControl) || input->GetKey(KeyCode::RightControl);
    io.KeyShift = input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift);
    io.KeyAlt = input->GetKey(KeyCode::LeftAlt) || input->GetKey(KeyCode::RightAlt);
    if (!input->textInput().empty()) io.AddInputCharactersUTF8(input->textInput().c_str());
  }
  // ImGui samples the button once a frame: a tap that went down and up within one frame is shown
  // as down now and up in the next, or the click would be lost.
  if (releasePending) {
    down = false;
    releasePending = false;
  } else if (pressed && !down) {
    down = true;
    releasePending = true;
  }
  // A released finger leaves no position; the release is still judged where it was.
  if (!position && (wasDown || releasePending)) position = lastPosition;
  io.MousePos = position.value_or(ImVec2(-FLT_MAX, -FLT_MAX));
  io.MouseDown[0] = down;
  wasDown = down;
  if (position) lastPosition = position;
}

void GuiOverlay::Impl::Draw(DrawContext& context, const ImDrawData& data) {
  const ImVec2 white = imgui::SharedFonts().atlas.TexUvWhitePixel;
  const Affine2 saved = context.transform();
  context.SetTransform({});
  ImU32 runColor = 0;
  bool runSolid = false;
  const Texture* runTexture = nullptr;
  auto flush = [&] {
    if (points.empty()) return;
    const Color c = Color::FromBytes(runColor & 0xFF, (runColor >> 8) & 0xFF, (runColor >> 16) & 0xFF, runColor >> 24);
    if (runSolid) {
      context.FillTriangles(points, c);
    } else {
      sequence.resize(points.size());
      for (std::size_t k = 0; k < sequence.size(); ++k) sequence[k] = static_cast<uint16_t>(k);
      context.DrawTriangles(points, sequence, c, runTexture, uvs);
    }
    points.clear();
    uvs.clear();
  };
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList& list = *data.CmdLists[n];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      const Rect clip{cmd.ClipRect.x, cmd.ClipRect.y, cmd.ClipRect.z - cmd.ClipRect.x, cmd.ClipRect.w - cmd.ClipRect.y};
      if (clip.w <= 0 || clip.h <= 0) continue;
      context.PushClip(clip);
      const auto* texture = static_cast<const Texture*>(cmd.TextureId);
      for (unsigned k = 0; k + 2 < cmd.ElemCount; k += 3) {
        const ImDrawVert* v[3];
        for (int j = 0; j < 3; ++j) v[j] = &list.VtxBuffer[cmd.VtxOffset + list.IdxBuffer[cmd.IdxOffset + k + j]];
        const bool solid = [&] {
          for (const ImDrawVert* x : v)
            if (x->uv.x != white.x || x->uv.y != white.y) return false;
          return true;
        }();
        if (v[0]->col != runColor || solid != runSolid || texture != runTexture || points.size() + 3 > 0xFFFF) {
          flush();
          runColor = v[0]->col;
          runSolid = solid;
          runTexture = texture;
        }
        for (const ImDrawVert* x : v) {
          points.push_back({x->pos.x, x->pos.y});
          uvs.push_back({x->uv.x, x->uv.y});
        }
      }
      flush();
      context.PopClip();
    }
  }
  context.SetTransform(saved);
}

GuiOverlay::GuiOverlay() : impl_(std::make_unique<Impl>()) {}

GuiOverlay::~GuiOverlay() {
  if (imgui::g_current == impl_.get()) imgui::g_current = nullptr;
  if (impl_->context) ImGui::DestroyContext(impl_->context);
}

// The context and the shared font atlas are made when something first draws on the overlay: a run
// that never shows it never bakes the fonts.
void GuiOverlay::Impl::CreateContext() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext(&imgui::SharedFonts().atlas);
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.FontDefault = imgui::FontFor(40);
  for (const auto& [key, imguiKey] : kMappedKeys) io.KeyMap[static_cast<int>(imguiKey)] = static_cast<int>(key);
  ImGuiStyle& style = ImGui::GetStyle();
  style.ScaleAllSizes(2.f);  // the canvas is 1080 pixels wide: ImGui's sizes are meant for ~1000-pixel desktops at 1x
  style.AntiAliasedLines = style.AntiAliasedLinesUseTex = style.AntiAliasedFill = false;
  ImGui::SetCurrentContext(previous);
}

void GuiOverlay::Impl::OpenFrame() {
  if (!context) CreateContext();
  ImGui::SetCurrentContext(context);
  const Renderer* renderer = engine->GetSystem<Renderer>();
  const ScreenMapping mapping = renderer ? renderer->screen() : ScreenMapping::Fit(kReferenceCanvas);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {mapping.canvasSize.x, mapping.canvasSize.y};
  io.DeltaTime = std::max(engine->time().unscaledDeltaTime, 1e-4f);
  FeedInput(*engine, mapping);
  ImGui::NewFrame();
  // Calls outside any Window land in this invisible host that covers the canvas.
  ImGui::SetNextWindowPos({0, 0});
  ImGui::SetNextWindowSize(io.DisplaySize);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0, 0});
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0);
  ImGui::Begin(imgui::kHostName, nullptr,
               ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                   ImGuiWindowFlags_NoBringToFrontOnFocus | ImGuiWindowFlags_NoFocusOnAppearing |
                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar(2);
  frameOpen = true;
}

namespace imgui {

bool FrameOpen() {
  if (!g_current) return false;
  if (!g_current->frameOpen) g_current->OpenFrame();
  return true;
}

bool ClippedBeforeFrame(const Rect& rect) {
  if (!g_current || g_current->frameOpen) return false;
  const Renderer* renderer = g_current->engine->GetSystem<Renderer>();
  const Vec2 canvas = (renderer ? renderer->screen() : ScreenMapping::Fit(kReferenceCanvas)).canvasSize;
  // ImGui's own test: the item's box (at least 1 x 1) does not overlap the host's clip rectangle.
  const float w = std::max(rect.w, 1.f), h = std::max(rect.h, 1.f);
  return rect.x + w <= 0 || rect.y + h <= 0 || rect.x >= canvas.x || rect.y >= canvas.y;
}

bool PointerOverOverlay() {
  if (!g_current || !g_current->frameOpen) return false;
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiWindow* host = ImGui::FindWindowByName(kHostName);
  const bool overWindow = g.HoveredWindow && g.HoveredWindow->RootWindow != host;
  // A press on the empty host makes its move handle active (ImGui does so even for fixed
  // windows); that is a press on nothing.
  const bool active = g.ActiveId != 0 && !(host && g.ActiveId == host->MoveId);
  return overWindow || g.HoveredId != 0 || active;
}

void TakePointer(const Rect& rect) {
  if (g_current && g_current->frameOpen) g_current->covering.push_back(rect);
}

}  // namespace imgui

// No ImGui frame is begun until a component asks whether it may draw (Gui::Active): while the
// overlay shows nothing, it costs nothing.
void GuiOverlay::BeginGui(Engine& engine) {
  impl_->engine = &engine;
  imgui::g_current = impl_.get();
}

void GuiOverlay::EndGui(Engine& engine) {
  if (imgui::g_current == impl_.get()) imgui::g_current = nullptr;
  impl_->covered.swap(impl_->covering);
  impl_->covering.clear();
  if (!impl_->frameOpen) return;
  ImGui::SetCurrentContext(impl_->context);
  ImGui::End();
  ImGui::Render();
  impl_->frameOpen = false;
  if (auto* renderer = engine.GetSystem<Renderer>()) impl_->Draw(renderer->context(), *ImGui::GetDrawData());
}

// Judged against the last frame shown: presses are dispatched before this frame's OnGUI, and what
// the player pressed on is what they saw.
bool GuiOverlay::CoversPointer(Vec2 canvas) const {
  return std::any_of(impl_->covered.begin(), impl_->covered.end(), [canvas](const Rect& r) { return r.Contains(canvas); });
}

GuiOverlay* AttachGuiOverlay(Engine& engine) {
  if (auto* existing = engine.GetSystem<GuiOverlay>()) return existing;
  return engine.AddSystem(std::make_unique<GuiOverlay>());
}

}  // namespace engine
