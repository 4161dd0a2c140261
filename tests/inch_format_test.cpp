/*
 * Checks how lengths in millimetres are written as inches or as feet and inches, how areas and
 * weights become square feet and pounds, and how a rounding is chosen from text. A table fixes
 * exact texts for signs, carries, halves and reduced fractions; random tests then compare the
 * printers with a second calculation made here. Two of the random tests also depend on
 * ReadInchLength, one to obtain exact halves and one to read printed text back, so a change in the
 * reader can fail them too. The generators have constant seeds, so a failing draw can be repeated.
 */
#include "input/inch_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <regex>
#include <string>

#include "input/inch_text.h"

namespace pertrak {
namespace {

// The product stays in long double and is narrowed once at the end, so the double handed to the
// printers carries as little extra error as possible. That matters for the halves in the table,
// where a small error would change the printed unit.
double Millimetres(long double inches) { return static_cast<double>(inches * 25.4L); }

// The first number is the denominator of the printed fraction and the second the count of
// decimals. With a denominator above zero the decimals do not show in the text: 12.5 at Sixteenth
// is 12-1/2", with no trace of the 3.
constexpr InchRounding Eighth{8, 3}, Sixteenth{16, 3}, ThirtySecond{32, 3}, SixtyFourth{64, 3};
// A denominator of 0 selects decimal inches, and only then does the second number count: 12.5 at
// Decimal3 is 12.500".
constexpr InchRounding Decimal3{0, 3}, Decimal1{0, 1}, Decimal0{0, 0};

struct PrintCase {
  long double inches;
  InchRounding rounding;
  const char* inch_text;
  // The sign stands before the feet even when there are none, so -3.5 inches is -0'-3 1/2". The
  // inches part stays below 12 after rounding: 11.96 at one decimal becomes 1'-0.0", not 0'-12.0".
  const char* feet_text;
};

// GoogleTest uses this to name the parameter of a failing case. A decimal rounding appears with
// denominator 0, so Decimal3 reads as 0/3.
std::ostream& operator<<(std::ostream& os, const PrintCase& c) {
  return os << static_cast<double>(c.inches) << "\" at " << c.rounding.denominator << "/"
            << c.rounding.decimals;
}

class InchPrintTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(InchPrintTest, PrintsInInchesAndInFeet) {
  const PrintCase& c = GetParam();
  const double mm = Millimetres(c.inches);
  EXPECT_EQ(FormatInches(mm, c.rounding), c.inch_text);
  EXPECT_EQ(FormatFeetInches(mm, c.rounding), c.feet_text);
}

// A half is 1/32" at 1/16 and so on; these are the doubles nearest to
// such lengths, as the reader gives them.
INSTANTIATE_TEST_SUITE_P(
    Table, InchPrintTest,
    ::testing::Values(
        PrintCase{12.5L, Sixteenth, "12-1/2\"", "1'-0 1/2\""},
        PrintCase{12.5L, Eighth, "12-1/2\"", "1'-0 1/2\""},
        PrintCase{12.0L, Sixteenth, "12\"", "1'-0\""},
        PrintCase{0.0L, Sixteenth, "0\"", "0'-0\""},
        PrintCase{-0.01L, Sixteenth, "0\"", "0'-0\""},
        PrintCase{-3.5L, Sixteenth, "-3-1/2\"", "-0'-3 1/2\""},
        PrintCase{-0.5L, Sixteenth, "-1/2\"", "-0'-0 1/2\""},
        PrintCase{70.0L + 3.0L / 16, Sixteenth, "70-3/16\"", "5'-10 3/16\""},
        PrintCase{-(70.0L + 3.0L / 16), Sixteenth, "-70-3/16\"", "-5'-10 3/16\""},
        PrintCase{60.0L, ThirtySecond, "60\"", "5'-0\""},
        // carries
        PrintCase{11.0L + 63.0L / 64, Sixteenth, "12\"", "1'-0\""},
        PrintCase{23.0L + 31.0L / 32, Sixteenth, "24\"", "2'-0\""},
        PrintCase{-(11.0L + 63.0L / 64), Sixteenth, "-12\"", "-1'-0\""},
        PrintCase{0.999L, Decimal1, "1.0\"", "0'-1.0\""},
        // halves go away from zero; just short of a half does not
        PrintCase{1.0L / 32, Sixteenth, "1/16\"", "0'-0 1/16\""},
        PrintCase{-1.0L / 32, Sixteenth, "-1/16\"", "-0'-0 1/16\""},
        PrintCase{3.0L + 1.0L / 32, Sixteenth, "3-1/16\"", "0'-3 1/16\""},
        PrintCase{3.0L + 1.0L / 32 - 1e-9L, Sixteenth, "3\"", "0'-3\""},
        PrintCase{1.0L / 16, Eighth, "1/8\"", "0'-0 1/8\""},
        PrintCase{5.0L / 64, ThirtySecond, "3/32\"", "0'-0 3/32\""},
        PrintCase{1.0L / 128, SixtyFourth, "1/64\"", "0'-0 1/64\""},
        PrintCase{1.0L / 128 - 1e-9L, SixtyFourth, "0\"", "0'-0\""},
        // each denominator, reduced
        PrintCase{0.4L, Eighth, "3/8\"", "0'-0 3/8\""},
        PrintCase{0.4L, Sixteenth, "3/8\"", "0'-0 3/8\""},
        PrintCase{0.4L, ThirtySecond, "13/32\"", "0'-0 13/32\""},
        PrintCase{0.4L, SixtyFourth, "13/32\"", "0'-0 13/32\""},
        PrintCase{0.41L, SixtyFourth, "13/32\"", "0'-0 13/32\""},
        PrintCase{0.42L, SixtyFourth, "27/64\"", "0'-0 27/64\""},
        PrintCase{12.75L, SixtyFourth, "12-3/4\"", "1'-0 3/4\""},
        // decimal inches
        PrintCase{12.5L, Decimal3, "12.500\"", "1'-0.500\""},
        PrintCase{70.1875L, Decimal3, "70.188\"", "5'-10.188\""},
        PrintCase{0.0625L, Decimal3, "0.063\"", "0'-0.063\""},
        PrintCase{-0.0625L, Decimal3, "-0.063\"", "-0'-0.063\""},
        PrintCase{0.0125L, Decimal3, "0.013\"", "0'-0.013\""},
        PrintCase{0.0125L - 1e-9L, Decimal3, "0.012\"", "0'-0.012\""},
        PrintCase{-0.0004L, Decimal3, "0.000\"", "0'-0.000\""},
        PrintCase{2.5L, Decimal0, "3\"", "0'-3\""},
        PrintCase{11.96L, Decimal1, "12.0\"", "1'-0.0\""}));

TEST(InchFormat, WhatIsNotFiniteIsWrittenAsItIs) {
  // Called without a rounding. The infinities and NaN come out as bare words with no inch or foot
  // mark, and the feet form does not try to split them into feet and inches.
  EXPECT_EQ(FormatInches(INFINITY), "inf");
  EXPECT_EQ(FormatFeetInches(-INFINITY), "-inf");
  EXPECT_EQ(FormatInches(NAN), "nan");
}

// The test's own writing of `units` 1/den inches, from whole and remainder.
std::string Expected(long long units, int den, bool negative) {
  // Zero units carry no minus, whatever the sign asked for, so a negative length that rounds to
  // nothing is expected as 0".
  if (units == 0) return "0\"";
  // For 1123 units of 1/16 the whole is 70 and the part 3, which gives 70-3/16".
  const long long whole = units / den, part = units % den;
  const long long common = std::gcd(part, static_cast<long long>(den));
  std::string text = negative ? "-" : "";
  // A zero whole number is left out together with its hyphen: 8 units of 1/16 give 1/2", not
  // 0-1/2".
  if (whole != 0) text += std::to_string(whole);
  if (part != 0) {
    if (whole != 0) text += "-";
    text += std::to_string(part / common) + "/" + std::to_string(den / common);
  }
  return text + "\"";
}

// Exact halves of every fraction, read from their texts as a user types
// them, round away from zero; a nanometre short of the half rounds back.
TEST(InchFormat, RandomHalvesRoundAwayFromZero) {
  std::mt19937_64 random(4000);
  for (const int den : {8, 16, 32, 64}) {
    // Units run from 0 to 4000 inches at each denominator, so the draw covers the same range of
    // lengths for 1/8 as for 1/64.
    std::uniform_int_distribution<long long> draw(0, 4000LL * den);
    for (int i = 0; i < 500; ++i) {
      const long long units = draw(random);
      const bool negative = i % 2 == 1;
      // (units + 1/2) / den inches = (2 units + 1) / (2 den).
      const std::string text = (negative ? "-" : "") + std::to_string(2 * units + 1) + "/" +
                               std::to_string(2 * den);
      const InchLength half = ReadInchLength(text);
      ASSERT_EQ(half.why, "");
      EXPECT_EQ(FormatInches(half.mm, {den, 0}), Expected(units + 1, den, negative)) << text;
      // The step of 1e-6 mm goes towards zero, hence plus for negative lengths. It is far wider
      // than the spacing of doubles at 4000 inches, yet tiny beside half of 1/64", about 0.2 mm,
      // so only the side of the half changes.
      const double short_of_half = half.mm + (negative ? 1e-6 : -1e-6);
      EXPECT_EQ(FormatInches(short_of_half, {den, 0}), Expected(units, den, negative && units != 0))
          << text;
    }
  }
}

// Lengths from a continuous range, printed at each rounding, read back:
// the value rounded to that unit, which prints as the same text.
TEST(InchFormat, RandomLengthsPrintedReadBackRounded) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> uniform(0.001, 4000);
  // Drawing the exponent evenly gives each decade from 0.001 to 1000 inches the same share. The
  // uniform draw alone would hardly ever land below one inch, where the whole number drops out of
  // the text.
  std::uniform_real_distribution<double> exponent(-3, std::log10(4000.0));
  // Whole inches and a fraction, or a fraction alone; feet, inches below
  // 12 and a fraction. The fraction's parts are groups 2 and 3.
  const std::regex inch_form(R"(-?(0|[1-9]\d*|(?:[1-9]\d*-)?([1-9]\d*)/([1-9]\d*))\")");
  // The inches allow a single digit, 10 or 11, so a missing carry such as 0'-12" fails to match.
  const std::regex feet_form(R"(-?(0|[1-9]\d*)'-(?:\d|1[01])(?: ([1-9]\d*)/([1-9]\d*))?\")");
  for (int i = 0; i < 4000; ++i) {
    double inches = i % 2 == 0 ? uniform(random) : std::pow(10.0, exponent(random));
    // Five is odd, so the negative lengths come from both distributions.
    if (i % 5 == 0) inches = -inches;
    const double mm = inches * 25.4;
    for (const InchRounding rounding :
         {Eighth, Sixteenth, ThirtySecond, SixtyFourth, Decimal3, Decimal1}) {
      const double per_inch = rounding.denominator > 0 ? rounding.denominator
                                                       : std::pow(10.0, rounding.decimals);
      // std::round also takes halves away from zero, the rule the printers follow. For 0.4 inches
      // at 1/16 this is 6.4, then 6, then 0.375 inches or 9.525 mm.
      const double expected = std::round(inches * per_inch) / per_inch * 25.4;
      for (const bool feet : {false, true}) {
        const std::string text = feet ? FormatFeetInches(mm, rounding) : FormatInches(mm, rounding);
        const InchLength back = ReadInchLength(text);
        ASSERT_EQ(back.why, "") << text;
        // The tolerance absorbs the double arithmetic behind `expected`. The finest unit here,
        // 0.001 inch, is 0.0254 mm, so a result off by one unit still fails.
        ASSERT_NEAR(back.mm, expected, 1e-9) << inches << "\" printed as " << text;
        // Printing the value read back must not move it by another unit, or a length would drift
        // each time its text was saved and read.
        ASSERT_EQ(feet ? FormatFeetInches(back.mm, rounding) : FormatInches(back.mm, rounding), text);
        if (rounding.denominator > 0) {
          std::smatch match;
          ASSERT_TRUE(std::regex_match(text, match, feet ? feet_form : inch_form)) << text;
          const int group = 2;
          // Group 2 takes no part in the match when the length is a whole number of inches, such
          // as 12".
          if (match[group].matched) {
            // Reduced, below one, its denominator dividing the unit's.
            const long long n = std::stoll(match[group].str()), d = std::stoll(match[group + 1].str());
            EXPECT_EQ(std::gcd(n, d), 1) << text;
            EXPECT_LT(n, d) << text;
            EXPECT_EQ(rounding.denominator % d, 0) << text;
          }
        }
      }
    }
  }
}

TEST(InchFormat, SquareFeetAndPoundsHaveFixedPlaces) {
  EXPECT_EQ(FormatSquareFeet(0.09290304, 2), "1.00");
  EXPECT_EQ(FormatSquareFeet(1.0, 3), "10.764");
  EXPECT_EQ(FormatSquareFeet(-1.0, 0), "-11");
  EXPECT_EQ(FormatSquareFeet(0.0, 2), "0.00");
  // An eighth lies exactly between 0.12 and 0.13. Rounding halves to even would give 0.12; the
  // expected text shows that halves go away from zero here as well.
  EXPECT_EQ(FormatSquareFeet(static_cast<double>(0.125L * kSquareMetresPerSquareFoot), 2), "0.13");
  EXPECT_EQ(FormatPounds(0.45359237, 0), "1");
  EXPECT_EQ(FormatPounds(1.0, 4), "2.2046");
  EXPECT_EQ(FormatPounds(-1.0, 2), "-2.20");
  // A value that rounds to zero loses its minus.
  EXPECT_EQ(FormatPounds(-0.001, 2), "0.00");
  EXPECT_EQ(FormatPounds(static_cast<double>(-0.125L * kKilogramsPerPound), 2), "-0.13");
  EXPECT_EQ(FormatPounds(1000.0, 9), "2204.622621849");

  // Against the C library's writing of the value rounded in double.
  std::mt19937_64 random(45359237);
  std::uniform_real_distribution<double> pounds(0, 10000);
  for (int i = 0; i < 2000; ++i) {
    const double kg = pounds(random) * 0.45359237;
    // The same number serves as kilograms for one printer and as square metres for the other.
    const double lb = kg / 0.45359237, ft2 = kg / 0.09290304;
    char text[64];
    // The value is rounded before printing so that the %.3f only writes out a number already at
    // three places and does not decide the halves itself.
    std::snprintf(text, sizeof text, "%.3f", std::round(lb * 1000) / 1000);
    EXPECT_EQ(FormatPounds(kg, 3), text);
    std::snprintf(text, sizeof text, "%.2f", std::round(ft2 * 100) / 100);
    EXPECT_EQ(FormatSquareFeet(kg, 2), text);
  }
}

TEST(InchFormat, RoundingIsReadFromItsText) {
  struct Case {
    const char* text;
    bool accepted;
    int denominator;
  };
  for (const Case& c : {Case{"1/8", true, 8}, Case{" 1/16 ", true, 16}, Case{"1/32", true, 32},
                        Case{"1/64", true, 64}, Case{"decimal", true, 0}, Case{"1/4", false, 0},
                        Case{"16", false, 0}, Case{"", false, 0}, Case{"1/128", false, 0}}) {
    // Neither 99 nor 5 comes from a case, so the checks below can tell what was written. An
    // accepted text changes the denominator and keeps the 5 decimals; a refused one leaves both.
    InchRounding rounding{99, 5};
    // The old text must be cleared on success, so a caller can reuse the string without showing a
    // stale message.
    std::string russian = "old";
    const std::string answer = ReadInchRounding(c.text, rounding, russian);
    if (c.accepted) {
      EXPECT_EQ(answer, "") << c.text;
      EXPECT_EQ(russian, "");
      EXPECT_EQ(rounding, (InchRounding{c.denominator, 5})) << c.text;
    } else {
      EXPECT_EQ(answer, "inch rounding: give 1/8, 1/16, 1/32, 1/64 or decimal") << c.text;
      EXPECT_EQ(russian, "точность дюймов: введите 1/8, 1/16, 1/32, 1/64 или decimal");
      EXPECT_EQ(rounding, (InchRounding{99, 5})) << c.text;
    }
  }
}

}  // namespace
}  // namespace pertrak
