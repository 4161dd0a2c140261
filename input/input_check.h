// The Calculate action's checks, without a window: the eight field texts are
// parsed in a fixed order, each checked against its limit, and the accepted
// set is reduced by the thickness allowance.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "input/length_unit.h"

namespace pertrak {

// The eight dimensions in millimetres, in the program's fixed order.
struct Dims {
  double A1 = 0, B1 = 0, A2 = 0, B2 = 0, A3 = 0, B3 = 0, H = 0, S = 0;
};

// The eight field texts as typed.
struct FieldTexts {
  std::string H = "300", S = "0.5", A1 = "500", B1 = "600", A2 = "200",
              B2 = "150", A3 = "80", B3 = "100";
};

enum class Field { A1, B1, A2, B2, A3, B3, H, S };

// "A1", "B1", ..., "S".
std::string_view FieldName(Field field);
// What the field measures, in Russian: "толщина листа".
std::string_view FieldMeaning(Field field);
// The field's bound, in Russian: "не менее 4 × S".
std::string_view FieldBound(Field field);
// The field's text within a FieldTexts.
const std::string& TextOf(const FieldTexts& texts, Field field);
std::string& TextOf(FieldTexts& texts, Field field);

// Each of A1, B1, A2 and B2 is reduced by S x ThicknessFactor.
inline constexpr long double ThicknessFactor = 0.60989842L;
// The sum of the eight entered values that shows the credit label.
inline constexpr long double CreditSum = 9413.0L;

enum class FailureKind { NotANumber, Overflow, Limit };

struct InputFailure {
  Field field;
  FailureKind kind;
  // The text the box shows: for a limit, the field's two Russian lines
  // joined by a carriage return; otherwise the parse error's message.
  std::string message;
  // A line in Russian to show after it: the field by its letter and what
  // it measures, and for a limit the bound that failed with its value.
  std::string detail;
};

struct AcceptedInput {
  Dims entered;  // as parsed
  Dims dims;     // after the thickness allowance
  bool credit_fired = false;
};

struct InputCheck {
  std::optional<AcceptedInput> accepted;
  std::optional<InputFailure> failure;
};

// Parses and checks the fields in the order S, A2, B2, A1, B1, A3, B3, H and
// stops at the first failure. A value equal to its limit in the decimals
// typed passes; one unit of the finest typed place beyond it fails. A3 and B3 are
// bounded on both sides: |A3| <= A1/2 - A2/2 and |B3| <= B1/2 - B2/2, so the
// top section never leaves the bottom section's outline.
//
// The texts are millimetres whatever the unit; with `unit` inches (the
// texts read from inches), a limit's message and its Russian line give the
// bound in inches: as `rounding` prints it when that is exact, in decimal
// inches otherwise, so that a bound is never rounded to its wrong side.
InputCheck CheckInput(const FieldTexts& texts, LengthUnit unit = LengthUnit::Millimetres,
                      InchRounding rounding = {});

// A bound in inches as the limits give it: as `rounding` prints it when
// that reads back as the bound itself, else in decimal inches with three
// places at least, as the thickness prints.
std::string BoundInches(long double mm, InchRounding rounding);

// The same for texts held elsewhere, indexed by Field (A1, B1, A2, B2, A3,
// B3, H, S).
using FieldViews = std::array<std::string_view, 8>;
InputCheck CheckInputViews(const FieldViews& texts, LengthUnit unit = LengthUnit::Millimetres,
                           InchRounding rounding = {});

// The key filter of the eight fields: Backspace, the point and the digits
// pass, a comma becomes the point, every other typed character is dropped
// (replaced by character 0).
char FilterKey(char typed);

// A dimension text means the same wherever it comes from: a comma in it is
// the decimal point. The checks read texts so; front ends turn the texts
// they keep or echo with this.
void CommasToPoints(std::string& text);
void CommasToPoints(FieldTexts& texts);

}  // namespace pertrak
