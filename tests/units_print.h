// What the tests of lengths printed in inches share: options in inches,
// how far a printed sixteenth may be off, and reading printed texts back.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "input/inch_text.h"
#include "input/shop_options.h"

namespace pertrak::units_print {

inline ShopOptions InInches(Language language = Language::Russian) {
  ShopOptions o;
  o.unit = LengthUnit::Inches;
  o.language = language;
  return o;
}

// Half a sixteenth of an inch, the most a length printed to 1/16 is off.
constexpr double kHalfSixteenth = 25.4 / 32;

// Whether `text` holds the millimetre's word, Russian or English, as a word.
inline bool SaysMillimetres(const std::string& text) {
  static const std::regex word("(^|[^A-Za-z])mm([^A-Za-z]|$)|мм");
  return std::regex_search(text, word);
}

// The lengths a mark line gives, in order: "(н1): н1_н0= 249.24; н1_в0= 398.60;"
// in millimetres, the same with 9-13/16" in inches.
inline std::vector<std::string> MarkValues(const std::string& line) {
  static const std::regex value("= ([^;]+);");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), value); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

inline double Millimetres(const std::string& inches) {
  const InchLength length = ReadInchLength(inches);
  EXPECT_EQ(length.why, "") << inches;
  return length.mm;
}

}  // namespace pertrak::units_print
