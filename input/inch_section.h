// A section typed in inches: the forms ParseSection reads, with a length
// in inches (ReadInchLength) in place of each number.
#pragma once

#include <string>
#include <string_view>

#include "input/inch_format.h"
#include "input/section.h"

namespace pertrak {

// The accepted forms in inches, for messages.
inline constexpr const char* kInchSectionForms =
    "20x24 (rectangle), 20x24r1-1/2 (round corners), d12-1/2 (circle), o24x12-1/2 (oval)";
inline constexpr const char* kInchSectionFormsRussian =
    "20x24 (прямоугольник), 20x24r1-1/2 (скруглённые углы), d12-1/2 (круг) или o24x12-1/2 (овал)";

// Reads "20x24", "20x24r1-1/2", "d12-1/2" or "o24x12-1/2", each size a
// length in inches greater than zero (2'x1'6" too), into `out_mm` in
// millimetres. The text is cut as ParseSection cuts it (d or o first, the
// first x, the first r after it); the section is then made by ParseSection
// from the sizes in millimetres (21 digits, which read back as the same
// doubles), so that it is checked as a section in millimetres is. Returns
// an empty string, or what is wrong and the forms accepted, in English and,
// in `russian`, in Russian; an oval whose width exceeds its length or a
// radius beyond half the shorter side is refused with the sizes in inches.
std::string ParseSectionInches(std::string_view text, Section& out_mm, std::string& russian);
std::string ParseSectionInches(std::string_view text, Section& out_mm);

// The section in inches as it is typed, each size to `rounding` without
// its inch mark: "d11-13/16", "23-5/8x19-11/16r2", "o24x12-1/2"
// ("23.625x19.688r2.000" in decimal inches). ParseSectionInches reads it
// back; the sizes are rounded each on its own.
std::string SectionTextInches(const Section& section_mm, InchRounding rounding = {});

}  // namespace pertrak
