#include "input/input_check.h"

#include "input/errors.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

constexpr char kCR = '\r';

const std::string kThicknessMessage =
    std::string("Толщина материала") + kCR + "должна быть не менее 0.1 мм!";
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

// The field operations' limits: each tells whether its freshly stored value
// breaks its limit, using only values stored before it, all as entered.
// Limits are evaluated in extended precision; equality passes.
bool ObrabS(const Dims& d) { return d.S < 0.1; }
bool ObrabA2(const Dims& d) { return d.A2 < 4.0L * d.S; }
bool ObrabB2(const Dims& d) { return d.B2 < 4.0L * d.S; }
bool ObrabA1(const Dims& d) { return d.A1 < d.A2; }
bool ObrabB1(const Dims& d) { return d.B1 < d.A1 || d.B1 < d.B2; }
// The shifts are bounded on both sides: the top section stays within the
// bottom section's outline.
bool ObrabA3(const Dims& d) {
  const long double room = d.A1 / 2.0L - d.A2 / 2.0L;
  return d.A3 > room || d.A3 < -room;
}
bool ObrabB3(const Dims& d) {
  const long double room = d.B1 / 2.0L - d.B2 / 2.0L;
  return d.B3 > room || d.B3 < -room;
}
bool ObrabH(const Dims& d) { return d.H < 5.0L * d.S; }

struct FieldOperation {
  Field field;
  double Dims::*value;
  bool (*rejects)(const Dims&);
  const std::string* message;
};

// In the order the Calculate action runs them.
const FieldOperation kOperations[] = {
    {Field::S, &Dims::S, ObrabS, &kThicknessMessage},
    {Field::A2, &Dims::A2, ObrabA2, &kSideMessage},
    {Field::B2, &Dims::B2, ObrabB2, &kSideMessage},
    {Field::A1, &Dims::A1, ObrabA1, &kSideMessage},
    {Field::B1, &Dims::B1, ObrabB1, &kSideMessage},
    {Field::A3, &Dims::A3, ObrabA3, &kOffsetMessage},
    {Field::B3, &Dims::B3, ObrabB3, &kOffsetMessage},
    {Field::H, &Dims::H, ObrabH, &kHeightMessage},
};

}  // namespace

InputCheck CheckInput(const FieldTexts& texts) {
  Dims d;
  for (const FieldOperation& op : kOperations) {
    try {
      d.*op.value = ParseNumber(TextOf(texts, op.field));
    } catch (const EConvertError& e) {
      return {std::nullopt, InputFailure{op.field, FailureKind::NotANumber, e.what()}};
    } catch (const EOverflow& e) {
      return {std::nullopt, InputFailure{op.field, FailureKind::Overflow, e.what()}};
    }
    if (op.rejects(d)) {
      return {std::nullopt, InputFailure{op.field, FailureKind::Limit, *op.message}};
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
  const bool passes = typed == 8 || typed == '.' || (typed >= '0' && typed <= '9');
  return passes ? typed : '\0';
}

}  // namespace pertrak
