/*
 * Checks the reader that turns typed inches, fractions, decimals and feet into millimetres, and
 * the field parser that wraps its messages. Accepted texts are compared with the exact rational
 * length, so the result has to be the double nearest to it; where the denominator is too large for
 * that, a long double quotient with a narrow bound is used. Refused texts are compared with their
 * full English and Russian reasons. A random test writes one length in several forms and expects
 * the same nearest value from each.
 */
#include "input/inch_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <string>

namespace pertrak {
namespace {

// True when `mm` is the double nearest to the exact length of
// `num`/`den` inches: neither neighbouring double is nearer. The length
// is num x 254 / (den x 10) mm; with that denominator reduced below 2^11,
// each product of a double and it is exact in the extended format (64
// bits at least), so the comparison is exact.
::testing::AssertionResult NearestTo(double mm, long long num, long long den) {
  // For 25/2 inches this gives 6350/20, which reduces to 635/2, or 317.5 mm. The longest numerator
  // in the tables, fifteen nines, times 254 is about 2.5e17 and still fits in a long long.
  long long n = num * 254, d = den * 10;
  const long long common = std::gcd(n < 0 ? -n : n, d);
  n /= common;
  d /= common;
  // A double has 53 significant bits and a factor below 2^11 adds at most 11, which makes the 64
  // that the extended format holds. A larger denominator is reported as a failure instead of being
  // compared inexactly.
  if (d >= 2048) return ::testing::AssertionFailure() << "denominator " << d << " too large to check";
  // Multiplying by d instead of dividing n keeps the distance exact. It is scaled by d, but so are
  // the three distances compared, so their order is unchanged.
  const auto off = [&](double v) { return std::fabs(static_cast<long double>(v) * d - n); };
  const double up = std::nextafter(mm, INFINITY), down = std::nextafter(mm, -INFINITY);
  // Equality is allowed because an exact length may lie midway between two doubles, and then
  // either one is nearest.
  if (off(mm) <= off(up) && off(mm) <= off(down)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << mm << " mm is not the double nearest to " << n << "/" << d;
}

struct FormCase {
  const char* text;
  // The sign sits in num, and the fraction need not match the text: 3-8/16 is listed as 7/2.
  long long num, den;  // the length in inches
};

std::ostream& operator<<(std::ostream& os, const FormCase& c) { return os << "'" << c.text << "'"; }

class InchFormTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(InchFormTest, ReadsTheNearestDoubleToTheExactLength) {
  const FormCase& c = GetParam();
  const InchLength length = ReadInchLength(c.text);
  // Stops here on a refusal, since the millimetres would then say nothing about the text. The
  // Russian reason is shown as well.
  ASSERT_EQ(length.why, "") << length.why_russian;
  EXPECT_EQ(length.why_russian, "");
  EXPECT_TRUE(NearestTo(length.mm, c.num, c.den));
  // Negative zero compares equal to zero, so NearestTo cannot see it; the sign bit has to be
  // looked at. The texts -0 and -0/7 exercise this.
  EXPECT_FALSE(std::signbit(length.mm) && length.mm == 0) << "negative zero";
}

// A leading minus applies to the whole length: -5'-10 3/16" is -(60 + 10 + 3/16) inches, or
// -1123/16. Comma and point both mark decimals, the hyphen after the feet is optional, and the
// Unicode prime and double prime work as foot and inch marks. An improper fraction such as 5/4 is
// accepted when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Table, InchFormTest,
    ::testing::Values(
        FormCase{"12.5", 25, 2}, FormCase{"12,5", 25, 2}, FormCase{".5", 1, 2}, FormCase{"5.", 5, 1},
        FormCase{"0.01", 1, 100}, FormCase{"100.125", 801, 8}, FormCase{"007.250", 29, 4},
        FormCase{"2.54000", 127, 50}, FormCase{"12-1/2", 25, 2}, FormCase{"12 1/2", 25, 2},
        FormCase{"12 - 1/2", 25, 2}, FormCase{"12\t1/2", 25, 2}, FormCase{"1/2", 1, 2},
        FormCase{"5/4", 5, 4}, FormCase{"1/3", 1, 3}, FormCase{"2/3\"", 2, 3},
        FormCase{"3-8/16", 7, 2}, FormCase{"3-0/4", 3, 1}, FormCase{"007-1/2", 15, 2},
        FormCase{"1 1/64", 65, 64}, FormCase{"-3-1/2", -7, 2}, FormCase{"-1/2", -1, 2},
        FormCase{"+3 1/2", 7, 2}, FormCase{"0", 0, 1}, FormCase{"-0", 0, 1}, FormCase{"-0/7", 0, 1},
        FormCase{"10\"", 10, 1}, FormCase{"12 \"", 12, 1}, FormCase{"5'", 60, 1},
        FormCase{"5 '", 60, 1}, FormCase{"-12 1/2 \"", -25, 2}, FormCase{"5'10\"", 70, 1},
        FormCase{"5'10 3/16\"", 1123, 16},
        FormCase{"5' 10-3/16", 1123, 16}, FormCase{"5'-10 3/16\"", 1123, 16},
        FormCase{"-5'-10 3/16\"", -1123, 16}, FormCase{"5'0.5", 121, 2},
        FormCase{"5'-11,75\"", 287, 4}, FormCase{"0'-0 1/2\"", 1, 2}, FormCase{"1'-0\"", 12, 1},
        FormCase{"2'7/8", 199, 8}, FormCase{"  7/8\t", 7, 8},
        FormCase{"5\u203210\u2033", 70, 1}, FormCase{"4000", 4000, 1},
        FormCase{"999999999999999", 999999999999999, 1}));

// Lengths whose reduced denominator is too large for NearestTo: checked
// against the long double quotient, which lies within one part in 2^63
// of the exact value.
TEST(InchText, LongestNumbersStayExactAndFinite) {
  struct Long {
    const char* text;
    long double inches;
  };
  // These use the most digits the reader takes in a number, in whole numbers, in both parts of a
  // fraction and after the decimal point. The first puts such numbers in the feet and the fraction
  // at once.
  for (const Long& c : {
           Long{"999999999999999'11-999999999999998/999999999999999\"",
                999999999999999.0L * 12 + 11 + 999999999999998.0L / 999999999999999.0L},
           Long{"123456789012345/999999999999997", 123456789012345.0L / 999999999999997.0L},
           Long{"0.000000000000001", 1e-15L},
           Long{"-0.00000000000001\"", -1e-14L},
           Long{"0.999999999999999", 0.999999999999999L},
       }) {
    const InchLength length = ReadInchLength(c.text);
    ASSERT_EQ(length.why, "") << c.text;
    const long double expected = c.inches * 25.4L;
    EXPECT_TRUE(std::isfinite(length.mm));
    // Rounding to the nearest double costs at most one part in 2^53, so this bound leaves the same
    // amount again for the error of `expected` itself.
    EXPECT_LE(std::fabs(length.mm - expected), std::fabs(expected) * 0x1p-52L) << c.text;
  }
}

struct Refused {
  const char* text;
  const char* why;          // what the English says is wrong
  const char* why_russian;  // and the Russian
};

std::ostream& operator<<(std::ostream& os, const Refused& c) { return os << "'" << c.text << "'"; }

class InchRefusalTest : public ::testing::TestWithParam<Refused> {};

// The reasons are compared in full, without a field name or the list of forms, which ParseInches
// adds around them.
TEST_P(InchRefusalTest, SaysWhatIsWrong) {
  const Refused& c = GetParam();
  const InchLength length = ReadInchLength(c.text);
  EXPECT_EQ(length.why, c.why);
  EXPECT_EQ(length.why_russian, c.why_russian);
}

// Messages quote the text as typed: 3-1/00 is reported as 1/00, and a control byte appears as
// \x01. A fraction after a whole number must be below one, so 3-5/4 is refused although 5/4 alone
// is not. Inches after feet must be below 12 by value, so 25/2, which is 12.5, is refused too.
// Zeros after the decimal point count towards the 15 digits: 1e-15 written out is read in the test
// above, while 1e-16 is refused here.
INSTANTIATE_TEST_SUITE_P(
    Table, InchRefusalTest,
    ::testing::Values(
        Refused{"", "the text is empty", "текст пуст"},
        Refused{" \t ", "the text is empty", "текст пуст"},
        Refused{"1/0", "the fraction 1/0 has a zero denominator", "у дроби 1/0 знаменатель ноль"},
        Refused{"3-1/00", "the fraction 1/00 has a zero denominator", "у дроби 1/00 знаменатель ноль"},
        Refused{"3/4/5", "more than one '/' in 3/4/...", "больше одной черты / в 3/4/..."},
        Refused{"5''", "two foot marks; inches are marked with \"",
                "два знака футов подряд; дюймы отмечают знаком \""},
        Refused{"10\"5'", "a foot mark after the inches", "знак футов после дюймов"},
        Refused{"3'4'", "a foot mark after the inches", "знак футов после дюймов"},
        Refused{"3-5/4", "the fraction 5/4 after the whole number 3 is not less than one",
                "дробь 5/4 после целого числа 3 не меньше единицы"},
        Refused{"3 4/4", "the fraction 4/4 after the whole number 3 is not less than one",
                "дробь 4/4 после целого числа 3 не меньше единицы"},
        Refused{"5'11-16/16", "the fraction 16/16 after the whole number 11 is not less than one",
                "дробь 16/16 после целого числа 11 не меньше единицы"},
        Refused{"1 2", "a space inside the number 1 2", "пробел внутри числа 1 2"},
        Refused{"12 .5", "a space inside the number 12 .5", "пробел внутри числа 12 .5"},
        Refused{"1 /2", "a space inside the fraction 1 /", "пробел внутри дроби 1 /"},
        Refused{"1/ 2", "a space inside the fraction 1/ ...", "пробел внутри дроби 1/ ..."},
        Refused{"- 3", "a space after the sign", "пробел после знака"},
        Refused{"12.5-1/2", "a whole number goes before the fraction, not 12.5",
                "перед дробью может стоять только целое число, а не 12.5"},
        Refused{"1/2 1/4", "a whole number goes before the fraction, not 1/2",
                "перед дробью может стоять только целое число, а не 1/2"},
        Refused{"1.5/2", "the numerator and the denominator of 1.5/2 are whole numbers",
                "числитель и знаменатель дроби 1.5/2 должны быть целыми"},
        Refused{"1/2,5", "the numerator and the denominator of 1/2,5 are whole numbers",
                "числитель и знаменатель дроби 1/2,5 должны быть целыми"},
        Refused{"1/", "no denominator after '1/'", "нет знаменателя после «1/»"},
        Refused{"5.5'", "feet are a whole number, not 5.5", "футы — целое число, а не 5.5"},
        Refused{"1/2'", "feet are a whole number, not 1/2", "футы — целое число, а не 1/2"},
        Refused{"12 1/2'", "feet are a whole number, not 12 1/2", "футы — целое число, а не 12 1/2"},
        Refused{"-12 1/2 '", "feet are a whole number, not 12 1/2", "футы — целое число, а не 12 1/2"},
        Refused{"5'12", "the inches after the feet, 12, are 12 or more",
                "дюймов после футов должно быть меньше 12, а введено 12"},
        Refused{"5'25/2\"", "the inches after the feet, 25/2, are 12 or more",
                "дюймов после футов должно быть меньше 12, а введено 25/2"},
        Refused{"12-5", "a fraction is expected after 12-, not 5", "после 12- ожидалась дробь, а не 5"},
        Refused{"12-", "a fraction is expected after 12-", "после 12- ожидалась дробь"},
        Refused{"3--1/2", "a sign inside the length after 3-", "знак внутри длины после 3-"},
        Refused{"5'-", "no inches after the hyphen that follows the feet",
                "после футов и дефиса нет дюймов"},
        Refused{"--3", "a number is expected at '-3'", "ожидалось число на месте «-3»"},
        Refused{"abc", "a number is expected at 'abc'", "ожидалось число на месте «abc»"},
        Refused{"\"", "a number is expected at '\"'", "ожидалось число на месте «\"»"},
        Refused{".", "a number is expected at '.'", "ожидалось число на месте «.»"},
        Refused{"12abc", "'abc' after the length", "«abc» после длины лишнее"},
        Refused{"1e3", "'e3' after the length", "«e3» после длины лишнее"},
        Refused{"12\"3", "'3' after the length", "«3» после длины лишнее"},
        Refused{"12\x01", "'\\x01' after the length", "«\\x01» после длины лишнее"},
        Refused{"1.2.3", "two decimal points in 1.2.", "две десятичные точки в 1.2."},
        Refused{"1234567890123456", "more than 15 digits in 1234567890123456",
                "больше 15 цифр в числе 1234567890123456"},
        Refused{"0.0000000000000001", "more than 15 digits in 0.0000000000000001",
                "больше 15 цифр в числе 0.0000000000000001"},
        Refused{"1/1234567890123456", "more than 15 digits in 1234567890123456",
                "больше 15 цифр в числе 1234567890123456"}));

TEST(InchText, FieldMessageNamesTheFieldTheTextAndTheForms) {
  // 7 is a marker: it must survive the refused texts and be replaced by 317.5 only when 12-1/2 is
  // accepted.
  double mm = 7;
  std::string russian = "old";
  EXPECT_EQ(ParseInches("3-5/4", "A1", mm, russian),
            std::string("A1: '3-5/4' is not a length in inches: the fraction 5/4 after the whole "
                        "number 3 is not less than one; give ") + kInchForms);
  EXPECT_EQ(russian, std::string("A1: «3-5/4» не длина в дюймах: дробь 5/4 после целого числа 3 "
                                 "не меньше единицы; введите длину как ") + kInchFormsRussian);
  EXPECT_EQ(mm, 7) << "a refused text leaves the value";
  // With an empty field name the message starts at the quoted text, without a leading colon. This
  // call also leaves out the Russian argument.
  EXPECT_EQ(ParseInches("", "", mm),
            std::string("'' is not a length in inches: the text is empty; give ") + kInchForms);
  EXPECT_EQ(ParseInches("12-1/2", "H", mm, russian), "");
  // Success empties the message left by the refusal above.
  EXPECT_EQ(russian, "");
  EXPECT_EQ(mm, 317.5);
}

// Whole inches, fractions and feet drawn at random, written in each form
// the reader takes, read back to the double nearest their exact length.
TEST(InchText, RandomLengthsInEveryFormReadExactly) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> inches(0.001, 4000);
  // Thirds, tenths and hundredths are included because their lengths in millimetres are often not
  // exact in binary, so the reader has to round. The largest, 128, gives at most 1280 in
  // NearestTo, below its limit of 2048.
  const int denominators[] = {2, 3, 4, 8, 10, 16, 32, 64, 100, 128};
  for (int i = 0; i < 3000; ++i) {
    const long long den = denominators[i % 10];
    // The draw is rounded to whole units first, so the exact length is known as a fraction before
    // any text is written.
    const long long units = std::llround(inches(random) * static_cast<double>(den));
    const long long whole = units / den, part = units % den;
    // Three and ten share no factor, so over the loop each denominator appears with both signs.
    const bool negative = i % 3 == 0;
    const std::string sign = negative ? "-" : "";
    // The fraction is left unreduced and its part may be 0, so texts like 5-0/8 and 3-8/16 are
    // read as well.
    const std::string fraction = std::to_string(part) + "/" + std::to_string(den);
    const long long num = negative ? -units : units;
    // With 563 units of 1/8 the texts are 563/8, 70-3/8, 70 3/8", 5'-10 3/8" and 5' 10-3/8, all
    // the same length. The inch mark is present in some and missing in others, as it is optional.
    const std::string forms[] = {
        sign + std::to_string(units) + "/" + std::to_string(den),
        sign + std::to_string(whole) + "-" + fraction,
        sign + std::to_string(whole) + " " + fraction + "\"",
        sign + std::to_string(whole / 12) + "'-" + std::to_string(whole % 12) + " " + fraction + "\"",
        sign + std::to_string(whole / 12) + "' " + std::to_string(whole % 12) + "-" + fraction,
    };
    for (const std::string& text : forms) {
      const InchLength length = ReadInchLength(text);
      ASSERT_EQ(length.why, "") << text;
      ASSERT_TRUE(NearestTo(length.mm, num, den)) << text;
    }
    // A decimal of up to four places: k / 10^4 inches.
    const long long ten_thousandths = std::llround(inches(random) * 10000);
    // Adding 10000 and dropping the first digit keeps leading zeros: 120056 has the remainder 56,
    // which becomes 10056 and then 0056, giving 12.0056.
    const std::string decimal =
        std::to_string(ten_thousandths / 10000) + "." + std::to_string(10000 + ten_thousandths % 10000).substr(1);
    const InchLength length = ReadInchLength(sign + decimal);
    ASSERT_EQ(length.why, "") << decimal;
    // k/10^4 inches times 254/10 is k x 254 / 100000 mm; 125000 gives 317.5. The reduced
    // denominator can exceed what NearestTo accepts, so the check uses the relative bound instead.
    const long double expected = static_cast<long double>(negative ? -ten_thousandths : ten_thousandths) * 254 / 100000;
    ASSERT_LE(std::fabs(length.mm - expected), std::fabs(expected) * 0x1p-52L) << decimal;
  }
}

}  // namespace
}  // namespace pertrak
