// The failures of a calculation. Each carries the exact text that the error
// box shows (before the box adds its full stop), and may carry the same in
// Russian for a screen or a page that shows Russian lines.
#pragma once

#include <stdexcept>
#include <string>

namespace pertrak {

// Base of every failure the core reports to a front end.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, const std::string& russian = std::string());
  explicit Error(const char* message) : Error(std::string(message)) {}
  // What failed, in Russian; empty when there is no such line.
  const char* russian() const noexcept { return russian_.what(); }

 private:
  // Kept as an exception's text, so that copying the failure never throws.
  std::runtime_error russian_;
};

// A text that is not a number: "'<text>' is not a valid floating point value".
// Texts of more than 40 bytes show their first 40 and "..."; control
// characters show as \xHH.
class EConvertError : public Error {
 public:
  explicit EConvertError(const std::string& text);
};

// A value beyond the largest double: "Floating point overflow".
class EOverflow : public Error {
 public:
  EOverflow();
};

// A square root of a negative number, or NaN: "Invalid floating point operation".
class EInvalidOp : public Error {
 public:
  EInvalidOp();
};

// A division by zero: "Floating point division by zero".
class EZeroDivide : public Error {
 public:
  EZeroDivide();
};

}  // namespace pertrak
