// The social profile's normalising rules, on a fixed "today".
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"
#include "ads/Social.h"

namespace {

using adstest::AdsTest;

// Checks how the two profile classes turn raw network values into one common form, and how that
// form is written to the log as JSON. A birthday becomes year:month:day with zero padding, and the
// age is counted against QvSocialAPI::today, which each date case sets before calling the setter.
// Setters return the profile, so calls can be chained, and a field that was not set stays apart
// from one set to an empty text: the first prints as null.
struct DateCase {
  const char* text;
  std::int32_t today;
  const char* birthday;
  const char* age;
};

class SocialTest : public AdsTest {
 protected:
  // The hook is static, so it is cleared here to keep one test's date out of the next.
  void TearDown() override {
    ads::QvSocialAPI::today = nullptr;
    AdsTest::TearDown();
  }
  // The date is captured by value because the function is called after this one has returned.
  static void Today(std::int32_t date) {
    ads::QvSocialAPI::today = [date] { return date; };
  }
};

// The age is the difference in years, less one before the birthday: on 20260209 it is 2026 - 2000
// - 1 = 25, a day later 26. A missing or unreadable year becomes 0000 and gives no age, but a
// numeric year that makes the date impossible, such as 02/29/2001, rejects the whole text.
TEST_F(SocialTest, FirstNetworkBirthdayMonthDayYear) {
  const DateCase cases[] = {
      {"02/10/2000", 20260101, "2000:02:10", "25"},
      {"02/10/2000", 20260209, "2000:02:10", "25"},  // the day before the birthday
      {"02/10/2000", 20260210, "2000:02:10", "26"},  // on the birthday
      {"03/01/2001", 20020301, "2001:03:01", "1"},   // 365 days: one full year all the same
      {"02/29/2000", 20040228, "2000:02:29", "3"},
      {"02/29/2000", 20040229, "2000:02:29", "4"},
      {"06/15/2026", 20260615, "2026:06:15", "0"},
      {"06/16/2026", 20260615, "2026:06:16", ""},    // ahead of today: no age
      {"01/01/2030", 20260615, "2030:01:01", ""},
      {"//02//10//2000//", 20260101, "2000:02:10", "25"},  // empty pieces are dropped
      {"2/3/1999", 20260101, "1999:02:03", "26"},
      {"02/10", 20260101, "0000:02:10", ""},
      {"02/10/later", 20260101, "0000:02:10", ""},
      {"13/40/2000", 20260101, "", ""},
      {"02/29/2001", 20260101, "", ""},
      {"02/10/0", 20260101, "", ""},
      {"02/10/99999", 20260101, "", ""},
      {"02/31", 20260101, "", ""},
      {"02/29", 20260101, "0000:02:29", ""},  // no year: a leap day is still a birthday
      {"02/29/later", 20260101, "0000:02:29", ""},
      {"02/30", 20260101, "", ""},
      {"04/31", 20260101, "", ""},
      {"02", 20260101, "", ""},
      {"", 20260101, "", ""},
      {"a/b/c", 20260101, "", ""},
      {"02/10/2000.5", 20260101, "0000:02:10", ""},
      {"99999999999/10/2000", 20260101, "", ""},
  };
  for (const auto& c : cases) {
    Today(c.today);
    // A new profile for each case, so a rejected text cannot pass or fail on the values of the
    // case before.
    ads::FB fb;
    fb.SetBirthday(c.text);
    EXPECT_EQ(fb.birthday, c.birthday) << c.text << " on " << c.today;
    EXPECT_EQ(fb.age, c.age) << c.text << " on " << c.today;
  }
}

// Here the day comes first, dots are the only separator and the year is required: "20.02" is
// rejected, whereas the other network keeps a date without a year.
TEST_F(SocialTest, SecondNetworkBirthdayDayMonthYear) {
  const DateCase cases[] = {
      {"20.02.1990", 20260219, "1990:02:20", "35"},
      {"20.02.1990", 20260220, "1990:02:20", "36"},
      {"1.1.2000", 20260101, "2000:01:01", "26"},
      {"20.02.2027", 20260101, "2027:02:20", ""},
      {"20.02", 20260101, "", ""},
      {"31.04.1990", 20260101, "", ""},
      {"20.13.1990", 20260101, "", ""},
      {"20/02/1990", 20260101, "", ""},
      {"x.02.1990", 20260101, "", ""},
  };
  for (const auto& c : cases) {
    Today(c.today);
    ads::VK vk;
    vk.SetBirthday(c.text);
    EXPECT_EQ(vk.birthday, c.birthday) << c.text << " on " << c.today;
    EXPECT_EQ(vk.age, c.age) << c.text << " on " << c.today;
  }
}

TEST_F(SocialTest, GenderAndMaritalStatus) {
  ads::VK vk;
  EXPECT_EQ(vk.SetGender(2).gender, "male");
  // An unknown number leaves the earlier gender in place, unlike the marital status below, where
  // it overwrites the value with "unknown".
  EXPECT_EQ(vk.SetGender(0).gender, "male");  // other numbers change nothing
  EXPECT_EQ(vk.SetGender(1).gender, "female");
  const std::pair<int, const char*> statuses[] = {{1, "single"}, {2, "in a relationship"}, {3, "engaged"},
                                                  {4, "married"}, {5, "it's complicated"}, {6, "actively searching"},
                                                  {7, "in love"}, {0, "unknown"}, {8, "unknown"}, {-1, "unknown"}};
  for (const auto& [value, text] : statuses) EXPECT_EQ(vk.SetMaritalStatus(value).maritalStatus, text) << value;

  ads::FB fb;
  EXPECT_EQ(fb.gender, std::nullopt);
  EXPECT_EQ(fb.SetGender("female").gender, "female");
  // Passing no value is still a call to the setter: it stores an empty text and does not return
  // the field to unset.
  EXPECT_EQ(fb.SetGender(std::nullopt).gender, "");
  EXPECT_EQ(fb.SetMaritalStatus("it's complicated").maritalStatus, "it's complicated");
  EXPECT_EQ(fb.SetMaritalStatus(std::nullopt).maritalStatus, "");
}

// Found by fuzzing: a native text that is not UTF-8 made the "json social" line unreadable JSON.
TEST_F(SocialTest, TextsThatAreNotUtf8StayReadableJson) {
  ads::FB fb;
  // The lone byte b2 becomes one replacement character. The bytes ed a0 80 encode a surrogate,
  // which UTF-8 forbids, and become three, one for each byte. The valid pair c3 a9 passes through
  // unchanged.
  fb.SetGender(std::string("m\xb2le")).SetMaritalStatus(std::string("\xed\xa0\x80 \xc3\xa9"));
  EXPECT_EQ(fb.ToJson(),
            "{\"gender\":\"m\xef\xbf\xbdle\",\"birthday\":null,"
            "\"marital_status\":\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd \xc3\xa9\",\"age\":null}");
}

TEST_F(SocialTest, TheProfileIsLoggedOnlyInDebugModeAndTheBridgeDebugModeIsLeftAlone) {
  Today(20260101);
  ads::QvEvents* q = StartManager();
  ASSERT_FALSE(ads::NativeBridge::GetDebugMode());
  // Reads the whole log on each call, so the final check sees the lines in the order they were
  // written since the test began.
  auto socialLines = [&] {
    std::vector<std::string> out;
    for (const auto& line : log.Lines())
      if (line.text.find("json social: ") != std::string::npos) out.push_back(line.text);
    return out;
  };

  ads::FB fb;
  fb.SetBirthday("10/02/2000").SetGender("male").SetMaritalStatus("single").ConfigureFinished();
  EXPECT_TRUE(socialLines().empty());

  // The manager's own flag decides whether profiles are logged; the bridge's flag is separate and
  // must still be off at the end.
  q->DebugMode = true;
  fb.ConfigureFinished();
  ads::VK vk;
  // On 1 January 2026 the birthday of 20 February is still ahead, so the age is 36 - 1 = 35.
  vk.SetMaritalStatus(6).SetBirthday("20.02.1990");
  vk.gender = "female";
  vk.SetNativeSDK();
  ads::VK empty;
  empty.SetNativeSDK();
  EXPECT_EQ(socialLines(),
            (std::vector<std::string>{
                R"(QvEvents: json social: {"gender":"male","birthday":"2000:10:02","marital_status":"single","age":"25"})",
                R"(QvEvents: json social: {"gender":"female","birthday":"1990:02:20","marital_status":"actively searching","age":"35"})",
                R"(QvEvents: json social: {"gender":null,"birthday":null,"marital_status":null,"age":null})"}));
  EXPECT_FALSE(ads::NativeBridge::GetDebugMode());
}

}  // namespace
