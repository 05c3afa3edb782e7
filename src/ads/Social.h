// Social profiles: a player profile in either network's format turned into one common form.
//
//   FB fb; fb.SetBirthday("02/10/2000").SetGender("male").SetMaritalStatus("single").ConfigureFinished();
//   VK vk; vk.SetBirthday("20.02.1990").SetGender(1).SetMaritalStatus(6).ConfigureFinished();
//
// Common form: gender "male"/"female"; birthday "YYYY:MM:DD" ("0000" when the year is unknown);
// maritalStatus one of the fixed texts (or the first network's text as given); age the full
// calendar years since the birthday on `today`, empty when the year is unknown or the date lies
// ahead. An unreadable or invalid date leaves birthday and age empty.
//
// SetNativeSDK (and ConfigureFinished) writes "json social: " + {"gender","birthday",
// "marital_status","age"} (null for a value never set) through the manager's logger, and only
// while the manager's debug mode is on: the profile is personal data and the log file persists.
// The profile is sent nowhere else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ads {

class QvSocialAPI {
 public:
  std::optional<std::string> gender;
  std::optional<std::string> birthday;
  std::optional<std::string> maritalStatus;
  std::optional<std::string> age;

  // Today's date as YYYYMMDD in the local calendar; tests replace it.
  static inline std::function<std::int32_t()> today;

  std::string ToJson() const;
  void SetNativeSDK() const;

 protected:
  // A valid calendar date sets birthday and age and returns true; otherwise both become empty.
  bool SetDate(long long year, long long month, long long day);
  void ClearDate();
};

class FB : public QvSocialAPI {
 public:
  FB& SetGender(std::optional<std::string> text);
  FB& SetMaritalStatus(std::optional<std::string> text);
  FB& SetBirthday(std::string_view text);  // month/day/year, or month/day
  void ConfigureFinished() { SetNativeSDK(); }
};

class VK : public QvSocialAPI {
 public:
  VK& SetGender(int value);  // 2 male, 1 female, any other number changes nothing
  VK& SetBirthday(std::string_view text);  // day.month.year
  VK& SetMaritalStatus(int value);
  void ConfigureFinished() { SetNativeSDK(); }
};

}  // namespace ads
