/*
 * Adds one command that writes an int pref and one that checks a drawn pixel. Each has two stages:
 * the outer function checks the arguments and returns an empty step with the error set when they
 * are wrong, and the returned step does the work later with the values it captured. Bad arguments
 * are thus reported before the step touches the engine.
 */
#include "app/FlowCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/render/Render.h"

namespace app {

namespace {

// Reads the pairs at positions 1, 3 and 5, so "#FF8000" gives 255, 128, 0. The end check refuses a
// pair that strtol left half read, such as "1G". On failure rgb may be partly written.
bool ParseHex(const std::string& text, int rgb[3]) {
  if (text.size() != 7 || text[0] != '#') return false;
  for (int k = 0; k < 3; ++k) {
    char* end = nullptr;
    const std::string part = text.substr(1 + 2 * k, 2);
    rgb[k] = int(std::strtol(part.c_str(), &end, 16));
    if (end != part.c_str() + 2) return false;
  }
  return true;
}

// The buffer holds seven characters and the terminator; the masks keep each channel to two digits
// so that it fits.
std::string Hex(int r, int g, int b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r & 0xFF, g & 0xFF, b & 0xFF);
  return buf;
}

}  // namespace

void RegisterFlowCommands(ScriptCommands& commands) {
  commands.Add({"pref", "pref KEY INT", 2, 2, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  // The lower limit is the smallest 32-bit int, which lets negative values be
                  // stored.
                  auto value = args.Integer(1, error, -2147483648LL);
                  if (!value) return {};
                  return [key = args[0], v = int(*value)](ScriptContext& ctx) {
                    ctx.engine.prefs().SetInt(key, v);
                    return StepResult::Done;
                  };
                }});
  commands.Add({"pixel", "pixel X Y #RRGGBB [TOL]", 3, 4, [](const ScriptArgs& args, std::string& error) -> ScriptStep {
                  // Y is read only when X was good, so the error names the first bad argument.
                  auto x = args.Integer(0, error), y = x ? args.Integer(1, error) : std::nullopt;
                  if (!x || !y) return {};
                  int want[3];
                  if (!ParseHex(args[2], want)) {
                    error = args.Describe(2) + " must be a colour #RRGGBB, got \"" + args[2] + "\"";
                    return {};
                  }
                  int tolerance = 8;
                  if (args.size() == 4) {
                    auto t = args.Integer(3, error);
                    if (!t) return {};
                    tolerance = int(*t);
                  }
                  return [=, X = int(*x), Y = int(*y), w0 = want[0], w1 = want[1], w2 = want[2]](ScriptContext& ctx) {
                    auto* r = ctx.engine.GetSystem<engine::Renderer>();
                    if (!r) return ctx.Fail("pixel: no renderer: the presentation layer is not attached"), StepResult::Fail;
                    // X, Y are canvas pixels like every script coordinate; a window shows the canvas scaled.
                    const engine::Vec2 at = r->screen().ToScreen({X + 0.5f, Y + 0.5f});
                    // The half added above aims at the middle of the canvas pixel. Drawn at double
                    // size with no offset, X = 10 becomes 21, inside the block 20 to 21, and floor
                    // picks the pixel that holds the point.
                    const engine::Color c = r->ReadPixel(int(std::floor(at.x)), int(std::floor(at.y)));
                    const int got[3] = {c.R8(), c.G8(), c.B8()};
                    const int w[3] = {w0, w1, w2};
                    // A difference equal to the tolerance passes: with 8, 200 matches 208 but not
                    // 209. The first channel that misses reports the whole colour, so one probe
                    // gives one message.
                    for (int k = 0; k < 3; ++k)
                      if (std::abs(got[k] - w[k]) > tolerance) {
                        ctx.Failed("pixel " + std::to_string(X) + " " + std::to_string(Y) + ": expected " + Hex(w0, w1, w2) +
                                   " (±" + std::to_string(tolerance) + "), got " + Hex(got[0], got[1], got[2]));
                        break;
                      }
                    return StepResult::Done;
                  };
                }});
}

}  // namespace app
