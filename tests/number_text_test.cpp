/*
 * Holds the number readers and writers to exact texts and values, mostly through tables whose rows
 * carry an input and its expected result. Failures are pinned down in three forms: an exception
 * with its full message, a returned phrase saying what would be accepted, and a plain false; the
 * last two must leave the caller's variable as it was. The random test instead runs pairs of
 * implementations on the same doubles and requires equal answers.
 */
#include "input/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "input/errors.h"
#include "input/float_text.h"

namespace pertrak {
namespace {

enum class Outcome { Value, Convert, Overflow };

struct ParseCase {
  std::string text;
  Outcome outcome;
  double value;
};

// Googletest finds this by argument-dependent lookup and names the failing row with it; without it
// the struct would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) {
  return os << "ParseNumber(\"" << c.text << "\")";
}

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, GivesValueOrItsFailure) {
  const ParseCase& c = GetParam();
  switch (c.outcome) {
    case Outcome::Value:
      // The comparison has no tolerance: "0.1" must give the same double as the literal. It can't
      // tell -0.0 from 0.0, so the sign of zero is checked with signbit in KeepsTheSignOfZero.
      EXPECT_EQ(ParseNumber(c.text), c.value);
      break;
    case Outcome::Convert:
      try {
        ParseNumber(c.text);
        FAIL() << "no failure";
      } catch (const EConvertError& e) {
        // Long texts show a 40-byte prefix (see RejectedTextIsShownSafely).
        const std::string shown = c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text;
        EXPECT_EQ(std::string(e.what()),
                  "'" + shown + "' is not a valid floating point value");
      }
      break;
    case Outcome::Overflow:
      try {
        ParseNumber(c.text);
        FAIL() << "no failure";
      } catch (const EOverflow& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
      }
      break;
  }
}

// Spaces around a number are dropped but a tab is refused, and "1e" reads as if it had no
// exponent. Too large a number fails in two ways: 309 nines, about 1e309, lie above the largest
// double (about 1.8e308) and give EOverflow, while 5000 nines or "1e4999" give EConvertError.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseNumberTest,
    ::testing::Values(
        ParseCase{"0.5", Outcome::Value, 0.5},
        ParseCase{" 12 ", Outcome::Value, 12},
        ParseCase{"5.", Outcome::Value, 5},
        ParseCase{".5", Outcome::Value, 0.5},
        ParseCase{".", Outcome::Value, 0},
        ParseCase{"-.", Outcome::Value, 0},
        ParseCase{"1e3", Outcome::Value, 1000},
        ParseCase{"2E-2", Outcome::Value, 0.02},
        ParseCase{"1e", Outcome::Value, 1},
        ParseCase{"+7", Outcome::Value, 7},
        ParseCase{"-80", Outcome::Value, -80},
        ParseCase{"599.99999", Outcome::Value, 599.99999},
        ParseCase{"007.250", Outcome::Value, 7.25},
        ParseCase{"0.1", Outcome::Value, 0.1},
        ParseCase{"1e-400", Outcome::Value, 0},
        ParseCase{"1e-320", Outcome::Value, 1e-320},
        ParseCase{"1e308", Outcome::Value, 1e308},
        ParseCase{"12345678901234567890123", Outcome::Value, 1.2345678901234568e22},
        ParseCase{"", Outcome::Convert, 0},
        ParseCase{"   ", Outcome::Convert, 0},
        ParseCase{"-", Outcome::Convert, 0},
        ParseCase{"+", Outcome::Convert, 0},
        ParseCase{"1.2.3", Outcome::Convert, 0},
        ParseCase{"12,5", Outcome::Convert, 0},
        ParseCase{"1 000", Outcome::Convert, 0},
        ParseCase{"5\t", Outcome::Convert, 0},
        ParseCase{"\t5", Outcome::Convert, 0},
        ParseCase{"e5", Outcome::Convert, 0},
        ParseCase{"- 5", Outcome::Convert, 0},
        ParseCase{"5-", Outcome::Convert, 0},
        ParseCase{"abc", Outcome::Convert, 0},
        ParseCase{"1e5000", Outcome::Convert, 0},
        ParseCase{"1e4999", Outcome::Convert, 0},
        ParseCase{"1e500", Outcome::Overflow, 0},
        ParseCase{"2e308", Outcome::Overflow, 0},
        ParseCase{std::string(309, '9'), Outcome::Overflow, 0},
        ParseCase{std::string(5000, '9'), Outcome::Convert, 0}));

TEST(ParseNumberTest, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(ParseNumber("-0")));
  EXPECT_FALSE(std::signbit(ParseNumber("0")));
}

TEST(ParseNumberTest, RejectedTextIsShownSafely) {
  const std::string kRussian40 = "жжжжжжжжжжжжжжжжжжжж";  // 20 letters, 40 bytes
  // The shown prefix ends at 40 bytes or at the last whole letter before that. In the last row the
  // a takes byte 1 and each ж two bytes, so byte 40 is the first half of the 20th ж; the cut falls
  // back to 39 bytes, the a and 19 letters.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"\x1b]0;PWNED\a", "\\x1b]0;PWNED\\x07"},
      {"12\x7f", "12\\x7f"},
      {std::string(10000, '1') + "x", std::string(40, '1') + "..."},
      {kRussian40, kRussian40},
      {kRussian40 + "ж", kRussian40 + "..."},
      {"a" + kRussian40, "a" + kRussian40.substr(0, 38) + "..."},  // no half letter
  };
  for (const auto& c : cases) {
    try {
      ParseNumber(c.text);
      ADD_FAILURE() << "accepted " << c.shown;
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + c.shown + "' is not a valid floating point value");
    }
  }
}

TEST(TypedUnitTest, IsThePlaceOfTheLastTypedDigit) {
  const std::pair<const char*, long double> cases[] = {
      {"300", 1.0L},   {"2.376", 1e-3L}, {"2.3760", 1e-4L}, {" -0.5 ", 0.1L},
      {"5.", 1.0L},    {".25", 1e-2L},   {"3e2", 100.0L},   {"1.5E-3", 1e-4L},
      {"12e+01", 10.0L}};
  for (const auto& [text, unit] : cases) {
    // Dividing by the expected unit makes the tolerance relative, which fits units from 1e-4 to
    // 100 alike. For "1.5E-3" one digit after the point gives 0.1, and the exponent scales it to
    // 1e-4.
    EXPECT_NEAR(TypedUnit(text) / unit, 1.0L, 1e-15L) << text;
  }
}

struct FormatCase {
  double value;
  int precision;
  int decimals;
  std::string text;
};

std::ostream& operator<<(std::ostream& os, const FormatCase& c) {
  // Seventeen significant digits tell any two doubles apart; at the stream's default of six,
  // 1234567.89012 would print as 1.23457e+06. The comma expression yields its last operand, the
  // stream.
  return os.precision(17),
         os << "FormatFixed(" << c.value << ", " << c.precision << ", "
            << c.decimals << ") should be " << c.text;
}

class FormatFixedTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixedTest, WritesExactText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFixed(c.value, c.precision, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormatFixedTest,
    ::testing::Values(
        FormatCase{381.92, 10, 4, "381.9200"},
        FormatCase{0.125, 9, 2, "0.13"},
        FormatCase{-0.125, 9, 2, "-0.13"},
        FormatCase{2.675, 9, 2, "2.67"},
        FormatCase{99.995, 9, 2, "100.00"},
        FormatCase{0.00006, 10, 4, "0.0001"},
        FormatCase{-0.00005, 10, 4, "-0.0001"},
        FormatCase{-0.00004, 10, 4, "0.0000"},
        FormatCase{0, 10, 4, "0.0000"},
        FormatCase{-0.0, 9, 2, "0.00"},
        FormatCase{1234.5678, 9, 3, "1234.568"},
        FormatCase{1234567.89012, 10, 4, "1234567.8900"},
        FormatCase{12345678.125, 9, 2, "12345678.10"},
        FormatCase{999999999.999, 9, 2, "1E09"},
        FormatCase{1000000000, 9, 2, "1E09"},
        FormatCase{1000000000, 9, 3, "1E009"},
        FormatCase{12345678901.5, 10, 4, "1.23456789E0010"},
        FormatCase{-1500000000000, 10, 4, "-1.5E0012"},
        FormatCase{0.0123, 9, 3, "0.012"},
        FormatCase{0.5, 9, 0, "1"},
        FormatCase{-0.4, 9, 0, "0"},
        FormatCase{0.004, 9, 2, "0.00"},
        FormatCase{0.005, 9, 2, "0.01"},
        FormatCase{123456789, 9, 2, "123456789.00"},
        FormatCase{1e15, 18, 2, "1000000000000000.00"},
        FormatCase{1.5e20, 18, 5, "1.5E20"},
        FormatCase{-177.17173483509040, 10, 4, "-177.1717"},
        FormatCase{1e-300, 10, 4, "0.0000"}));

}  // namespace
// The C library's texts and values, which the WebAssembly build uses, are
// those of to_chars and from_chars, over doubles of every size and the
// texts the program writes and reads.
TEST(FloatTextTest, CLibraryFormsAgreeWithTheStandardOnes) {
  // The fixed seed gives the same values on the next run, so a disagreement can be found again.
  std::mt19937_64 rng(7);
  std::vector<double> values = {0.0, -0.0, 1e20, 1e5, 100000.0, 971.14, 0.1, 1e-7, 5e-324, 1.7976931348623157e308,
                                123456789012345678.0, 0.5, 2.5, -3.75, 1e21, 1e22, 123456.0, 1234567.0};
  for (int i = 0; i < 5000; ++i) {
    std::uint64_t bits = rng();
    double v;
    // Random bits read as a double reach exponents of every size, which a plain decimal range
    // would not. NaN is dropped below because it never equals itself.
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
    values.push_back(std::ldexp(static_cast<double>(rng() % 100000000) / 1000, static_cast<int>(rng() % 40) - 20));
  }
  for (double v : values) {
    ASSERT_EQ(ShortestTextByPrintf(v), ShortestText(v)) << v;
    ASSERT_EQ(FixedTextByPrintf(v, 2), FixedText(v, 2)) << v;
    ASSERT_EQ(ScientificTextByPrintf(v, 17), ScientificText(v, 17)) << v;
    double a = 0, b = 0;
    const std::string text = ShortestText(v);
    ASSERT_TRUE(ReadDouble(text, a)) << text;
    ASSERT_TRUE(ReadDoubleByStrtod(text, b)) << text;
    ASSERT_EQ(a, b) << text;
    long double la = 0, lb = 0;
    bool ra = false, rb = false;
    // Exponents from -4500 to 4499 take the text far past the range of double. The flags must
    // agree first; the values are compared only when the flag is false.
    const std::string sci = "123456789012345678e" + std::to_string(static_cast<int>(rng() % 9000) - 4500);
    ASSERT_TRUE(ReadScientific(sci, la, ra));
    ASSERT_TRUE(ReadScientificByStrtold(sci, lb, rb));
    ASSERT_EQ(ra, rb) << sci;
    if (!ra) ASSERT_EQ(la, lb) << sci;
  }
  // What from_chars refuses, strtod would take.
  for (const char* text : {" 1", "+1", "0x10", "1e", "", "-", ".", "1.5x", "1e999"}) {
    double a = 7, b = 7;
    EXPECT_EQ(ReadDouble(text, a), ReadDoubleByStrtod(text, b)) << text;
  }
}

// A count is read as a decimal text whatever it looks like: leading zeros
// are no octal, "0x" no hexadecimal, and a point or comma with only zeros
// after it is the same count.
TEST(ReadCountTest, DecimalTextOnly) {
  struct Case {
    const char* text;
    int low, high;
    int value;  // -1: refused
  };
  const Case cases[] = {
      {"24", 8, 360, 24},       {"020", 8, 360, 20},     {"010", 8, 360, 10},
      {"0008", 8, 360, 8},      {"8.0", 8, 360, 8},      {"8,00", 8, 360, 8},
      {"8.", 8, 360, 8},        {" 16 ", 8, 360, 16},    {"+12", 8, 360, 12},
      {"360", 8, 360, 360},     {"0x10", 8, 360, -1},    {"8.5", 8, 360, -1},
      {"8.01", 8, 360, -1},     {"1e1", 8, 360, -1},     {"", 8, 360, -1},
      {"-", 8, 360, -1},        {".0", 8, 360, -1},      {"7", 8, 360, -1},
      {"364", 8, 360, -1},      {"-8", 8, 360, -1},      {"8 8", 8, 360, -1},
      {"8\t", 8, 360, -1},      {"12x", 8, 360, -1},     {"0", 0, 5, 0},
      {"-0", 0, 5, 0},          {"-3", -5, 5, -3},
      {"99999999999999999999999999", 1, 2147483647, -1},
      {"2147483647", 1, 2147483647, 2147483647},
  };
  for (const Case& c : cases) {
    // -7 lies outside the range of every case, so finding it afterwards shows that a refusal did
    // not write to out.
    int out = -7;
    const std::string accepts = ReadCount(c.text, c.low, c.high, out);
    // A negative value alone does not mean refusal: the row "-3" from -5 to 5 expects -3. The
    // refused rows have a low bound above zero, which tells them apart.
    if (c.value < 0 && c.low > 0) {
      EXPECT_EQ(accepts, "a whole number from " + std::to_string(c.low) + " to " +
                             std::to_string(c.high))
          << c.text;
      EXPECT_EQ(out, -7) << c.text;
    } else {
      EXPECT_EQ(accepts, "") << c.text;
      EXPECT_EQ(out, c.value) << c.text;
    }
  }
}

// Every whole number in a range reads back from its own decimal text, with
// zeros before it and a point and zeros after it.
TEST(ReadCountTest, EveryCountReadsBack) {
  for (int n = 0; n <= 1000; ++n) {
    for (const std::string& text :
         {std::to_string(n), "00" + std::to_string(n), std::to_string(n) + ".000",
          std::to_string(n) + ",0"}) {
      int out = -1;
      EXPECT_EQ(ReadCount(text, 0, 1000, out), "") << text;
      EXPECT_EQ(out, n) << text;
    }
    int out = -1;
    EXPECT_NE(ReadCount(std::to_string(n) + ".5", 0, 1000, out), "") << n;
    EXPECT_NE(ReadCount("0x" + std::to_string(n), 0, 1000, out), "") << n;
  }
}

// Degrees read as a field's number does, with a comma as the point and no
// negative zero.
TEST(ReadDegreesTest, FieldNumbersWithCommas) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {{"22,5", true, 22.5},   {"22.5", true, 22.5},   {"-0", true, 0.0},
                        {"-0,0", true, 0.0},    {"270", true, 270},     {" 90 ", true, 90},
                        {"-45", true, -45},     {"1e2", true, 100},     {"II", false, 0},
                        {"0-M", false, 0},      {"", false, 0},         {"1e400", false, 0},
                        {"22,5,1", false, 0},   {"nan", false, 0},      {"inf", false, 0}};
  for (const Case& c : cases) {
    // No row expects 7, so it shows whether a refusal left out alone. "1e400" must come back as
    // false, not as an overflow exception.
    double out = 7;
    EXPECT_EQ(ReadDegrees(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.text;
      // 0.0 equals -0.0, so the comparison above would let "-0" pass with its sign; signbit sees
      // it.
      if (out == 0) EXPECT_FALSE(std::signbit(out)) << c.text;
    } else {
      EXPECT_EQ(out, 7) << c.text;
    }
  }
}

}  // namespace
