/*
 * Composes the English and Russian texts of each calculation failure and hands both to Error,
 * which stores them.
 */
#include "input/errors.h"

#include "input/shown_text.h"

namespace pertrak {

namespace {

// A free function, since the message must be ready before the base class is constructed. ShownText
// shortens and escapes the input, so the quoted part stays short and printable.
std::string ConvertMessage(const std::string& text) {
  std::string message = "'";
  message.append(ShownText(text));
  message.append("' is not a valid floating point value");
  return message;
}

}  // namespace

Error::Error(const std::string& message, const std::string& russian)
    : std::runtime_error(message), russian_(russian) {}

EConvertError::EConvertError(const std::string& text)
    : Error(ConvertMessage(text), "«" + ShownText(text) + "» — не число") {}

EOverflow::EOverflow() : Error("Floating point overflow", "Переполнение при вычислении: число слишком велико") {}

EInvalidOp::EInvalidOp()
    : Error("Invalid floating point operation",
            "Недопустимая операция при вычислении: с этими размерами переход не строится") {}

EZeroDivide::EZeroDivide()
    : Error("Floating point division by zero",
            "Деление на ноль при вычислении: с этими размерами переход не строится") {}

}  // namespace pertrak
