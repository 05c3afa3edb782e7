#include "ads/Social.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cstdio>
#include <vector>

#include "ads/QvEvents.h"
#include "ads/bridge/BridgeSupport.h"

namespace ads {

namespace {

std::vector<std::string_view> Pieces(std::string_view text, char separator) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    if (end > start) out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// A whole 32-bit integer with an optional sign, nothing else.
std::optional<long long> Integer(std::string_view piece) {
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (ec != std::errc{} || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
  return value;
}

bool IsLeap(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsValidDate(long long year, long long month, long long day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  const int last = kDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
  return day <= last;
}

// Zero-padded to `width`; a buffer for any long long, so no value can be cut short.
std::string Padded(long long n, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%0*lld", width, n);
  return text;
}

std::string TwoDigits(long long n) { return Padded(n, 2); }
std::string FourDigits(long long n) { return Padded(n, 4); }

// Length of the well-formed UTF-8 sequence at text[i], or 0 (overlong, surrogate, cut short).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  if (i + n > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return n;
}

// Profile texts come from the native side and may hold bytes that are not UTF-8; the JSON line
// must stay readable, so each such byte is written as U+FFFD.
std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

void AddText(rapidjson::Writer<rapidjson::StringBuffer>& w, const char* key, const std::optional<std::string>& value) {
  w.Key(key);
  if (value) {
    const std::string text = ValidUtf8(*value);
    w.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
  } else {
    w.Null();
  }
}

}  // namespace

bool QvSocialAPI::SetDate(long long year, long long month, long long day) {
  if (!IsValidDate(year, month, day)) {
    ClearDate();
    return false;
  }
  birthday = FourDigits(year) + ":" + TwoDigits(month) + ":" + TwoDigits(day);
  const std::int32_t now = today ? today() : QvEvents::LocalDate();
  const long long ty = now / 10000, tm = now / 100 % 100, td = now % 100;
  const long long born = year * 10000 + month * 100 + day;
  if (born > now) {
    age = "";  // a date ahead has no age yet
    return true;
  }
  // Full calendar years: the year difference, one less before this year's birthday.
  const long long years = ty - year - ((tm * 100 + td) < (month * 100 + day) ? 1 : 0);
  age = std::to_string(years);
  return true;
}

void QvSocialAPI::ClearDate() {
  birthday = "";
  age = "";
}

std::string QvSocialAPI::ToJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  AddText(w, "gender", gender);
  AddText(w, "birthday", birthday);
  AddText(w, "marital_status", maritalStatus);
  AddText(w, "age", age);
  w.EndObject();
  return buffer.GetString();
}

void QvSocialAPI::SetNativeSDK() const {
  const QvEvents* manager = QvEvents::Instance.get();
  if (!manager || !manager->DebugMode) return;
  EventsLog().Log("json social: " + ToJson());
}

FB& FB::SetGender(std::optional<std::string> text) {
  gender = text.value_or("");
  return *this;
}

FB& FB::SetMaritalStatus(std::optional<std::string> text) {
  maritalStatus = text.value_or("");
  return *this;
}

FB& FB::SetBirthday(std::string_view text) {
  const auto pieces = Pieces(text, '/');
  if (pieces.size() >= 3) {
    const auto month = Integer(pieces[0]), day = Integer(pieces[1]), year = Integer(pieces[2]);
    bool allIntegers = true;
    for (const auto piece : pieces) allIntegers = allIntegers && Integer(piece).has_value();
    if (allIntegers && SetDate(*year, *month, *day)) return *this;
    if (allIntegers) return *this;  // three numbers that are no date: nothing to fall back to
  }
  if (pieces.size() >= 2) {
    const auto month = Integer(pieces[0]), day = Integer(pieces[1]);
    // The year is unknown: any day some year has is a birthday, 29 February too (2000 was leap).
    if (month && day && IsValidDate(2000, *month, *day)) {
      birthday = "0000:" + TwoDigits(*month) + ":" + TwoDigits(*day);
      age = "";
      return *this;
    }
  }
  ClearDate();
  return *this;
}

VK& VK::SetGender(int value) {
  if (value == 2) gender = "male";
  else if (value == 1) gender = "female";
  return *this;
}

VK& VK::SetBirthday(std::string_view text) {
  const auto pieces = Pieces(text, '.');
  if (pieces.size() >= 3) {
    bool allIntegers = true;
    for (const auto piece : pieces) allIntegers = allIntegers && Integer(piece).has_value();
    if (allIntegers) {
      SetDate(*Integer(pieces[2]), *Integer(pieces[1]), *Integer(pieces[0]));
      return *this;
    }
  }
  ClearDate();
  return *this;
}

VK& VK::SetMaritalStatus(int value) {
  static constexpr const char* kStatus[] = {"single", "in a relationship", "engaged", "married",
                                            "it's complicated", "actively searching", "in love"};
  maritalStatus = value >= 1 && value <= 7 ? kStatus[value - 1] : "unknown";
  return *this;
}

}  // namespace ads
