// A section of a general transition: a rectangle, a rectangle with round
// corners, a circle or an oval. Each is a rounded rectangle, A along the
// A direction, B along B, corner radius R: a circle has A = B = 2R, an oval
// R = B/2 (its long axis along A), a plain rectangle R = 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pertrak {

enum class SectionKind { Rectangle, Rounded, Circle, Oval };

struct Section {
  SectionKind kind = SectionKind::Rectangle;
  double A = 0, B = 0, R = 0;  // mm
  bool operator==(const Section&) const = default;
};

// Reads "500x600" (rectangle), "500x600r50" (round corners), "d400"
// (circle) or "o600x300" (oval, overall length x width); returns an empty
// string, or what is wrong and the forms that are accepted. Commas are
// decimal points; spaces and tabs around the whole text are passed over.
std::string ParseSection(std::string_view text, Section& out);
// The same, with what is wrong and the accepted forms also in Russian in
// `russian` ("у овала нет радиуса углов; введите сечение как ..."),
// which is emptied when the text is read.
std::string ParseSection(std::string_view text, Section& out, std::string& russian);

// The accepted forms, for messages.
inline constexpr const char* kSectionForms =
    "500x600 (rectangle), 500x600r50 (round corners), d400 (circle), o600x300 (oval)";

// "500x600r50", "d400": the section as it is typed.
std::string SectionText(const Section& section);
// The same with each size written by `size` ("d" + size(A), ...).
std::string SectionText(const Section& section, const std::function<std::string(double)>& size);

// A rounded rectangle's half sides and radius.
struct SectionShape {
  double a = 0, b = 0, r = 0;
};

// The section's shape, each side or diameter changed by `side_change` and
// the radius by half of it (what the sizes measure: outside, inside, ...).
SectionShape ShapeOf(const Section& section, double side_change);

}  // namespace pertrak
