// Strict reading of the JSON texts the native library sends: iterative (deep nesting cannot
// overflow the stack), UTF-8 validated, and at most kMaxNativeText bytes.
//
//   ParseNativeJson(text, doc)   true when `text` is well-formed JSON within the cap; the caller
//                                checks the types it needs
//   StringMember(doc, key)       the text of a string member; nullopt when missing or not a string
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ads {

// An ad, policy or share answer is a few dozen bytes; 64 KiB is far above any honest one.
inline constexpr std::size_t kMaxNativeText = 64 * 1024;

bool ParseNativeJson(std::string_view text, rapidjson::Document& doc);

// What reading one member gave.
enum class MemberRead { Missing, NotText, Text };
MemberRead ReadStringMember(const rapidjson::Value& object, const char* key, std::string& out);

}  // namespace ads
