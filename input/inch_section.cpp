/*
 * Reads a section typed in inches by rewriting it as a millimetre text and passing that to
 * ParseSection, and prints a section back in inches. Read cuts the text into sizes, converts each
 * through Size, and checks the oval and the corner radius itself so that those refusals show
 * inches. Refusals travel as a pair of English and Russian texts, and an empty English text means
 * success.
 */
#include "input/inch_section.h"

#include <algorithm>
#include <string>
#include <utility>

#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/inch_text.h"

namespace pertrak {
namespace {

// Both texts are empty when nothing is wrong; callers test the English one.
struct Refusal {
  std::string english, russian;
};

Refusal Refused(std::string_view why, std::string_view russian) {
  return {std::string(why) + "; give " + kInchSectionForms,
          std::string(russian) + "; введите сечение как " + kInchSectionFormsRussian};
}

// A size greater than zero, or what is wrong with it.
bool Size(std::string_view text, const char* name, const char* russian_name, double& mm,
          Refusal& refusal) {
  // The length reader's own reason is kept and prefixed with the size's name, so the message tells
  // which part of the section is at fault.
  const InchLength length = ReadInchLength(text);
  if (!length.why.empty()) {
    refusal = Refused(std::string(name) + ": " + length.why,
                      std::string(russian_name) + ": " + length.why_russian);
    return false;
  }
  // Zero reads as a valid length, so it has to be refused here, as do negative sizes.
  if (!(length.mm > 0)) {
    refusal = Refused(std::string(name) + " is not greater than zero",
                      std::string(russian_name) + " не больше нуля");
    return false;
  }
  mm = length.mm;
  return true;
}

// A size in millimetres in 21 digits: nearer the double than half the
// extended format's spacing, so that ParseSection reads the same double
// back whichever extended format it rounds through.
std::string Digits(double mm) { return ScientificText(mm, 20); }

// A size as the messages show it: to 1/64".
std::string Shown(double mm) { return FormatInches(mm, InchRounding{64, 0}); }

// `out` is written only at the very end, so a refused text leaves the caller's section as it was.
Refusal Read(std::string_view text, Section& out) {
  const std::size_t first = text.find_first_not_of(" \t");
  // The second search cannot fail once the first has found a character that is not blank.
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.empty()) return Refused("no section", "сечение не задано");
  double a = 0, b = 0, r = 0;
  Refusal refusal;
  std::string mm_text;
  if (text.front() == 'd' || text.front() == 'D') {
    if (!Size(text.substr(1), "the diameter", "диаметр после d", a, refusal)) return refusal;
    mm_text = "d" + Digits(a);
  } else {
    const bool oval = text.front() == 'o' || text.front() == 'O';
    // Dropping the letter first makes the positions found below count from the start of side A.
    if (oval) text.remove_prefix(1);
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return Refused("no x between the sides", "между сторонами нет x");
    // The search starts after the x, so an r typed earlier stays in side A's text and is judged
    // there as part of a length.
    const std::size_t rx = text.find_first_of("rR", x + 1);
    if (!Size(text.substr(0, x), "side A", "сторона A (до x)", a, refusal)) return refusal;
    const std::size_t b_end = rx == std::string_view::npos ? text.size() : rx;
    if (!Size(text.substr(x + 1, b_end - x - 1), "side B", "сторона B (после x)", b, refusal)) {
      return refusal;
    }
    // For 20x24 side A becomes 5.08000000000000000000e+02. The digits and exponent hold no d, o, x
    // or r, so ParseSection cuts this text at the same places.
    mm_text = (oval ? "o" : "") + Digits(a) + "x" + Digits(b);
    if (oval && rx != std::string_view::npos) {
      return Refused("an oval has no corner radius", "у овала нет радиуса углов");
    }
    // Equal sides pass. The comparison is made on the converted millimetres, so the two sides may
    // be typed in different forms.
    if (oval && b > a) {
      return Refused("an oval's length A is at least its width B",
                     "длина овала A не меньше его ширины B, а введено A = " + Shown(a) +
                         ", B = " + Shown(b));
    }
    if (rx != std::string_view::npos) {
      if (!Size(text.substr(rx + 1), "the corner radius", "радиус углов (после r)", r, refusal)) {
        return refusal;
      }
      // A radius of exactly half passes: 20x24r10 compares 254 with 508 / 2, while r11 is refused.
      if (r > std::min(a, b) / 2) {
        return Refused("the corner radius is more than half the shorter side",
                       "радиус углов не больше половины меньшей стороны, то есть " +
                           Shown(std::min(a, b) / 2) + ", а введено " + Shown(r));
      }
      mm_text += "r" + Digits(r);
    }
  }
  // The section itself, and any check a section in millimetres has.
  Section section;
  std::string russian;
  std::string english = ParseSection(mm_text, section, russian);
  // A refusal from ParseSection goes out in its own words, without the inch forms added.
  if (!english.empty()) return {std::move(english), std::move(russian)};
  out = section;
  return {};
}

}  // namespace

std::string ParseSectionInches(std::string_view text, Section& out_mm, std::string& russian) {
  Refusal refusal = Read(text, out_mm);
  // This also empties `russian` after a success, so no earlier refusal lingers in it.
  russian = std::move(refusal.russian);
  return std::move(refusal.english);
}

std::string SectionTextInches(const Section& s, InchRounding rounding) {
  auto size = [rounding](double mm) {
    std::string text = FormatInches(mm, rounding);
    // The mark is tested for before it is cut, since a size that is not finite may print without
    // one. A 300 mm circle is 188.98 sixteenths, rounds to 189 and prints as d11-13/16.
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
  };
  return SectionText(s, size);
}

std::string ParseSectionInches(std::string_view text, Section& out_mm) {
  std::string russian;
  return ParseSectionInches(text, out_mm, russian);
}

}  // namespace pertrak
