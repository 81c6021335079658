/*
 * Checks the text rules around an account: the length and spaces of a player name, real names and
 * identity numbers, the age taken from such a number, and the finding and masking of listed words.
 * Most of the tests walk a table of inputs and compare the result of one static call. The word
 * list is static state, so the fixture empties it after a test, and the age test sets the time
 * zone and the clock before it asks.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputField.hpp"
#include "game/account/IdCardUtil.hpp"
#include "game/account/IllegalWordDetection.hpp"
#include "game/account/NameValidator.hpp"
#include "tests/support/World.hpp"

namespace {

using game::IdCardUtil;
using game::IllegalWordDetection;

class TextChecksTest : public testsupport::WorldTest {
protected:
    // Words given to Init would otherwise stay in place for the next test.
    void TearDown() override {
        IllegalWordDetection::Reset();
        WorldTest::TearDown();
    }
    // Sets the zone, then turns the local hour into Unix seconds. For 16 March, 0 h, offset 480,
    // the clock stands at 15 March 16:00 UTC, so the local and the UTC date can differ, which the
    // age test relies on.
    void SetLocalDateTime(int year, int month, int day, int hour, int offsetMinutes) {
        SetTimeZone(offsetMinutes);
        SetWallClock(
            engine::text::DateTime::FromDate(year, month, day, hour, 0, 0, 0, offsetMinutes).ToUnixMilliseconds() /
            1000);
    }
};

TEST_F(TextChecksTest, NameValidatorRefusesSpacesAndNamesPastTheDisplayLimit) {
    game::NameValidator validator;
    struct Case {
        const char* input;
        char32_t added;
        bool accepted;
    };
    // A Chinese character counts 2 and a Latin letter 1, against the default limit of 12. Five
    // Chinese characters and "a" make 11, so "b" still fits and a further "c" does not. The emoji
    // counts 4: on top of four Chinese characters it reaches 12, but with an "a" before it 13.
    const Case cases[] = {
        {"ab", U' ', false},
        {"ab", U'\u00A0', false},
        {"ab", U'\u3000', false},
        {"一二三四五", U'六', true},     // 12 of 12
        {"一二三四五六", U'七', false},  // the seventh Chinese character
        {"abcdefghijk", U'l', true},     // twelve Latin letters
        {"abcdefghijkl", U'm', false},
        {"一二三四五a", U'b', true},
        {"一二三四五ab", U'c', false},
        {"一二三四", U'😀', true},  // a surrogate pair counts 2 + 2
        {"一二三四😀", U'a', false},
        {"一二三四a", U'😀', false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        // The validator answers with the character to insert, or with U'\0' to refuse it.
        EXPECT_EQ(validator.OnValidateInput(c.input, 0, c.added), c.accepted ? c.added : U'\0');
    }
    // Zero switches the limit off: eight Chinese characters already count 16 and a ninth is still
    // accepted.
    validator.maxCharacters = 0;
    EXPECT_EQ(validator.OnValidateInput("一二三四五六七八", 0, U'九'), U'九');
    EXPECT_EQ(validator.OnValidateInput("一二三四五六七八", 0, U' '), U'\0')
        << "spaces are refused without a limit too";
}

TEST_F(TextChecksTest, NameValidatorJoinsTheFieldOfItsObject) {
    auto* go = engine::GameObject::CreateUI("NameInput");
    go->AddComponent<engine::Canvas>();
    auto* field = go->AddComponent<engine::InputField>();
    go->AddComponent<game::NameValidator>()->maxCharacters = 4;
    // Gives the new components a frame before the field is activated, so the validator is in place
    // when text arrives.
    Step();
    field->ActivateInputField();
    Step();
    // With a limit of 4, 中 and "a" make 3. A refused character is skipped and the rest of the text
    // goes on, so "b" still gets in after 文.
    field->AppendText("中 a文b");
    EXPECT_EQ(field->GetText(), "中ab") << "the space is refused, 文 would make 5, b fits in 4";
    EXPECT_FALSE(field->Append(U'c'));
    field->Backspace();
    // Removing "b" brings the count back to 3, which leaves room for one Latin letter.
    EXPECT_TRUE(field->Append(U'c'));
}

TEST_F(TextChecksTest, RealNamesNeedIdeographsAtBothEnds) {
    struct Case {
        const char* name;
        bool valid;
    };
    // The signs · and | are accepted between ideographs but not at either end. A single character
    // is too short, and a space, a digit or Latin letters make the name invalid.
    const Case cases[] = {
        {"张三", true},   {"张·三", true},  {"阿|卜杜", true}, {"张", false}, {"·张三", false},
        {"张三·", false}, {"张 三", false}, {"zhang", false},  {"", false},   {"张3", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IdCardUtil::CheckRealName(c.name), c.valid) << c.name;
}

TEST_F(TextChecksTest, IdentityNumbersCheckRegionDateAndCheckCharacter) {
    struct Case {
        const char* number;
        bool valid;
    };
    // For 11010519491231002X the weighted sum of the first 17 digits is 167, and 167 mod 11 is 2,
    // which stands for X. For 11010520120101001 the sum is 73, remainder 7, so the last digit must
    // be 5 and the same number ending in 6 fails. Numbers of 15 digits have a two-digit year and
    // no check character.
    const Case cases[] = {
        {"11010519491231002x", true},  // check character x, lower case
        {"11010519491231002X", true},  // upper case is lowered
        {"110105201201010015", true},  {"440300199003071234", true},
        {"110105201201010016", false},                                 // wrong check character
        {"11010519491231002y", false}, {"990105201201010015", false},  // 99 is no region
        {"110105200002300017", false},                                 // 30 February
        {"010105201201010015", false},                                 // leading zero
        {"1101052012010100a5", false}, {"130503670401001", true},      // 15 digits: 1967-04-01
        {"990503670401001", false},                                    // 15 digits beginning with 99
        {"130503670231001", false},                                    // 31 February
        {"13050367040100a", false},    {"", false},
        {"1101052012010100", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IdCardUtil::CheckIDCard(c.number), c.valid) << c.number;
    EXPECT_TRUE(IdCardUtil::CheckIDCard18("110105200002290048")) << "29 February of a leap year";
    // The two helpers are bound to their length and refuse a number that is valid in the other
    // form.
    EXPECT_FALSE(IdCardUtil::CheckIDCard15("110105201201010015"));
    EXPECT_FALSE(IdCardUtil::CheckIDCard18("130503670401001"));
}

TEST_F(TextChecksTest, AgeCountsWholeYearsOnTheLocalDateInEveryZone) {
    // Born 2008-03-16: 18 from that local date on, in every zone.
    const char* number = "110105200803160016";
    struct Case {
        int month, day, hour, offsetMinutes, age;
    };
    // At offset 480, midnight on the 16th is still the 15th in UTC, yet the age is 18. At -300, 23
    // h on the 15th is already the 16th in UTC, yet it stays 17. So the local date decides.
    const Case cases[] = {
        {3, 15, 23, 480, 17},   // the day before, late evening at UTC+8
        {3, 15, 0, 480, 17},    // the day before just after midnight east of UTC
        {3, 16, 0, 480, 18},    // the birthday counts the full year
        {3, 16, 23, -300, 18},  // west of UTC
        {3, 15, 23, -300, 17}, {3, 16, 0, 840, 18}, {3, 15, 12, 0, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "-" << c.day << " " << c.hour << "h @" << c.offsetMinutes);
        SetLocalDateTime(2026, c.month, c.day, c.hour, c.offsetMinutes);
        EXPECT_EQ(IdCardUtil::GetAge(number), c.age);
    }
    SetLocalDateTime(2026, 6, 1, 12, 480);
    // Born 1 April 1967 by the short form, and the clock is at 1 June 2026: the birthday has
    // passed, so 2026 - 1967 = 59.
    EXPECT_EQ(IdCardUtil::GetAge("130503670401001"), 59);
    EXPECT_EQ(IdCardUtil::GetAge("110105200002300017"), 0) << "30 February: no date, no age";
    EXPECT_EQ(IdCardUtil::GetAge(""), 0);
    EXPECT_EQ(IdCardUtil::GetAge("1101052008"), 0);
}

TEST_F(TextChecksTest, WordDetectionSkipsPunctuationAndLowersCapitals) {
    // The empty entry and the one with capitals are there on purpose: the first must be dropped
    // and the second must be found in lower-case text.
    IllegalWordDetection::Init({"abc", "x", "", "坏人", "LongWordHere"});
    using Matches = std::map<int, int>;
    struct Case {
        const char* text;
        Matches matches;
    };
    // The map goes from the start of a match to its length in the original text, with skipped
    // signs inside counted. "a b c" matches "abc" from 0 over 5 places, and 好·坏…人 gives start 2
    // and length 3, because the sign between the two characters belongs to the span.
    const Case cases[] = {
        {"xAbCx", {{0, 1}, {1, 3}, {4, 1}}},
        {"a b c", {{0, 5}}},
        {"abd", {}},
        {"x", {{0, 1}}},
        {"", {}},
        {"好·坏…人", {{2, 3}}},
        {"ab", {}},
        {"a,b", {}},  // the comma is not skipped
        {"他是坏人abc", {{2, 2}, {4, 3}}},
        {"a longwordhere!", {{2, 12}}},
        {"abcabc", {{0, 3}, {3, 3}}},
    };
    for (const auto& c : cases) EXPECT_EQ(IllegalWordDetection::DetectIllegalWords(c.text), c.matches) << c.text;
    EXPECT_TRUE(IllegalWordDetection::HasWord(u"longwordhere")) << "words are stored lowered";
    EXPECT_EQ(IllegalWordDetection::WordCount(), 4u) << "the empty word is ignored";
}

TEST_F(TextChecksTest, FilterMasksEveryMatchedUnitAndLeavesOtherTextAlone) {
    IllegalWordDetection::Init({"abc", "坏人"});
    EXPECT_EQ(IllegalWordDetection::Filter("xAbCx", "*"), "x***x");
    // The spaces inside the match are masked as well, giving five signs, while the "!" after it
    // stays.
    EXPECT_EQ(IllegalWordDetection::Filter("a b c!", "#"), "#####!");
    EXPECT_EQ(IllegalWordDetection::Filter("他是坏人", "*"), "他是**");
    // 人 alone is not the listed word, and the emoji must come through unharmed.
    EXPECT_EQ(IllegalWordDetection::Filter("好人😀", "*"), "好人😀");
    const std::string original = "ABC";
    EXPECT_EQ(IllegalWordDetection::Filter(original, "*"), "***");
    EXPECT_EQ(original, "ABC");
}

TEST_F(TextChecksTest, LowerCaseHelpersTouchOnlyAsciiCapitals) {
    // Ç is a capital outside ASCII and stays as it is.
    EXPECT_EQ(IllegalWordDetection::OriginalToLower("AbÇ中Z"), "abÇ中z");
    // True means that the text contains an ASCII capital, not that it is already lower case.
    EXPECT_TRUE(IllegalWordDetection::EnsuranceLower("abC"));
    EXPECT_FALSE(IllegalWordDetection::EnsuranceLower("abç中"));
    // "\r" and "\n" split separately, so "\r\n" leaves an empty entry between "a" and "b", just as
    // "\n\n" does before "d". Init ignores such empty words.
    EXPECT_EQ(IllegalWordDetection::SplitWordList("a\r\nb\rc\n\nd"),
              (std::vector<std::string>{"a", "", "b", "c", "", "d"}));
}

}  // namespace
