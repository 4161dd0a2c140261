/*
 * Turns the typed form of a cross-section into a Section, a Section back into that form, and a
 * Section into half sides and a corner radius. Both ParseSection overloads go through Read, which
 * fills a local Section and copies it to the caller on success, so refused text leaves the
 * caller's value as it was. An empty Refusal means success, and a filled one carries the same
 * complaint in two languages.
 */
#include "input/section.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "input/float_text.h"
#include "input/input_check.h"
#include "input/number_text.h"

namespace pertrak {
namespace {

// A positive number, or nothing.
bool Positive(std::string_view text, double& out) {
  // The view may point into text the caller owns, so commas are changed in a copy: "500,5" is
  // parsed as "500.5".
  std::string pointed(text);
  CommasToPoints(pointed);
  try {
    out = ParseNumber(pointed);
  } catch (...) {
    // A throw from the number parser becomes an ordinary false, which lets Read name the part that
    // failed.
    return false;
  }
  // By now `out` is already written, even for a zero or negative number. Read passes fields of its
  // local Section, so such a value does not reach the caller.
  return std::isfinite(out) && out > 0;
}

// A refusal: what is wrong, then the forms accepted, in English and in
// Russian.
struct Refusal {
  std::string english, russian;
};

constexpr const char* kSectionFormsRussian =
    "500x600 (прямоугольник), 500x600r50 (скруглённые углы), d400 (круг) или o600x300 (овал)";

Refusal Refused(std::string_view why, std::string_view russian) {
  return {std::string(why) + "; give " + kSectionForms,
          std::string(russian) + "; введите сечение как " + kSectionFormsRussian};
}

std::string Number(double v) { return ShortestText(v); }

Refusal Read(std::string_view text, Section& out) {
  Section s;
  // Spaces and tabs around the section mean nothing, before it as after.
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone has no first character to cut from, so it becomes empty and is refused
  // below. Otherwise " d400 " has first = 1 and last = 4, which keeps 4 characters.
  text = first == std::string_view::npos ? std::string_view()
                                         : text.substr(first, text.find_last_not_of(" \t") - first + 1);
  if (text.empty()) return Refused("no section", "сечение не задано");
  if (text.front() == 'd' || text.front() == 'D') {
    if (!Positive(text.substr(1), s.A)) {
      return Refused("not a diameter", "после d нужен диаметр, число больше нуля");
    }
    s.kind = SectionKind::Circle;
    // A circle fills all three sizes, so ShapeOf needs no case for it: d400 gives A = B = 400 and
    // R = 200.
    s.B = s.A;
    s.R = s.A / 2;
    out = s;
    return {};
  }
  const bool oval = text.front() == 'o' || text.front() == 'O';
  // With the letter gone, an oval's sides are read by the same code as a rectangle's.
  if (oval) text.remove_prefix(1);
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) {
    return Refused("no x between the sides", "между сторонами нет x");
  }
  // The search starts after the x, so an r before it stays in side A's text. In "500x600r50" x is
  // 3 and r is 7, so side B is the 3 characters from 4, "600".
  const std::size_t r = text.find_first_of("rR", x + 1);
  if (!Positive(text.substr(0, x), s.A)) {
    return Refused("not a side A", "сторона A (до x) не число больше нуля");
  }
  if (!Positive(text.substr(x + 1, r == std::string_view::npos ? std::string_view::npos : r - x - 1),
                s.B)) {
    return Refused("not a side B", "сторона B (после x) не число больше нуля");
  }
  if (oval) {
    if (r != std::string_view::npos) {
      return Refused("an oval has no corner radius", "у овала нет радиуса углов");
    }
    // Equal sides pass: o400x400 stays an Oval, with the same sizes as d400 but another kind, so
    // the two do not compare equal.
    if (s.B > s.A) {
      return Refused("an oval's length A is at least its width B",
                     "длина овала A не меньше его ширины B, а введено A = " + Number(s.A) +
                         ", B = " + Number(s.B));
    }
    s.kind = SectionKind::Oval;
    s.R = s.B / 2;
  } else if (r != std::string_view::npos) {
    if (!Positive(text.substr(r + 1), s.R)) {
      return Refused("not a corner radius", "радиус углов (после r) не число больше нуля");
    }
    // Exactly half is accepted. For 500x600 the limit is 250, so r250 passes and r251 is refused.
    if (s.R > std::min(s.A, s.B) / 2) {
      return Refused("the corner radius is more than half the shorter side",
                     "радиус углов не больше половины меньшей стороны, то есть " +
                         Number(std::min(s.A, s.B) / 2) + ", а введено " + Number(s.R));
    }
    s.kind = SectionKind::Rounded;
  }
  out = s;
  return {};
}

}  // namespace

std::string ParseSection(std::string_view text, Section& out) { return Read(text, out).english; }

// Assigning `russian` on every call is what clears a message left from an earlier one, since a
// successful Read returns two empty strings.
std::string ParseSection(std::string_view text, Section& out, std::string& russian) {
  Refusal refusal = Read(text, out);
  russian = std::move(refusal.russian);
  return std::move(refusal.english);
}

std::string SectionText(const Section& s) { return SectionText(s, Number); }

std::string SectionText(const Section& s, const std::function<std::string(double)>& size) {
  switch (s.kind) {
    case SectionKind::Circle: return "d" + size(s.A);
    case SectionKind::Oval: return "o" + size(s.A) + "x" + size(s.B);
    case SectionKind::Rounded: return size(s.A) + "x" + size(s.B) + "r" + size(s.R);
    // The plain rectangle leaves the switch for the return below, which also gives the function a
    // result after the switch.
    case SectionKind::Rectangle: break;
  }
  return size(s.A) + "x" + size(s.B);
}

// Works in long double and narrows to double at the end. For 500x600r50 and a change of -2 the
// half sides are 249 and 299 and the radius is 49.
SectionShape ShapeOf(const Section& s, double side_change) {
  const long double A = static_cast<long double>(s.A) + side_change;
  const long double B = static_cast<long double>(s.B) + side_change;
  // A plain rectangle keeps sharp corners whatever the change; adding half of it here would round
  // them when the sides grow.
  long double R = s.kind == SectionKind::Rectangle ? 0 : static_cast<long double>(s.R) + side_change / 2;
  // Holds the radius between 0 and the shorter half side. A radius of 50 with a change of -120
  // would come to -10 and becomes 0.
  R = std::max<long double>(0, std::min({R, A / 2, B / 2}));
  return {static_cast<double>(A / 2), static_cast<double>(B / 2), static_cast<double>(R)};
}

}  // namespace pertrak
