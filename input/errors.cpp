#include "input/errors.h"

#include "input/shown_text.h"

namespace pertrak {

namespace {

std::string ConvertMessage(const std::string& text) {
  std::string message = "'";
  message.append(ShownText(text));
  message.append("' is not a valid floating point value");
  return message;
}

}  // namespace

EConvertError::EConvertError(const std::string& text)
    : Error(ConvertMessage(text)) {}

EOverflow::EOverflow() : Error("Floating point overflow") {}

EInvalidOp::EInvalidOp() : Error("Invalid floating point operation") {}

EZeroDivide::EZeroDivide() : Error("Floating point division by zero") {}

}  // namespace pertrak
