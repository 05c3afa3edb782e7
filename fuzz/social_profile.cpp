// Social profiles: any birthday text from either network, and any gender or marital text, gives a
// profile whose JSON the strict reader takes, a birthday in the common form or none, and an age
// that is a count of years or none.
#include <cctype>
#include <string>

#include "FuzzText.h"
#include "ads/NativeJson.h"
#include "ads/Social.h"

namespace {

bool Digits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

void Check(const ads::QvSocialAPI& profile) {
  rapidjson::Document doc;
  FUZZ_CHECK(ads::ParseNativeJson(profile.ToJson(), doc));
  if (profile.birthday && !profile.birthday->empty()) {
    const std::string& b = *profile.birthday;  // YYYY:MM:DD
    FUZZ_CHECK(b.size() == 10 && b[4] == ':' && b[7] == ':');
    FUZZ_CHECK(Digits(b.substr(0, 4)) && Digits(b.substr(5, 2)) && Digits(b.substr(8, 2)));
  }
  if (profile.age && !profile.age->empty()) FUZZ_CHECK(Digits(*profile.age));
}

}  // namespace

// The input: a birthday text, then after the first newline a text for gender and marital status.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ads::QvSocialAPI::today = [] { return 20261225; };
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t cut = text.find('\n');
  const std::string_view birthday = text.substr(0, cut);
  const std::string other(cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1));

  ads::FB fb;
  fb.SetBirthday(birthday).SetGender(other).SetMaritalStatus(other);
  Check(fb);

  ads::VK vk;
  const int number = size > 0 ? static_cast<signed char>(data[0]) : 0;
  vk.SetBirthday(birthday).SetGender(number).SetMaritalStatus(number);
  Check(vk);
  return 0;
}
