/*
 * Translates older command line forms, jobs and batch options into a fitting's id and its
 * parameter texts, or back into option structures. RectangularForm and TransitionForm build a call
 * from parsed options, while JobForm lays typed texts over a saved job. For batches,
 * LegacyBatchTexts goes from options to texts and HeaderBatchOptions from texts to options. Values
 * travel as text, so the fitting's own reader still judges them.
 */
#include "cli/legacy_forms.h"

#include <charconv>

#include "input/section.h"
#include "output/fitting_catalogue.h"
#include "output/rect_fitting.h"
#include "output/transition_fitting.h"

namespace pertrak::cli {

namespace {

// The shortest text that reads back as `value`.
std::string NumberText(double value) {
  // to_chars adds no terminating null, so the returned end sets the string's length. The shortest
  // form of a double fits well within 64 characters; 270.0 becomes "270" and 22.5 stays "22.5".
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

}  // namespace

FittingCall RectangularForm(const FieldTexts& texts, const ShopOptions& shop) {
  FittingCall call{"rect", {}};
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
    call.texts[std::string(FieldName(f))] = TextOf(texts, f);
  }
  // The seam and measure are always sent, since `shop` holds a value for both even when neither
  // option was typed.
  call.texts["seam"] = CutName(shop.seam);
  call.texts["dims"] = std::string(DimsMeasureName(shop.dims));
  return call;
}

FittingCall TransitionForm(const GeneralOptions& general, const FieldTexts& texts) {
  FittingCall call{"transition", {}};
  call.texts["bottom"] = general.bottom;
  call.texts["top"] = general.top;
  for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) call.texts[std::string(FieldName(f))] = TextOf(texts, f);
  // The typed text wins over the parsed number, which is turned back into text only when no text
  // was kept. With neither, no seam entry is made.
  if (general.seam_text) {
    call.texts["seam"] = *general.seam_text;
  } else if (general.seam_deg) {
    call.texts["seam"] = NumberText(*general.seam_deg);
  }
  // Divisions are always sent, "24" when untouched, whereas the measure and tilts are left out
  // unless given.
  call.texts["divisions"] = general.divisions_text.value_or(std::to_string(general.divisions));
  if (general.dims) call.texts["dims"] = std::string(DimsMeasureName(*general.dims));
  if (general.tilt_a) call.texts["tilt-a"] = *general.tilt_a;
  if (general.tilt_b) call.texts["tilt-b"] = *general.tilt_b;
  return call;
}

bool SectionsJob(const std::string& fitting) { return fitting == "transition"; }

std::optional<std::string> JobForm(const std::string& fitting, const ParameterTexts& parameters,
                                   const ParameterTexts& given, FittingCall& call) {
  call = {fitting, parameters};
  const std::optional<Fitting> f = FindFitting(fitting);
  for (const auto& [name, text] : given) {
    // Names are checked only when the catalogue knows the fitting; for an unknown id every given
    // text is merged unchecked.
    if (f && f->info.Parameter(name) == nullptr) return name;
    call.texts[name] = text;
  }
  return std::nullopt;
}

ParameterTexts LegacyBatchTexts(const GeneralOptions& general, bool dims_given, const ShopOptions& shop) {
  ParameterTexts texts;
  if (general.named_seam) texts["seam"] = *general.named_seam;
  if (general.seam_text) texts["seam"] = *general.seam_text;
  if (general.divisions_text) texts["divisions"] = *general.divisions_text;
  // `shop.dims` holds a measure even when none was typed, so the caller has to say whether it was
  // given.
  if (dims_given) texts["dims"] = std::string(DimsMeasureName(shop.dims));
  return texts;
}

std::optional<ResultFailure> HeaderBatchOptions(const std::string& fitting, const ParameterTexts& texts,
                                                ShopOptions& shop, GeneralOptions& general, bool& general_only) {
  // Cleared first so that every return below, refusals included, leaves it defined.
  general_only = false;
  if (fitting == "rect") {
    FieldTexts fields;
    // The reader puts the seam and measure straight into `shop`; the dimension fields it also
    // fills are dropped, as each row brings its own.
    if (auto why = ReadRectTexts(texts, fields, shop)) return why;
    if (const auto seam = texts.find("seam"); seam != texts.end()) general.named_seam = seam->second;
    return std::nullopt;
  }
  if (fitting == "transition") {
    GeneralInput in;
    FieldTexts numbers;
    std::string bottom, top;
    if (auto why = ReadTransitionTexts(texts, shop, in, numbers, bottom, top)) return why;
    // Copied only when named in `texts`, so a default held by `in` cannot replace what `general`
    // already has.
    if (texts.contains("seam")) general.seam_deg = in.seam_deg;
    if (texts.contains("divisions")) general.divisions = in.divisions;
    if (texts.contains("dims")) general.dims = in.dims;
    // The measure alone does not set this, because rectangular rows take one too: only "dims"
    // leaves it false, while "divisions" makes it true.
    general_only = texts.contains("seam") || texts.contains("divisions");
  }
  return std::nullopt;
}

GeneralInput GeneralDefaults(const GeneralOptions& options, const ShopOptions& shop) {
  GeneralInput in;
  in.dims = options.dims.value_or(DimsMeasure::Outside);
  in.divisions = options.divisions;
  in.seam_deg = options.seam_deg.value_or(270);
  // Takes the cutting choices from `shop`, while the three values above come from the general
  // options alone.
  TakeCutting(in, shop);
  return in;
}

}  // namespace pertrak::cli
