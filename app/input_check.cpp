/*
 * Turns the eight typed sizes of the rectangular fitting into numbers and decides whether they can
 * be used. CheckInput takes the fields in a fixed order, S first, fetches each text through
 * TextOf, parses it and tests its limit, and stops at the first failure, so a result carries
 * either one failure or an accepted input. An accepted input holds the sizes twice: as entered,
 * and with the thickness allowance taken off the section sides. FilterKey works apart from this,
 * on single typed characters.
 */
#include "app/input_check.h"

#include "app/errors.h"
#include "app/number_text.h"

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

struct LimitFailure {
  Field field;
  const std::string* message;
};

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
  // The cast picks the other overload, so the lookup is written once; without it this function
  // would call itself without end. Nothing is written through the reference.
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

InputCheck CheckInput(const FieldTexts& texts) {
  Dims d;
  // Turns the two parsing exceptions into a failure that names the field and keeps the exception's
  // own text. An empty optional means the number is in `into`.
  auto parse = [&](Field field, double& into) -> std::optional<InputFailure> {
    try {
      into = ParseNumber(TextOf(texts, field));
    } catch (const EConvertError& e) {
      return InputFailure{field, FailureKind::NotANumber, e.what()};
    } catch (const EOverflow& e) {
      return InputFailure{field, FailureKind::Overflow, e.what()};
    }
    return std::nullopt;
  };
  auto limit = [](Field field, const std::string& message) {
    return InputCheck{std::nullopt,
                      InputFailure{field, FailureKind::Limit, message}};
  };

  // Each limit uses only values parsed before it, all as entered. Limits are
  // evaluated in extended precision and compared with the stored values.
  if (auto f = parse(Field::S, d.S)) return {std::nullopt, f};
  // S comes first because the limits on A2, B2 and H are multiples of it.
  if (d.S < 0.1) return limit(Field::S, kThicknessMessage);

  if (auto f = parse(Field::A2, d.A2)) return {std::nullopt, f};
  // With S = 0.5 the side must be at least 2; exactly 2 passes.
  if (d.A2 < 4.0L * d.S) return limit(Field::A2, kSideMessage);

  if (auto f = parse(Field::B2, d.B2)) return {std::nullopt, f};
  if (d.B2 < 4.0L * d.S) return limit(Field::B2, kSideMessage);

  if (auto f = parse(Field::A1, d.A1)) return {std::nullopt, f};
  if (d.A1 < d.A2) return limit(Field::A1, kSideMessage);

  if (auto f = parse(Field::B1, d.B1)) return {std::nullopt, f};
  if (d.B1 < d.A1 || d.B1 < d.B2) return limit(Field::B1, kSideMessage);

  if (auto f = parse(Field::A3, d.A3)) return {std::nullopt, f};
  // Half the difference of the sides is how far the second section can shift before it passes the
  // first one's edge. For A1 = 600 and A2 = 300 the room is 150, so A3 may run from -150 to 150,
  // both ends included.
  const long double a_room = d.A1 / 2.0L - d.A2 / 2.0L;
  if (d.A3 > a_room || d.A3 < -a_room) return limit(Field::A3, kOffsetMessage);

  if (auto f = parse(Field::B3, d.B3)) return {std::nullopt, f};
  const long double b_room = d.B1 / 2.0L - d.B2 / 2.0L;
  if (d.B3 > b_room || d.B3 < -b_room) return limit(Field::B3, kOffsetMessage);

  if (auto f = parse(Field::H, d.H)) return {std::nullopt, f};
  if (d.H < 5.0L * d.S) return limit(Field::H, kHeightMessage);

  AcceptedInput accepted;
  accepted.entered = d;
  const long double sum = static_cast<long double>(d.A1) + d.B1 + d.A2 + d.B2 +
                          d.A3 + d.B3 + d.S + d.H;
  accepted.credit_fired = sum == CreditSum;

  // One allowance comes off all four sides, after the limits were checked on the entered sizes.
  // The differences A1 - A2 and B1 - B2 stay the same apart from rounding, so the shifts still
  // fit. A3, B3, H and S are passed on as entered.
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
  // Code 8 is backspace, which has to pass or typed text could not be erased. A refused character
  // comes back as '\0'.
  const bool passes = typed == 8 || typed == '.' || (typed >= '0' && typed <= '9');
  return passes ? typed : '\0';
}

}  // namespace pertrak
