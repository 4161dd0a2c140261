/*
 * Checks that the text of a cross-section in inches becomes a Section in millimetres, and that a
 * refused text gives a reason in English and Russian followed by the accepted forms. Fixed tables
 * cover the circle, rectangle, rounded rectangle and oval and their limits. The random test then
 * ties the section parser to ReadInchLength, requiring the same doubles for the same texts. It
 * works in whole 1/64" units so that the radius limit can be tried exactly on both sides.
 */
#include "input/inch_section.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "input/inch_text.h"

namespace pertrak {
namespace {

struct SectionCase {
  const char* text;
  // The numbers after the kind are the two sides and the radius. A circle repeats its diameter as
  // both sides and has half of it as radius; a plain rectangle has radius 0.
  Section mm;  // written in millimetres by hand
};

// The quotes make leading and trailing blanks visible in a failure message.
std::ostream& operator<<(std::ostream& os, const SectionCase& c) { return os << "'" << c.text << "'"; }

class InchSectionTest : public ::testing::TestWithParam<SectionCase> {};

TEST_P(InchSectionTest, ReadsEachFormInMillimetres) {
  const SectionCase& c = GetParam();
  Section out;
  std::string russian = "old";
  EXPECT_EQ(ParseSectionInches(c.text, out, russian), "");
  EXPECT_EQ(russian, "");
  // The comparison is exact, with no tolerance, so the parser must deliver the same doubles as the
  // literals in the table.
  EXPECT_EQ(out, c.mm);
}

// Letters are taken in either case and each size may use any length form: 2'x1'6" is 24 by 18
// inches, or 609.6 by 457.2 mm. The limits themselves pass: radius 10 on a shorter side of 20, and
// an oval with equal sides.
INSTANTIATE_TEST_SUITE_P(
    Table, InchSectionTest,
    ::testing::Values(
        SectionCase{"d12-1/2", {SectionKind::Circle, 317.5, 317.5, 158.75}},
        SectionCase{"D10", {SectionKind::Circle, 254, 254, 127}},
        SectionCase{"20x24", {SectionKind::Rectangle, 508, 609.6, 0}},
        SectionCase{" 20 x 24\t", {SectionKind::Rectangle, 508, 609.6, 0}},
        SectionCase{"20x24r1-1/2", {SectionKind::Rounded, 508, 609.6, 38.1}},
        SectionCase{"20X24R10", {SectionKind::Rounded, 508, 609.6, 254}},
        SectionCase{"o24x12-1/2", {SectionKind::Oval, 609.6, 317.5, 158.75}},
        SectionCase{"o12x12", {SectionKind::Oval, 304.8, 304.8, 152.4}},
        SectionCase{"2'x1'6\"", {SectionKind::Rectangle, 609.6, 457.2, 0}},
        SectionCase{"12,5x3/4r1/8", {SectionKind::Rounded, 317.5, 19.05, 3.175}}));

struct SectionRefusal {
  const char* text;
  // A std::string lets the test join the reason to the forms with +.
  std::string why, why_russian;  // before the forms
};

std::ostream& operator<<(std::ostream& os, const SectionRefusal& c) { return os << "'" << c.text << "'"; }

class InchSectionRefusalTest : public ::testing::TestWithParam<SectionRefusal> {};

TEST_P(InchSectionRefusalTest, SaysWhatIsWrongAndTheForms) {
  const SectionRefusal& c = GetParam();
  // These values match no text in the table, so any partial write by a refused parse shows up in
  // the final comparison.
  const Section before{SectionKind::Oval, 1, 2, 3};
  Section out = before;
  std::string russian;
  EXPECT_EQ(ParseSectionInches(c.text, out, russian), c.why + "; give " + kInchSectionForms);
  EXPECT_EQ(russian, c.why_russian + "; введите сечение как " + kInchSectionFormsRussian);
  EXPECT_EQ(out, before);
}

// Errors inside a length keep the length reader's wording behind the name of the part, as in "side
// B: the text is empty". For limits that depend on two sizes, the Russian also quotes the values
// entered.
INSTANTIATE_TEST_SUITE_P(
    Table, InchSectionRefusalTest,
    ::testing::Values(
        SectionRefusal{"  ", "no section", "сечение не задано"},
        SectionRefusal{"d0", "the diameter is not greater than zero", "диаметр после d не больше нуля"},
        SectionRefusal{"d-1/2", "the diameter is not greater than zero", "диаметр после d не больше нуля"},
        SectionRefusal{"d1/0", "the diameter: the fraction 1/0 has a zero denominator",
                       "диаметр после d: у дроби 1/0 знаменатель ноль"},
        SectionRefusal{"20-24", "no x between the sides", "между сторонами нет x"},
        SectionRefusal{"20x", "side B: the text is empty", "сторона B (после x): текст пуст"},
        SectionRefusal{"3-5/4x2", "side A: the fraction 5/4 after the whole number 3 is not less than one",
                       "сторона A (до x): дробь 5/4 после целого числа 3 не меньше единицы"},
        SectionRefusal{"20x24r", "the corner radius: the text is empty", "радиус углов (после r): текст пуст"},
        SectionRefusal{"20x24r0", "the corner radius is not greater than zero",
                       "радиус углов (после r) не больше нуля"},
        SectionRefusal{"o12x24-1/2", "an oval's length A is at least its width B",
                       "длина овала A не меньше его ширины B, а введено A = 12\", B = 24-1/2\""},
        SectionRefusal{"o12x12-1/64", "an oval's length A is at least its width B",
                       "длина овала A не меньше его ширины B, а введено A = 12\", B = 12-1/64\""},
        SectionRefusal{"o24x12r1", "an oval has no corner radius", "у овала нет радиуса углов"},
        SectionRefusal{"20x24r10-1/64", "the corner radius is more than half the shorter side",
                       "радиус углов не больше половины меньшей стороны, то есть 10\", а введено 10-1/64\""}));

// Sides and radii drawn at random to 1/64": each size is what the length
// reader gives for its text, and a radius of half the shorter side passes
// where one 1/64" more does not.
TEST(InchSection, RandomSectionsTakeTheReadersLengths) {
  std::mt19937_64 random(1218);
  std::uniform_real_distribution<double> inches(0.5, 200);
  // 1283 units give 20-3/64. A zero whole number or part is still written, as in 0-32/64 or
  // 20-0/64, and the reader takes both.
  const auto text_of = [](long long units) {
    return std::to_string(units / 64) + "-" + std::to_string(units % 64) + "/64";
  };
  const auto mm_of = [](const std::string& text) { return ReadInchLength(text).mm; };
  for (int i = 0; i < 500; ++i) {
    const long long a = std::llround(inches(random) * 64), b = std::llround(inches(random) * 64);
    // Integer division rounds down, which suits both checks. For a shorter side of 65 units the
    // half is 32, within the limit of 32.5, while 33 is over it.
    const long long half = std::min(a, b) / 2;  // in 1/64"
    Section out;
    const std::string rounded = text_of(a) + "x" + text_of(b) + "r" + text_of(half);
    ASSERT_EQ(ParseSectionInches(rounded, out), "") << rounded;
    EXPECT_EQ(out, (Section{SectionKind::Rounded, mm_of(text_of(a)), mm_of(text_of(b)),
                            mm_of(text_of(half))}));
    const std::string too_round = text_of(a) + "x" + text_of(b) + "r" + text_of(half + 1);
    EXPECT_NE(ParseSectionInches(too_round, out), "") << too_round;
    // The longer side goes first because an oval with A below B is refused.
    const std::string oval = "o" + text_of(std::max(a, b)) + "x" + text_of(std::min(a, b));
    ASSERT_EQ(ParseSectionInches(oval, out), "") << oval;
    // `out` held a rounded section until now, so this also shows that the kind is replaced.
    EXPECT_EQ(out.kind, SectionKind::Oval);
    EXPECT_EQ(out.A, mm_of(text_of(std::max(a, b))));
    EXPECT_EQ(out.R, out.B / 2);
  }
}

}  // namespace
}  // namespace pertrak
