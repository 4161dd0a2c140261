#include "input/errors.h"

namespace pertrak {

namespace {

// A rejected text is shown as typed, but never more than a short prefix of
// it, and with control characters but the tab written as \xHH, so that
// echoing it cannot flood or steer a terminal.
constexpr std::size_t kShownBytes = 40;

std::string ShownText(const std::string& text) {
  std::size_t end = text.size();
  const bool cut = end > kShownBytes;
  if (cut) {
    end = kShownBytes;
    // Never split a UTF-8 sequence: back up to the start of a character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    } else {
      shown += static_cast<char>(c);
    }
  }
  if (cut) shown += "...";
  return shown;
}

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
