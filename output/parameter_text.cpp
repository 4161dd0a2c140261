/*
 * Puts parameters' labels, bounds and typed values into the unit the user works in. Labels and
 * bounds are changed only for display, by replacing pieces of the catalogue's millimetre text.
 * Values are converted by reading the text into millimetres and writing it out again in the other
 * unit, and a text that does not read is left for the user to correct.
 */
#include "output/parameter_text.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "input/float_text.h"
#include "input/inch_format.h"
#include "input/inch_section.h"
#include "input/inch_text.h"
#include "input/input_check.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"

namespace pertrak {

// Works by plain text replacement, so a length that is not listed below stays in millimetres; a
// new bound in the catalogue may need its own pair here.
std::string ParameterBounds(const FittingParameter& parameter, const ShopOptions& options) {
  std::string text(Say(options.language, parameter.bounds));
  if (options.unit != LengthUnit::Inches) return text;
  // In this order: the longer texts before the ones inside them.
  static constexpr std::pair<std::string_view, std::string_view> kInInches[] = {
      {"100000", "3937\""},      {"0.1", "0.004\""},          {"более 100", "более 3.937\""},
      {"most 100", "most 3.937\""}, {"500x600r50", "20x24r2"}, {"500x600", "20x24"},
      {"d400", "d16"},           {"o600x300", "o24x12"}};
  for (const auto& [mm, inches] : kInInches) {
    // The search resumes after the inserted text, so a replacement is not matched again by its own
    // pair. Were "500x600" tried before "500x600r50", the radius would be left behind as
    // "20x24r50".
    for (std::size_t at = text.find(mm); at != std::string::npos; at = text.find(mm, at + inches.size())) {
      text.replace(at, mm.size(), inches);
    }
  }
  return text;
}
namespace {

constexpr std::string_view kMillimetres = ", мм";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Whether `mm` is a whole number of 1/64" (within what a double read from
// such a fraction may be off by).
bool Sixty4ths(double mm) {
  // 12.7 mm is 32 units and passes; 10 mm is about 25.197 units and does not. The tolerance grows
  // with the value but never falls below 1e-9 of a unit.
  const long double units = static_cast<long double>(mm) / kMillimetresPerInch * 64.0L;
  const long double whole = std::round(units);
  return std::fabs(units - whole) <= 1e-9L * std::fmax(1.0L, std::fabs(units));
}

// FormatInches without its inch mark.
std::string Unmarked(std::string text) {
  if (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

// A length typed in `unit`, in millimetres; nothing when it does not read.
std::optional<double> ReadLength(const std::string& text, LengthUnit unit) {
  if (unit == LengthUnit::Inches) {
    const InchLength read = ReadInchLength(text);
    if (!read.why.empty()) return std::nullopt;
    return read.mm;
  }
  std::string pointed = text;
  CommasToPoints(pointed);
  try {
    const double mm = ParseNumber(pointed);
    // Infinity and NaN count as unreadable, as no length can be written from them.
    if (!std::isfinite(mm)) return std::nullopt;
    return mm;
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<Section> ReadSection(const std::string& text, LengthUnit unit) {
  Section section;
  const std::string why = unit == LengthUnit::Inches ? ParseSectionInches(text, section) : ParseSection(text, section);
  if (!why.empty()) return std::nullopt;
  return section;
}

std::string SectionTyped(const Section& s, LengthUnit unit) {
  if (unit == LengthUnit::Millimetres) return SectionText(s);
  // Each size in the section goes through LengthTyped, so a section and a plain length are written
  // alike.
  return SectionText(s, [unit](double mm) { return LengthTyped(mm, unit); });
}

}  // namespace

std::string ParameterLabel(const FittingParameter& parameter, const ShopOptions& options) {
  const std::string_view said = Say(options.language, parameter.label);
  // The ending is looked for in the catalogue's Russian label, whatever the language, so "H, мм"
  // becomes "H, in" or "H, дюйм". A length label without that ending is returned as it is.
  if (parameter.kind != ParameterKind::Length || options.unit != LengthUnit::Inches ||
      !EndsWith(parameter.label, kMillimetres)) {
    return std::string(said);
  }
  const std::string_view name = std::string_view(parameter.label).substr(0, parameter.label.size() - kMillimetres.size());
  if (options.language == Language::English) {
    // The English label without its ", mm", where the catalogue has one.
    if (EndsWith(said, ", mm")) return std::string(said.substr(0, said.size() - 4)) + ", in";
    return std::string(name) + ", in";
  }
  return std::string(name) + ", дюйм";
}

// Prefers an exact fraction, so 12.7 mm gives 1/2, and otherwise writes decimal inches to four
// places. Those are rounded: 10 mm becomes 0.3937, which reads back as 9.99998 mm.
std::string LengthTyped(double mm, LengthUnit unit) {
  if (mm == 0) mm = 0.0;  // no sign on zero
  if (unit == LengthUnit::Millimetres) return ShortestText(mm);
  if (Sixty4ths(mm)) return Unmarked(FormatInches(mm, InchRounding{64, 3}));
  std::string text = Unmarked(FormatInches(mm, InchRounding{0, 4}));
  // 5.08 mm comes out as 0.2000 and is trimmed to 0.2. The test for a point keeps a whole number
  // such as 10 from losing its zero.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // A tiny negative length can round to nothing and leave only its sign.
  if (text == "-0") text = "0";
  return text;
}

std::optional<std::string> ParameterTextIn(const FittingParameter& parameter, const std::string& text,
                                           LengthUnit from, LengthUnit to) {
  // Nothing is parsed when the unit stays the same, so even an unreadable text comes back
  // unchanged, as does a blank one, which still means "not given".
  if (from == to || Blank(text)) return text;
  if (parameter.kind == ParameterKind::Length) {
    const std::optional<double> mm = ReadLength(text, from);
    if (!mm) return std::nullopt;
    return LengthTyped(*mm, to);
  }
  if (parameter.kind == ParameterKind::Section) {
    const std::optional<Section> section = ReadSection(text, from);
    if (!section) return std::nullopt;
    return SectionTyped(*section, to);
  }
  return text;
}

void ParameterTextsIn(const FittingInfo& info, ParameterTexts& texts, LengthUnit from, LengthUnit to) {
  for (auto& [name, text] : texts) {
    const FittingParameter* parameter = info.Parameter(name);
    if (parameter == nullptr) continue;
    // A text that cannot be read stays as typed while the others are converted, and names the
    // fitting does not have are skipped above.
    if (std::optional<std::string> converted = ParameterTextIn(*parameter, text, from, to)) text = *converted;
  }
}

}  // namespace pertrak
