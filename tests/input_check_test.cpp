/*
 * Feeds typed texts for the eight fields through CheckInput and checks what comes back: accepted
 * dimensions, or the first failure with its field, kind and message. A case begins with a default
 * FieldTexts and overwrites some fields through TextOf, so it lists just what differs from the
 * start texts. Those are A1 500, B1 600, A2 200, B2 150, A3 80, B3 100, H 300 and S 0.5, and many
 * expected bounds are worked out from them. Further tests cover the allowance taken off the sides,
 * the sum that sets credit_fired, the key filter and the detail line.
 */
#include "input/input_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pertrak {
namespace {

// Messages are compared whole, so the \r breaks count as part of the text. One sentence serves
// several fields (kSide for A1, B1, A2 and B2, kOffset for A3 and B3), which is why a case also
// names the field it expects.
const std::string kThickness = "Толщина материала\rдолжна быть не менее 0.1 мм!";
const std::string kSide = "Необходимо увеличить сторону\rпрямоугольного сечения!";
const std::string kOffset = "Необходимо уменьшить\rсмещение сечения!";
const std::string kHeight = "Необходимо увеличить\rвысоту перехода!";

struct CheckCase {
  std::string name;
  // Applied in list order: a later pair for the same field replaces an earlier one, and SmallPiece
  // depends on that.
  std::vector<std::pair<Field, std::string>> changes;  // from the start texts
  std::optional<Field> failing;                        // nullopt: accepted
  // Compared just when failing is set; the defaults let an accepted case end at nullopt.
  FailureKind kind = FailureKind::Limit;
  std::string message;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of CheckCase. Without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) {
  return os << c.name;
}

// The parameterized cases register as Limits/CheckInputTest and DecimalLimits/CheckInputTest, so
// the plain TESTs below can reuse the name without clashing with this fixture.
class CheckInputTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckInputTest, AcceptsOrReportsTheFirstFailure) {
  const CheckCase& c = GetParam();
  FieldTexts texts;
  for (const auto& [field, text] : c.changes) TextOf(texts, field) = text;
  const InputCheck check = CheckInput(texts);
  if (!c.failing) {
    // The message is evaluated only if the assertion fails, which is when failure holds a value.
    ASSERT_FALSE(check.failure) << check.failure->message;
    ASSERT_TRUE(check.accepted);
    return;
  }
  // Accepted and failure must exclude each other. Both are asserted before the dereferences below,
  // as EXPECT would carry on into an empty optional.
  ASSERT_FALSE(check.accepted);
  ASSERT_TRUE(check.failure);
  EXPECT_EQ(FieldName(check.failure->field), FieldName(*c.failing));
  EXPECT_EQ(check.failure->kind, c.kind);
  EXPECT_EQ(check.failure->message, c.message);
}

using enum Field;
// With the start texts the bounds are 4S = 2, 5S = 2.5, (A1 - A2) / 2 = 150 and (B1 - B2) / 2 =
// 225. A change can move another field's bound: A1 = 200 leaves A3 no room, so that case also sets
// A3 to 0. Parsing and limits go field by field in the order S A2 B2 A1 B1 A3 B3 H, so S = 0.05 is
// reported before an unreadable A2.
INSTANTIATE_TEST_SUITE_P(
    Limits, CheckInputTest,
    ::testing::Values(
        CheckCase{"start texts", {}, std::nullopt},
        CheckCase{"S at 0.1", {{S, "0.1"}}, std::nullopt},
        CheckCase{"S below 0.1", {{S, "0.09"}}, S, FailureKind::Limit, kThickness},
        CheckCase{"H at 5S", {{H, "2.5"}}, std::nullopt},
        CheckCase{"H below 5S", {{H, "2.4"}}, H, FailureKind::Limit, kHeight},
        CheckCase{"A2 at 4S", {{A2, "2"}}, std::nullopt},
        CheckCase{"A2 below 4S", {{A2, "1.9"}}, A2, FailureKind::Limit, kSide},
        CheckCase{"B2 below 4S", {{B2, "1.9"}}, B2, FailureKind::Limit, kSide},
        CheckCase{"A1 equal to A2", {{A1, "200"}, {A3, "0"}}, std::nullopt},
        CheckCase{"A1 below A2", {{A1, "199"}}, A1, FailureKind::Limit, kSide},
        CheckCase{"B1 below A1 though above B2", {{B1, "499"}}, B1, FailureKind::Limit, kSide},
        CheckCase{"B1 below B2", {{A1, "200"}, {B2, "300"}, {B1, "250"}}, B1, FailureKind::Limit, kSide},
        CheckCase{"A3 at its limit", {{A3, "150"}}, std::nullopt},
        CheckCase{"A3 past its limit", {{A3, "150.5"}}, A3, FailureKind::Limit, kOffset},
        CheckCase{"B3 at its limit", {{B3, "225"}}, std::nullopt},
        CheckCase{"B3 past its limit", {{B3, "225.5"}}, B3, FailureKind::Limit, kOffset},
        CheckCase{"A3 at its negative limit", {{A3, "-150"}}, std::nullopt},
        CheckCase{"A3 past the other side", {{A3, "-150.5"}}, A3, FailureKind::Limit, kOffset},
        CheckCase{"B3 at its negative limit", {{B3, "-225"}}, std::nullopt},
        CheckCase{"B3 past the other side", {{B3, "-225.5"}}, B3, FailureKind::Limit, kOffset},
        CheckCase{"only the first bad field", {{S, "0.05"}, {H, "1"}}, S, FailureKind::Limit, kThickness},
        CheckCase{"order S A2 B2 A1 B1 A3 B3 H", {{H, "1"}, {B3, "999"}}, B3, FailureKind::Limit, kOffset},
        CheckCase{"A2 before A1", {{A1, "x"}, {A2, "1"}}, A2, FailureKind::Limit, kSide},
        CheckCase{"empty field", {{B1, ""}}, B1, FailureKind::NotANumber,
                  "'' is not a valid floating point value"},
        // A comma is the decimal point: 2,5 is 2.5, at its limit 5S.
        CheckCase{"comma", {{H, "2,5"}}, std::nullopt},
        CheckCase{"comma below the limit", {{H, "2,4"}}, H, FailureKind::Limit, kHeight},
        CheckCase{"two commas", {{A1, "1,2,5"}}, A1, FailureKind::NotANumber,
                  "'1.2.5' is not a valid floating point value"},
        CheckCase{"parse failure stops at its field", {{S, "0.05"}, {A2, "x"}}, S, FailureKind::Limit, kThickness},
        CheckCase{"overflow", {{H, "1e400"}}, H, FailureKind::Overflow, "Floating point overflow"}));

// Values typed exactly on a limit pass, however their binary rounding
// falls; one unit of the last typed place beyond it fails. The piece with
// A3 = 2.376 = (114.747 - 109.995) / 2 and the 0.1 / 0.5 piece were refused
// when the limits were compared in binary.
const std::vector<std::pair<Field, std::string>> kSmallPiece = {
    {H, "188.58"}, {S, "0.38"},     {A1, "114.747"}, {B1, "144.398"},
    {A2, "109.995"}, {B2, "45.7228"}, {A3, "2.376"}, {B3, "0"}};

// Appends the changes after the base piece instead of merging them. The test assigns the pairs in
// order, so {A3, "2.377"} overrides the earlier "2.376".
std::vector<std::pair<Field, std::string>> SmallPiece(
    std::vector<std::pair<Field, std::string>> changes) {
  std::vector<std::pair<Field, std::string>> texts = kSmallPiece;
  texts.insert(texts.end(), changes.begin(), changes.end());
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    DecimalLimits, CheckInputTest,
    ::testing::Values(
        CheckCase{"S on 0.1, H on 5S", {{S, "0.1"}, {H, "0.5"}}, std::nullopt},
        CheckCase{"S 0.10 typed with a zero", {{S, "0.10"}, {H, "0.50"}}, std::nullopt},
        CheckCase{"S one unit below", {{S, "0.0999"}}, S, FailureKind::Limit, kThickness},
        CheckCase{"S by exponent", {{S, "1e-1"}, {H, "5e-1"}}, std::nullopt},
        CheckCase{"S by exponent, below", {{S, "99e-3"}}, S, FailureKind::Limit, kThickness},
        CheckCase{"H one unit below 5S", {{S, "0.1"}, {H, "0.4999"}}, H, FailureKind::Limit, kHeight},
        CheckCase{"H just inside", {{S, "0.1"}, {H, "0.5001"}}, std::nullopt},
        CheckCase{"A2 and B2 on 4S", {{S, "0.3"}, {A2, "1.2"}, {B2, "1.2"}}, std::nullopt},
        CheckCase{"A2 one unit below 4S", {{S, "0.3"}, {A2, "1.19"}}, A2, FailureKind::Limit, kSide},
        CheckCase{"B2 one unit below 4S", {{S, "0.3"}, {B2, "1.1999"}}, B2, FailureKind::Limit, kSide},
        CheckCase{"A1 on A2", {{A2, "200.10"}, {A1, "200.1"}, {A3, "0"}}, std::nullopt},
        CheckCase{"A1 one unit below A2", {{A2, "200.1"}, {A1, "200.09"}}, A1, FailureKind::Limit, kSide},
        CheckCase{"B1 one unit below B2", {{A1, "200"}, {B2, "300.3"}, {B1, "300.2"}}, B1, FailureKind::Limit, kSide},
        CheckCase{"A3 on its limit", SmallPiece({}), std::nullopt},
        CheckCase{"A3 on its negative limit", SmallPiece({{A3, "-2.376"}}), std::nullopt},
        CheckCase{"A3 just inside", SmallPiece({{A3, "2.3759"}}), std::nullopt},
        CheckCase{"A3 one unit beyond", SmallPiece({{A3, "2.377"}}), A3, FailureKind::Limit, kOffset},
        CheckCase{"A3 one finer unit beyond", SmallPiece({{A3, "-2.3761"}}), A3, FailureKind::Limit, kOffset},
        CheckCase{"B3 on its limit", SmallPiece({{B3, "49.3376"}}), std::nullopt},
        CheckCase{"B3 one unit beyond", SmallPiece({{B3, "-49.3377"}}), B3, FailureKind::Limit, kOffset},
        CheckCase{"H on 5S of the small piece", SmallPiece({{H, "1.9"}}), std::nullopt},
        CheckCase{"H one unit below", SmallPiece({{H, "1.89"}}), H, FailureKind::Limit, kHeight}));

TEST(CheckInputTest, AppliesTheAllowanceToTheFourSides) {
  const InputCheck check = CheckInput(FieldTexts{});
  ASSERT_TRUE(check.accepted);
  const Dims& d = check.accepted->dims;
  // 0.5 x 0.60989842 = 0.30494921 off each section side.
  EXPECT_NEAR(d.A1, 499.69505079, 1e-12);
  EXPECT_NEAR(d.B1, 599.69505079, 1e-12);
  EXPECT_NEAR(d.A2, 199.69505079, 1e-12);
  EXPECT_NEAR(d.B2, 149.69505079, 1e-12);
  // Offsets, height and thickness pass through unreduced, so they are compared exactly.
  EXPECT_EQ(d.A3, 80);
  EXPECT_EQ(d.B3, 100);
  EXPECT_EQ(d.H, 300);
  EXPECT_EQ(d.S, 0.5);
  // The typed side is kept beside the reduced one: 500 here, 499.69505079 in dims.
  EXPECT_EQ(check.accepted->entered.A1, 500);
  EXPECT_FALSE(check.accepted->credit_fired);
}

// Reaching the sum is no refusal: the input stays accepted and its sides are reduced as usual.
TEST(CheckInputTest, CreditSumReportsAndStillCalculates) {
  FieldTexts texts;
  // 500 + 600 + 200 + 150 + 80 + 100 + 0.5 + 7782.5 = 9413
  texts.H = "7782.5";
  const InputCheck check = CheckInput(texts);
  ASSERT_TRUE(check.accepted);
  EXPECT_TRUE(check.accepted->credit_fired);
  EXPECT_NEAR(check.accepted->dims.A1, 499.69505079, 1e-12);

  // A tenth more makes the sum 9413.1, which no longer matches.
  texts.H = "7782.6";
  EXPECT_FALSE(CheckInput(texts).accepted->credit_fired);
}

TEST(FilterKeyTest, PassesDigitsPointAndBackspaceAndMakesACommaThePoint) {
  // The counter is an int because a char could not reach 256 and the loop would not end. A minus
  // sign and the letter e give '\0' too, although CheckInput reads both in a text.
  for (int c = 0; c < 256; ++c) {
    const char typed = static_cast<char>(c);
    const bool passes = c == 8 || c == '.' || (c >= '0' && c <= '9');
    EXPECT_EQ(FilterKey(typed), c == ',' ? '.' : passes ? typed : '\0') << "character " << c;
  }
}

// The second line names the field, what it measures and the bound.
TEST(CheckInputTest, DetailNamesTheFieldAndTheBound) {
  // The bound is printed with two decimals from the values in force: A3 gets (500 - 200) / 2 =
  // 150.00, and B1 the larger of A1 = 500 and B2 = 150.
  const std::pair<std::pair<Field, std::string>, std::string> cases[] = {
      {{Field::S, ""}, "Поле S (толщина листа) пусто: введите число в миллиметрах."},
      {{Field::H, "abc"}, "Поле H (высота перехода): введите число в миллиметрах, например 12.5."},
      {{Field::H, "1e400"}, "Поле H (высота перехода): число слишком велико."},
      {{Field::S, "0.05"}, "Поле S (толщина листа): не менее 0.1 мм."},
      {{Field::A3, "151"},
       "Поле A3 (смещение верхнего сечения вдоль A): по модулю не более (A1 − A2) / 2, то есть "
       "150.00 мм."},
      {{Field::B1, "100"},
       "Поле B1 (сторона B нижнего сечения): не менее A1 и не менее B2, то есть 500.00 мм."},
      {{Field::H, "1"}, "Поле H (высота перехода): не менее 5 × S, то есть 2.50 мм."},
  };
  for (const auto& [change, detail] : cases) {
    // Fresh texts for each case, so an earlier bad field cannot be the first failure of a later
    // one.
    FieldTexts texts;
    TextOf(texts, change.first) = change.second;
    const InputCheck check = CheckInput(texts);
    ASSERT_TRUE(check.failure) << change.second;
    EXPECT_EQ(check.failure->detail, detail);
  }
}

}  // namespace
}  // namespace pertrak
