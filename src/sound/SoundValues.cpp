/*
 * Converts audio clips, mixers, mixer groups and pool entries between their C++ values and the
 * JSON of scene files. Reading first checks the JSON's shape, then asks the SoundAssets of the
 * engine being loaded for the named content; a failure returns false with the reason in the
 * ReadError. A null for a clip, mixer or group is accepted before any engine is looked for, so it
 * reads even outside a scene load. Pool entries hold an object reference, so they are the one kind
 * here that also needs remapping.
 */
#include "sound/SoundValues.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "sound/SoundAssets.h"

namespace engine {

namespace {

// Passing the length keeps text with an embedded zero character whole. The value must already be
// known to be a string.
std::string Text(const JsonValue& v) { return {v.GetString(), v.GetStringLength()}; }

// Clips and mixers are content of an engine; outside a scene load there is none to ask.
Engine* LoadingEngineOrError(ReadContext& ctx, ReadError& e) {
  Engine* engine = ctx.LoadingEngine();
  if (!engine) e.message = "audio content loads only into an engine";
  return engine;
}

// Shared by the mixer and the mixer group readers. Both check that the value is a string before
// they call, because Text relies on it.
bool ReadMixer(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioMixer>& out, ReadError& e) {
  Engine* engine = LoadingEngineOrError(ctx, e);
  if (!engine) return false;
  out = sound::SoundAssets::Of(*engine).MixerOrStandIn(Text(v));
  return true;
}

}  // namespace

std::string ValueTraits<std::shared_ptr<AudioClip>>::Name() { return "an audio clip name (\"Sounds/paint\") or null"; }

bool ValueTraits<std::shared_ptr<AudioClip>>::Read(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioClip>& out,
                                                   ReadError& e) {
  // The comma expression clears the output and then yields true, so null is a successful read and
  // not an error.
  if (v.IsNull()) return out = nullptr, true;
  if (!v.IsString()) return e = detail::Expected(Name(), v), false;
  Engine* engine = LoadingEngineOrError(ctx, e);
  if (!engine) return false;
  out = sound::SoundAssets::Of(*engine).ClipOrSilence(Text(v));
  return true;
}

void ValueTraits<std::shared_ptr<AudioClip>>::Write(const std::shared_ptr<AudioClip>& clip, JsonWriter& w) {
  // Only the name is written, which is the same form that Read takes.
  if (clip) ValueTraits<std::string>::Write(clip->name(), w);
  else w.Null();
}

std::string ValueTraits<std::shared_ptr<AudioMixer>>::Name() { return "a mixer name (\"Sounds/Mixer\") or null"; }

bool ValueTraits<std::shared_ptr<AudioMixer>>::Read(const JsonValue& v, ReadContext& ctx, std::shared_ptr<AudioMixer>& out,
                                                    ReadError& e) {
  if (v.IsNull()) return out = nullptr, true;
  if (!v.IsString()) return e = detail::Expected(Name(), v), false;
  return ReadMixer(v, ctx, out, e);
}

// A mixer keeps no name of its own; its master group names it in dumps.
void ValueTraits<std::shared_ptr<AudioMixer>>::Write(const std::shared_ptr<AudioMixer>& mixer, JsonWriter& w) {
  if (mixer) ValueTraits<std::string>::Write(mixer->master()->name(), w);
  else w.Null();
}

std::string ValueTraits<std::shared_ptr<AudioMixerGroup>>::Name() {
  return "{\"mixer\": name, \"group\": name} or null";
}

bool ValueTraits<std::shared_ptr<AudioMixerGroup>>::Read(const JsonValue& v, ReadContext& ctx,
                                                         std::shared_ptr<AudioMixerGroup>& out, ReadError& e) {
  if (v.IsNull()) return out = nullptr, true;
  // Two members in total, with both names present, leaves no room for an extra or misspelled key.
  // HasMember comes before each lookup because indexing a missing member is not allowed.
  if (!v.IsObject() || v.MemberCount() != 2 || !v.HasMember("mixer") || !v["mixer"].IsString() ||
      !v.HasMember("group") || !v["group"].IsString())
    return e = detail::Expected(Name(), v), false;
  std::shared_ptr<AudioMixer> mixer;
  if (!ReadMixer(v["mixer"], ctx, mixer, e)) return false;
  out = mixer->FindGroup(Text(v["group"]));
  // The stand-in of a mixer that did not load has no groups: its sounds play through its master.
  if (!out && sound::SoundAssets::Of(*ctx.LoadingEngine()).IsStandIn(mixer)) return out = mixer->master(), true;
  if (!out) return e.message = "mixer \"" + Text(v["mixer"]) + "\" has no group \"" + Text(v["group"]) + "\"", false;
  return true;
}

void ValueTraits<std::shared_ptr<AudioMixerGroup>>::Write(const std::shared_ptr<AudioMixerGroup>& group, JsonWriter& w) {
  if (group) ValueTraits<std::string>::Write(group->name(), w);
  else w.Null();
}

std::string ValueTraits<sound::PoolObject>::Name() { return "{\"template\": reference, \"initCount\": count}"; }

bool ValueTraits<sound::PoolObject>::Read(const JsonValue& v, ReadContext& ctx, sound::PoolObject& out, ReadError& e) {
  if (!v.IsObject()) return e = detail::Expected(Name(), v), false;
  // Filled apart from the output, so a failure halfway leaves the caller's value as it was. A
  // member that the JSON omits keeps its PoolObject default.
  sound::PoolObject entry;
  for (const auto& m : v.GetObject()) {
    const std::string key = Text(m.name);
    if (key == "template") {
      // The path of the error is built from the inside out: the nested reader leaves its own part
      // in e.at, and the member's name is put before it.
      if (!ValueTraits<GameObject*>::Read(m.value, ctx, entry.templateObject, e)) return e.at = ".template" + e.at, false;
    } else if (key == "initCount") {
      // IsInt also refuses fractions and numbers beyond the int range, so GetInt is valid
      // afterwards.
      if (!m.value.IsInt() || m.value.GetInt() < 0)
        return e = detail::Expected("a count of 0 or more", m.value), e.at = ".initCount", false;
      entry.initCount = m.value.GetInt();
    } else {
      return e.message = "unknown member \"" + key + "\" (expected " + Name() + ")", false;
    }
  }
  out = entry;
  return true;
}

void ValueTraits<sound::PoolObject>::Write(const sound::PoolObject& entry, JsonWriter& w) {
  w.StartObject();
  w.Key("template");
  detail::WritePath(w, entry.templateObject);
  w.Key("initCount");
  w.Int(entry.initCount);
  w.EndObject();
}

// Replaces the template pointer with the one the remap gives for it; the count refers to no object
// and stays unchanged.
void ValueTraits<sound::PoolObject>::Remap(sound::PoolObject& entry, const RefRemap& r) {
  entry.templateObject = r.Map(entry.templateObject);
}

}  // namespace engine
