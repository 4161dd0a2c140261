#include "input/input_check.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "input/errors.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

constexpr char kCR = '\r';

const std::string kThicknessMessage =
    std::string("Толщина материала") + kCR + "должна быть не менее 0.1 мм!";
// The same bound, 0.1 mm, in inches as the thickness prints: three places.
const std::string kThicknessMessageInches =
    std::string("Толщина материала") + kCR + "должна быть не менее 0.004\"!";
const std::string kSideMessage = std::string("Необходимо увеличить сторону") +
                                 kCR + "прямоугольного сечения!";
const std::string kOffsetMessage =
    std::string("Необходимо уменьшить") + kCR + "смещение сечения!";
const std::string kHeightMessage =
    std::string("Необходимо увеличить") + kCR + "высоту перехода!";

}  // namespace

std::string_view FieldName(Field field) {
  switch (field) {
    case Field::A1: return "A1";
    case Field::B1: return "B1";
    case Field::A2: return "A2";
    case Field::B2: return "B2";
    case Field::A3: return "A3";
    case Field::B3: return "B3";
    case Field::H: return "H";
    case Field::S: return "S";
  }
  return "";
}

std::string_view FieldMeaning(Field field) {
  switch (field) {
    case Field::A1: return "сторона A нижнего сечения";
    case Field::B1: return "сторона B нижнего сечения";
    case Field::A2: return "сторона A верхнего сечения";
    case Field::B2: return "сторона B верхнего сечения";
    case Field::A3: return "смещение верхнего сечения вдоль A";
    case Field::B3: return "смещение верхнего сечения вдоль B";
    case Field::H: return "высота перехода";
    case Field::S: return "толщина листа";
  }
  return "";
}

std::string_view FieldBound(Field field) {
  switch (field) {
    case Field::A1: return "не менее A2";
    case Field::B1: return "не менее A1 и не менее B2";
    case Field::A2: return "не менее 4 × S";
    case Field::B2: return "не менее 4 × S";
    case Field::A3: return "по модулю не более (A1 − A2) / 2";
    case Field::B3: return "по модулю не более (B1 − B2) / 2";
    case Field::H: return "не менее 5 × S";
    case Field::S: return "не менее 0.1";
  }
  return "";
}

const std::string& TextOf(const FieldTexts& texts, Field field) {
  return TextOf(const_cast<FieldTexts&>(texts), field);
}

std::string& TextOf(FieldTexts& texts, Field field) {
  switch (field) {
    case Field::A1: return texts.A1;
    case Field::B1: return texts.B1;
    case Field::A2: return texts.A2;
    case Field::B2: return texts.B2;
    case Field::A3: return texts.A3;
    case Field::B3: return texts.B3;
    case Field::H: return texts.H;
    case Field::S: return texts.S;
  }
  return texts.H;
}

namespace {

// The field operations' limits: each tells by how much its freshly stored
// value lies beyond its limit (positive: beyond), using only values stored
// before it, all as entered. Each is a sum of the values with small integer
// factors, evaluated in extended precision, so that for decimal texts the
// exact excess is zero or a whole multiple of the finest typed place.
using Excess = long double (*)(const Dims&);
long double ObrabS(const Dims& d) { return 0.1L - d.S; }
long double ObrabA2(const Dims& d) { return 4.0L * d.S - d.A2; }
long double ObrabB2(const Dims& d) { return 4.0L * d.S - d.B2; }
long double ObrabA1(const Dims& d) { return static_cast<long double>(d.A2) - d.A1; }
long double ObrabB1(const Dims& d) {
  return std::max(static_cast<long double>(d.A1) - d.B1,
                  static_cast<long double>(d.B2) - d.B1);
}
// The shifts are bounded on both sides: the top section stays within the
// bottom section's outline, |2 A3| <= A1 - A2.
long double ObrabA3(const Dims& d) {
  return 2.0L * std::fabs(static_cast<long double>(d.A3)) - (static_cast<long double>(d.A1) - d.A2);
}
long double ObrabB3(const Dims& d) {
  return 2.0L * std::fabs(static_cast<long double>(d.B3)) - (static_cast<long double>(d.B1) - d.B2);
}
long double ObrabH(const Dims& d) { return 5.0L * d.S - d.H; }

// A value equal to its limit in the decimals typed passes, however the
// binary rounding of the texts falls; one unit of the finest typed place
// beyond it fails. The excess is compared with half that unit, which lies
// far above the rounding error of any text typed to less than about
// fifteen significant digits.
bool Rejects(long double excess, long double finest_unit) {
  return excess > finest_unit / 2.0L;
}

struct FieldOperation {
  Field field;
  double Dims::*value;
  Excess excess;
  // The fields whose texts the limit reads, besides the field's own.
  std::initializer_list<Field> limit_fields;
  const std::string* message;
};

// In the order the Calculate action runs them.
const FieldOperation kOperations[] = {
    {Field::S, &Dims::S, ObrabS, {}, &kThicknessMessage},
    {Field::A2, &Dims::A2, ObrabA2, {Field::S}, &kSideMessage},
    {Field::B2, &Dims::B2, ObrabB2, {Field::S}, &kSideMessage},
    {Field::A1, &Dims::A1, ObrabA1, {Field::A2}, &kSideMessage},
    {Field::B1, &Dims::B1, ObrabB1, {Field::A1, Field::B2}, &kSideMessage},
    {Field::A3, &Dims::A3, ObrabA3, {Field::A1, Field::A2}, &kOffsetMessage},
    {Field::B3, &Dims::B3, ObrabB3, {Field::B1, Field::B2}, &kOffsetMessage},
    {Field::H, &Dims::H, ObrabH, {Field::S}, &kHeightMessage},
};

std::string_view TextOf(const FieldViews& texts, Field field) {
  return texts[static_cast<std::size_t>(field)];
}

// The value a limit allows, from the values stored before it.
long double BoundValue(Field field, const Dims& d) {
  switch (field) {
    case Field::S: return 0.1L;
    case Field::A2:
    case Field::B2: return 4.0L * d.S;
    case Field::A1: return d.A2;
    case Field::B1: return std::max<long double>(d.A1, d.B2);
    case Field::A3: return (static_cast<long double>(d.A1) - d.A2) / 2;
    case Field::B3: return (static_cast<long double>(d.B1) - d.B2) / 2;
    case Field::H: return 5.0L * d.S;
  }
  return 0;
}

std::string FieldTitle(Field field) {
  return "Поле " + std::string(FieldName(field)) + " (" + std::string(FieldMeaning(field)) + ")";
}

std::string NumberDetail(Field field, std::string_view text, FailureKind kind) {
  if (kind == FailureKind::Overflow) return FieldTitle(field) + ": число слишком велико.";
  if (text.empty()) return FieldTitle(field) + " пусто: введите число в миллиметрах.";
  return FieldTitle(field) + ": введите число в миллиметрах, например 12.5.";
}

std::string LimitDetail(Field field, const Dims& d, LengthUnit unit, InchRounding rounding) {
  const std::string bound(FieldBound(field));
  if (unit == LengthUnit::Inches) {
    const std::string value = BoundInches(BoundValue(field, d), rounding);
    // The thickness's bound is a number in millimetres: said in inches alone.
    if (field == Field::S) return FieldTitle(field) + ": не менее " + value + ".";
    return FieldTitle(field) + ": " + bound + ", то есть " + value + ".";
  }
  const std::string value = FormatFixed(static_cast<double>(BoundValue(field, d)), 9, 2);
  if (field == Field::S) return FieldTitle(field) + ": " + bound + " мм.";
  return FieldTitle(field) + ": " + bound + ", то есть " + value + " мм.";
}

// The finest place typed in the texts a limit reads; the thickness limit's
// own 0.1 is typed to the first decimal.
long double FinestUnit(const FieldViews& texts, const FieldOperation& op) {
  long double unit = TypedUnit(TextOf(texts, op.field));
  if (op.field == Field::S) unit = std::min(unit, 0.1L);
  for (Field f : op.limit_fields) unit = std::min(unit, TypedUnit(TextOf(texts, f)));
  return unit;
}

}  // namespace

// A bound in inches: as `rounding` prints it when that reads back as the
// bound itself, else in decimal inches with three places at least, as the
// thickness prints.
std::string BoundInches(long double mm, InchRounding rounding) {
  const double bound = static_cast<double>(mm);
  if (rounding.denominator > 0) {
    const long double units = mm / 25.4L * rounding.denominator;
    if (std::fabs(units - std::round(units)) <= 1e-9L * std::max(1.0L, std::fabs(units))) {
      return FormatInches(bound, rounding);
    }
  }
  const int decimals = rounding.denominator > 0 ? 3 : std::max(rounding.decimals, 3);
  return FormatInches(bound, InchRounding{0, decimals});
}

InputCheck CheckInput(const FieldTexts& texts, LengthUnit unit, InchRounding rounding) {
  FieldViews views;
  for (Field f : {Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3, Field::H,
                  Field::S}) {
    views[static_cast<std::size_t>(f)] = TextOf(texts, f);
  }
  return CheckInputViews(views, unit, rounding);
}

InputCheck CheckInputViews(const FieldViews& typed, LengthUnit unit, InchRounding rounding) {
  // A comma is the decimal point: such texts are read with points.
  FieldViews texts = typed;
  std::array<std::string, 8> with_points;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (texts[k].find(',') == std::string_view::npos) continue;
    with_points[k] = std::string(texts[k]);
    CommasToPoints(with_points[k]);
    texts[k] = with_points[k];
  }
  Dims d;
  for (const FieldOperation& op : kOperations) {
    const std::string_view text = TextOf(texts, op.field);
    try {
      d.*op.value = ParseNumber(text);
    } catch (const EConvertError& e) {
      return {std::nullopt,
              InputFailure{op.field, FailureKind::NotANumber, e.what(),
                           NumberDetail(op.field, text, FailureKind::NotANumber)}};
    } catch (const EOverflow& e) {
      return {std::nullopt, InputFailure{op.field, FailureKind::Overflow, e.what(),
                                         NumberDetail(op.field, text, FailureKind::Overflow)}};
    }
    const long double excess = op.excess(d);
    if (excess > 0 && Rejects(excess, FinestUnit(texts, op))) {
      const bool thickness_in_inches = op.field == Field::S && unit == LengthUnit::Inches;
      return {std::nullopt,
              InputFailure{op.field, FailureKind::Limit, thickness_in_inches ? kThicknessMessageInches : *op.message,
                           LimitDetail(op.field, d, unit, rounding)}};
    }
  }

  AcceptedInput accepted;
  accepted.entered = d;
  const long double sum = static_cast<long double>(d.A1) + d.B1 + d.A2 + d.B2 +
                          d.A3 + d.B3 + d.S + d.H;
  accepted.credit_fired = sum == CreditSum;

  const long double allowance = d.S * ThicknessFactor;
  Dims& r = accepted.dims;
  r = d;
  r.A1 = static_cast<double>(d.A1 - allowance);
  r.B1 = static_cast<double>(d.B1 - allowance);
  r.A2 = static_cast<double>(d.A2 - allowance);
  r.B2 = static_cast<double>(d.B2 - allowance);
  return {accepted, std::nullopt};
}

char FilterKey(char typed) {
  if (typed == ',') return '.';
  const bool passes = typed == 8 || typed == '.' || (typed >= '0' && typed <= '9');
  return passes ? typed : '\0';
}

void CommasToPoints(std::string& text) { std::replace(text.begin(), text.end(), ',', '.'); }

void CommasToPoints(FieldTexts& texts) {
  for (std::string* text : {&texts.A1, &texts.B1, &texts.A2, &texts.B2, &texts.A3, &texts.B3,
                            &texts.H, &texts.S}) {
    CommasToPoints(*text);
  }
}

}  // namespace pertrak
