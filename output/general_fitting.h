// What the fittings laid out by the general calculation share: the
// parameters they have in common and reading them, the refusals they
// phrase alike, and their result made from one general calculation.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/section.h"
#include "input/shop_options.h"
#include "output/fitting.h"
#include "output/piece_result.h"

namespace pertrak {

FittingParameter MakeParameter(const char* name, const char* label, const char* measures, ParameterKind kind,
                               const char* default_text, const char* bounds);

// The forms a section text takes, and its bounds, as the form shows them.
inline constexpr const char* kSectionFormBounds =
    "500x600 (прямоугольник), 500x600r50 (со скругленными углами), d400 (круг), o600x300 (овал); "
    "каждая сторона и диаметр не менее 4 × S и не более 100000";

// The parameters every such fitting has: the sheet, the seam's direction,
// the marking divisions, and what the section sizes measure (`measures`
// says of which sections, in Russian).
FittingParameter SheetParameter();
FittingParameter SeamParameter();
FittingParameter DivisionsParameter();
FittingParameter DimsParameter(const char* measures);

// A value as typed, never as "-0".
std::string Short(double v);
// The inputs' own sizes as the reports and the sketches print them, in
// the options' unit: a length as typed (Short) or in inches to the
// options' rounding with its mark (3-1/8"); the sheet's thickness as typed
// or in decimal inches to three places (0.020"); a section as typed
// ("600x500r50") or in inches without marks ("23-5/8x19-11/16r2").
std::string TypedLength(double mm, const ShopOptions& options);
std::string TypedThickness(double S, const ShopOptions& options);
std::string TypedSection(const Section& section, const ShopOptions& options);
// A line in Russian as a sentence: with its full stop.
std::string Sentence(std::string line);
// Whether a typed text is empty or spaces alone.
bool Blank(const std::string& text);
// A typed text as a part of the files' name: commas as points, no spaces.
std::string NameText(std::string text);

// A section text read into `out`, commas being points; the refusal names
// the parameter `name`, and `title` in Russian ("Сечение").
std::optional<ResultFailure> ReadSectionText(const std::string& name, const std::string& title, std::string text,
                                             Section& out);

// What refuses a run before any text is read: a parameter the fitting
// does not have, or the bench's figures, which these fittings have none of.
std::optional<ResultFailure> RefusedOutright(const FittingInfo& info, const ParameterTexts& given,
                                             const RunFlags& flags);

// Reads the angle `name`, less than 90° either way; `russian_title` names
// it in the refusal ("Угол низа").
std::optional<ResultFailure> ReadTiltText(const FittingInfo& info, const ParameterTexts& given, const char* name,
                                          const std::string& russian_title, double& degrees);
std::optional<ResultFailure> ReadSeamText(const FittingInfo& info, const ParameterTexts& given, double& seam_deg);
std::optional<ResultFailure> ReadDivisionsText(const FittingInfo& info, const ParameterTexts& given,
                                               int& divisions);
std::optional<ResultFailure> ReadDimsText(const FittingInfo& info, const ParameterTexts& given, DimsMeasure& dims);

// A catalogue entry whose run and schematic are given `info` with the
// texts.
Fitting CatalogueEntry(
    FittingInfo info,
    FittingResult (*run)(const FittingInfo&, const ParameterTexts&, const ShopOptions&, const RunFlags&),
    std::optional<PatternScene> (*schematic)(const FittingInfo&, const ParameterTexts&, const ShopOptions&,
                                             ResultFailure&));

// `out` made from the general result `r`: its report, drawing, marking
// table, solid, figures, script file and PDF template (titled
// `template_title` where it is given, drawn from `paper` where that is
// given, else from the drawing). `out.name` is the files' name and is set
// first.
void TakeGeneralResult(FittingResult& out, std::shared_ptr<GeneralResult> r, std::string template_title = {},
                       std::optional<PatternScene> paper = std::nullopt);

// The marking card of `out`'s general result, set once the result is
// taken: its job line the fitting's title and the files' name, each
// parameter as given, and the strips where the fitting takes them.
void AddGeneralCard(FittingResult& out, const FittingInfo& info, const ParameterTexts& given,
                    const ShopOptions& shop, const std::string& noun = "деталь");

}  // namespace pertrak
