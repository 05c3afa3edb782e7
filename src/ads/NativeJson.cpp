/*
 * Checks and parses short JSON texts and reads their string members, reporting a wrong type to the
 * caller.
 */
#include "ads/NativeJson.h"

namespace ads {

bool ParseNativeJson(std::string_view text, rapidjson::Document& doc) {
  if (text.size() > kMaxNativeText) return false;
  doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(), text.size());
  return !doc.HasParseError();
}

// `object` must already be a JSON object, since FindMember requires one. `out` changes only when
// Text is returned.
MemberRead ReadStringMember(const rapidjson::Value& object, const char* key, std::string& out) {
  const auto it = object.FindMember(key);
  if (it == object.MemberEnd()) return MemberRead::Missing;
  if (!it->value.IsString()) return MemberRead::NotText;
  out.assign(it->value.GetString(), it->value.GetStringLength());
  return MemberRead::Text;
}

}  // namespace ads
