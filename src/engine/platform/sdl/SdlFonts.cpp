// Text through SDL2_ttf: DejaVu Sans (+ Bold) for Latin, Greek and Cyrillic, and a CJK face found
// through fontconfig for the glyphs DejaVu lacks. Bold CJK text takes that family's own bold face
// when fontconfig knows one, else the regular face: SDL_ttf's synthetic bold smears ideographs. SDL_ttf draws a string with one font, so a line is
// cut into runs of one font each, drawn one after another on a common baseline. Each file is opened
// once and sized on use: an open face carries its own outlines, shaper and glyph cache (the CJK one
// about 1 MiB), which a face per size would pay again at every size best-fit text tries.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <list>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace sdl {
namespace {

struct FontFile {
  std::string path;
  int index = 0;
  std::string family;
};

// FcFontMatch always answers (with a substitute), so existence is asked with FcFontList.
std::optional<FontFile> FindFamily(const char* family, const char* style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (style) FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcObjectSet* os = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_STYLE, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, os);
  std::optional<FontFile> found;
  if (set) {
    for (int k = 0; k < set->nfont && !found; ++k) {
      FcChar8* file = nullptr;
      int index = 0;
      if (FcPatternGetString(set->fonts[k], FC_FILE, 0, &file) != FcResultMatch) continue;
      FcPatternGetInteger(set->fonts[k], FC_INDEX, 0, &index);
      found = FontFile{reinterpret_cast<const char*>(file), index, family};
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(os);
  FcPatternDestroy(pattern);
  return found;
}

std::optional<FontFile> FindFirst(std::initializer_list<std::pair<const char*, const char*>> candidates,
                                  std::initializer_list<const char*> knownPaths, const char* knownFamily) {
  for (auto [family, style] : candidates)
    if (auto f = FindFamily(family, style)) return f;
  for (const char* path : knownPaths)
    if (SDL_RWops* rw = SDL_RWFromFile(path, "rb")) {
      SDL_RWclose(rw);
      return FontFile{path, 0, knownFamily};
    }
  return std::nullopt;
}

std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? b & 0x1F : len == 3 ? b & 0x0F : b & 0x07;
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c >> 6) == 2;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6)), out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12)), out += char(0x80 | ((cp >> 6) & 0x3F)), out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18)), out += char(0x80 | ((cp >> 12) & 0x3F)), out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Ideographic scripts break between any two characters; other text breaks at spaces.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || c >= 0x20000;
}

// Marks that never begin a line in Chinese and Japanese (closing punctuation, small kana, the
// prolonged sound mark) and brackets that never end one: "メニュー" may break as "メ / ニュー",
// never as "メニュ / ー".
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view kMarks =
      U"、。，．・：；？！ー）」』】〕〉》｝］ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々ゝゞヽヾ〜!),.:;?";
  return kMarks.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view kOpen = U"（「『【〔〈《｛［";
  return kOpen.find(c) != std::u32string_view::npos;
}

struct Run {
  TTF_Font* font;
  std::string utf8;
  int width = 0;
};
struct Line {
  std::vector<Run> runs;
  int width = 0;
};

class SdlFontService final : public FontService {
 public:
  SdlFontService(FontFile regular, FontFile bold, std::optional<FontFile> cjk, std::optional<FontFile> cjkBold)
      : regular_(std::move(regular)), bold_(std::move(bold)), cjk_(std::move(cjk)), cjkBold_(std::move(cjkBold)) {}

  ~SdlFontService() override {
    for (auto& face : faces_)
      if (face.font) TTF_CloseFont(face.font);
    TTF_Quit();
  }

  TextureRef RenderText(std::string_view text, const TextStyle& style) override {
    if (text.empty()) return nullptr;
    std::string& key = key_;  // reused: a label found in the cache costs no allocation
    CacheKey(text, style, key);
    if (auto it = cache_.find(key); it != cache_.end()) {
      order_.splice(order_.end(), order_, it->second.second);
      return it->second.first;
    }
    TextureRef tex = Draw(text, style);
    if (!tex) return nullptr;
    order_.push_back(key);
    cache_[key] = {tex, std::prev(order_.end())};
    if (cache_.size() > kCacheSize) {
      cache_.erase(order_.front());
      order_.pop_front();
    }
    return tex;
  }

  Vec2 Measure(std::string_view text, const TextStyle& style) override {
    if (text.empty()) return {};
    const Faces f = Use(style);
    const auto lines = Layout(f, text, style.wrapWidth);
    int w = 0;
    for (const auto& l : lines) w = std::max(w, l.width);
    return {float(w), float(int(lines.size()) * LineSkip(f, style))};
  }

  float LineHeight(const TextStyle& style) override { return float(LineSkip(Use(style), style)); }

  // The old scene's labels go with it; a survivor's is drawn again when next shown.
  void SceneChanging(Engine&) override {
    cache_.clear();
    order_.clear();
  }

  std::vector<std::string> FontNames() const override {
    std::vector<std::string> out{regular_.family};
    if (cjk_) out.push_back(cjk_->family);
    return out;
  }

 private:
  static constexpr std::size_t kCacheSize = 512;
  // An open file and the pixel size it is set to now.
  struct Face {
    const FontFile* file;
    TTF_Font* font;
    int px;
  };
  // The faces a style draws with, set to its size: `main` first, `fallback` for the glyphs it lacks.
  struct Faces {
    TTF_Font* main = nullptr;
    TTF_Font* fallback = nullptr;
  };

  // One error line per font file that cannot be opened, not one per size or frame.
  TTF_Font* Open(const FontFile& f, int px) {
    TTF_Font* font = TTF_OpenFontIndex(f.path.c_str(), px, f.index);
    if (!font && failed_.insert(f.path).second)
      LogError("font " + f.path + " cannot be opened (" + TTF_GetError() + "); text uses another face or none");
    return font;
  }

  // The file's one face (opened at its first use, tried once), set to `px`.
  TTF_Font* Sized(const FontFile& file, int px) {
    auto it = std::find_if(faces_.begin(), faces_.end(), [&](const Face& f) {
      return f.file->index == file.index && f.file->path == file.path;
    });
    if (it == faces_.end()) return faces_.emplace_back(Face{&file, Open(file, px), px}).font;
    if (!it->font || it->px == px) return it->font;
    if (TTF_SetFontSize(it->font, px) != 0) return nullptr;  // not at the size asked: drawn by the other face
    it->px = px;
    return it->font;
  }

  static void CacheKey(std::string_view text, const TextStyle& s, std::string& key) {
    auto number = [&key](long value) {
      char digits[24];
      const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
      key.append(digits, end);
    };
    key.assign(text);
    key += '\x1f';
    number(std::lround(s.size * 4));
    key += s.bold ? 'b' : 'r';
    number(s.color.R8()), key += ',', number(s.color.G8()), key += ',', number(s.color.B8()), key += ',';
    number(s.color.A8());
    key += '|', number(std::lround(s.wrapWidth)), key += '|', number(int(s.align));
    key += '|', key += s.font;
  }

  // Whether the style asks for the CJK face first (its family name); anything else is the default.
  bool CjkFirst(const TextStyle& style) const { return cjk_ && !style.font.empty() && style.font == cjk_->family; }

  // Every way in sets the faces to the style's size before anything is measured or drawn. The CJK
  // face behind a Latin one opens here too: the line height and ascent take its metrics.
  Faces Use(const TextStyle& style) {
    const int px = std::max(1, int(std::lround(style.size)));
    TTF_Font* latin = Sized(style.bold ? bold_ : regular_, px);
    TTF_Font* cjk = cjk_ ? Sized(style.bold && cjkBold_ ? *cjkBold_ : *cjk_, px) : nullptr;
    // A face that cannot be opened leaves the other to stand in for it.
    if ((CjkFirst(style) && cjk) || !latin) return {cjk, latin};
    return {latin, cjk};
  }

  static int LineSkip(const Faces& f, const TextStyle& style) {
    int skip = f.main ? TTF_FontLineSkip(f.main) : int(style.size);
    if (f.fallback) skip = std::max(skip, TTF_FontLineSkip(f.fallback));
    return skip;
  }

  static TTF_Font* FontFor(const Faces& f, char32_t c) {
    if (!f.fallback || c < 0x80 || TTF_GlyphIsProvided32(f.main, c)) return f.main;
    return TTF_GlyphIsProvided32(f.fallback, c) ? f.fallback : f.main;
  }

  static int Width(TTF_Font* font, const std::string& utf8) {
    int w = 0, h = 0;
    if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // One line of codepoints cut into runs of one font each.
  static Line MakeLine(const Faces& f, std::span<const char32_t> cps) {
    Line line;
    for (char32_t c : cps) {
      TTF_Font* font = FontFor(f, c);
      if (line.runs.empty() || line.runs.back().font != font) line.runs.push_back({font, {}, 0});
      AppendUtf8(line.runs.back().utf8, c);
    }
    for (auto& r : line.runs) line.width += r.width = Width(r.font, r.utf8);
    return line;
  }

  static std::vector<Line> Layout(const Faces& f, std::string_view text, float wrapWidth) {
    const auto cps = DecodeUtf8(text);
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start <= cps.size()) {
      std::size_t end = start;
      while (end < cps.size() && cps[end] != U'\n') ++end;
      WrapParagraph(f, std::span<const char32_t>(cps).subspan(start, end - start), wrapWidth, lines);
      start = end + 1;
    }
    return lines;
  }

  // Greedy: take break units while the line fits; a unit wider than the box gets a line of its own.
  static void WrapParagraph(const Faces& f, std::span<const char32_t> p, float wrap, std::vector<Line>& out) {
    if (wrap <= 0 || p.empty()) {
      out.push_back(MakeLine(f, p));
      return;
    }
    std::size_t lineStart = 0, k = 0;
    while (lineStart < p.size()) {
      std::size_t lastFit = lineStart;  // end of the longest prefix that fits
      k = lineStart;
      while (k < p.size()) {
        std::size_t next = k;
        if (BreaksAnywhere(p[next])) {
          while (next + 1 < p.size() && NoBreakAfter(p[next])) ++next;
          ++next;
          while (next < p.size() && NoBreakBefore(p[next])) ++next;
        } else {
          while (next < p.size() && p[next] != U' ' && !BreaksAnywhere(p[next])) ++next;
          while (next < p.size() && p[next] == U' ') ++next;
        }
        std::size_t visibleEnd = next;
        while (visibleEnd > k && p[visibleEnd - 1] == U' ') --visibleEnd;
        if (MakeLine(f, p.subspan(lineStart, visibleEnd - lineStart)).width > wrap && lastFit > lineStart) break;
        lastFit = next;
        k = next;
      }
      std::size_t visibleEnd = lastFit;
      while (visibleEnd > lineStart && p[visibleEnd - 1] == U' ') --visibleEnd;
      out.push_back(MakeLine(f, p.subspan(lineStart, visibleEnd - lineStart)));
      lineStart = lastFit;
    }
  }

  TextureRef Draw(std::string_view text, const TextStyle& style) {
    const Faces f = Use(style);
    const auto lines = Layout(f, text, style.wrapWidth);
    const int skip = LineSkip(f, style);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, l.width);
    const int height = int(lines.size()) * skip;
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return nullptr;
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, style.color.R8(), style.color.G8(), style.color.B8(), 0));
    const int ascent = std::max(f.main ? TTF_FontAscent(f.main) : 0, f.fallback ? TTF_FontAscent(f.fallback) : 0);
    const SDL_Color fg{style.color.R8(), style.color.G8(), style.color.B8(), style.color.A8()};
    for (std::size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      int x = style.align == TextAlign::Left ? 0
              : style.align == TextAlign::Center ? (width - line.width) / 2
                                                  : width - line.width;
      for (const auto& run : line.runs) {
        if (!run.font || run.utf8.empty()) continue;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), fg)) {
          // Runs sit side by side: copy, do not blend onto the transparent canvas (that would darken edges).
          SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
          SDL_Rect dst{x, int(li) * skip + ascent - TTF_FontAscent(run.font), s->w, s->h};
          SDL_BlitSurface(s, nullptr, canvas, &dst);
          SDL_FreeSurface(s);
        }
        x += run.width;
      }
    }
    // Every pixel is the text's colour at some opacity: kept as the opacity alone (a quarter of the
    // bytes), unless a face drew in other colours.
    std::vector<uint8_t> alpha(static_cast<std::size_t>(width) * height);
    bool oneTone = true;
    SDL_LockSurface(canvas);
    for (int y = 0; y < height && oneTone; ++y) {
      const uint8_t* row = static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch;
      for (int x = 0; x < width; ++x, row += 4) {
        if (row[0] != fg.r || row[1] != fg.g || row[2] != fg.b) {
          oneTone = false;
          break;
        }
        alpha[static_cast<std::size_t>(y) * width + x] = row[3];
      }
    }
    TextureRef texture;
    if (oneTone) {
      texture = Texture::FromMask(width, height, style.color, std::move(alpha));
    } else {
      Image img{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
      for (int y = 0; y < height; ++y)
        std::memcpy(&img.rgba[static_cast<std::size_t>(y) * width * 4],
                    static_cast<uint8_t*>(canvas->pixels) + y * canvas->pitch, static_cast<std::size_t>(width) * 4);
      texture = Texture::FromImage(std::move(img));
    }
    SDL_UnlockSurface(canvas);
    SDL_FreeSurface(canvas);
    return texture;
  }

  FontFile regular_, bold_;
  std::optional<FontFile> cjk_, cjkBold_;
  std::vector<Face> faces_;  // at most one a file: regular, bold, CJK, CJK bold
  std::set<std::string> failed_;
  std::unordered_map<std::string, std::pair<TextureRef, std::list<std::string>::iterator>> cache_;
  std::list<std::string> order_;
  std::string key_;
};

}  // namespace
}  // namespace sdl

namespace sdl {
namespace {
struct FoundFonts {
  std::optional<FontFile> regular, bold, cjk, cjkBold;
  bool fontconfig = false;
};

// Looked up once per process. Fontconfig is shut down again right after: its configuration is only
// needed to find the files, and leaving it loaded would show up as a leak in every sanitizer run.
const FoundFonts& Lookup() {
  static const FoundFonts found = [] {
    FoundFonts f;
    f.fontconfig = FcInit();
    f.regular = FindFirst({{"DejaVu Sans", "Book"}, {"DejaVu Sans", nullptr}},
                          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "DejaVu Sans");
    f.bold = FindFirst({{"DejaVu Sans", "Bold"}}, {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
                       "DejaVu Sans");
    f.cjk = FindFirst({{"WenQuanYi Micro Hei", nullptr}, {"Noto Sans CJK SC", nullptr}, {"Droid Sans Fallback", nullptr}},
                      {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                       "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                       "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"},
                      "CJK fallback");
    // The same family's bold face, only as fontconfig lists it (a file found by path has no family).
    if (f.cjk && f.fontconfig && f.cjk->family != "CJK fallback") {
      f.cjkBold = FindFamily(f.cjk->family.c_str(), "Bold");
      if (f.cjkBold && f.cjkBold->path == f.cjk->path && f.cjkBold->index == f.cjk->index) f.cjkBold.reset();
    }
    if (f.fontconfig) FcFini();
    return f;
  }();
  return found;
}
}  // namespace
}  // namespace sdl

std::unique_ptr<FontService> CreateFontService(std::string* error) {
  const auto& found = sdl::Lookup();
  auto regular = found.regular, bold = found.bold, cjk = found.cjk, cjkBold = found.cjkBold;
  if (!regular) {
    if (error) *error = "DejaVu Sans not found (fonts-dejavu-core)";
    return nullptr;
  }
  if (!bold) bold = regular;
  if (!cjk) LogWarning("no CJK font found (WenQuanYi Micro Hei, Noto Sans CJK, Droid Sans Fallback): CJK text shows boxes");
  else
    LogInfo("fonts: CJK " + cjk->family + (cjkBold ? ", bold CJK in its bold face " + cjkBold->path
                                                   : ", no bold face: bold CJK text is drawn regular"));
  // TTF_Init counts its callers; the service's TTF_Quit balances it.
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  return std::make_unique<sdl::SdlFontService>(*regular, *bold, cjk, cjkBold);
}

}  // namespace engine
