// Texts between the engine (UTF-8) and Java (UTF-16). JNI's own "modified UTF-8" writes NUL as two
// bytes and a character outside the BMP as two three-byte halves, so the JNI layer never uses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine::jni {

// Strict: nullopt for bytes that are not UTF-8 (overlong forms, encoded surrogates, past U+10FFFF,
// a cut sequence). A NUL byte is a character like any other.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
// The same into `out` (its storage reused); false, and `out` unspecified, for text that is not UTF-8.
bool Utf8ToUtf16(std::string_view utf8, std::u16string& out);

// A surrogate without its partner (Java strings may hold one) becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::jni
