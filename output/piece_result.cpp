/*
 * Works a piece out from typed texts into a result that holds either a failure or the figures to
 * show. WorkOutPiece and WorkOutGeneral read and check the input first, return at the first
 * refusal, and only then calculate, turning a thrown Error into a ResultFailure. PieceResult's
 * methods build lines, scenes and tables from the stored figures and read its optionals without
 * testing them for failure. Callers must therefore look at failure before calling them.
 */
#include "output/piece_result.h"

#include "geometry/general_check.h"

#include "input/errors.h"
#include "input/number_text.h"
#include "input/say.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/measure_text.h"

#include <tuple>

namespace pertrak {
namespace {

// A carriage return in a message is a line break.
std::string ShowBreaks(std::string text) {
  for (char& c : text) {
    if (c == '\r') c = '\n';
  }
  return text;
}

// A line in Russian as a sentence: with its full stop.
std::string Sentence(std::string line) {
  if (!line.empty() && line.back() != '.') line += '.';
  return line;
}

}  // namespace

// The Russian line is chosen in order: the error's own text, then the failed piece check with its
// surface, then a general sentence. russian() is dereferenced at once, so it must return a string,
// empty when there is none.
ResultFailure CalculationFailure(const Error& e, const std::string& surface_genitive) {
  std::string russian;
  if (*e.russian() != '\0') {
    russian = Sentence(e.russian());
  } else if (dynamic_cast<const EPieceCheck*>(&e) != nullptr) {
    russian = "Развёртка не сошлась с поверхностью " + surface_genitive + ", поэтому не показана.";
  } else {
    russian = "Расчёт не выполнен.";
  }
  // The strip's option is turned into its command line spelling, so bottom_allowance is reported
  // as --bottom-allowance. It counts as Refused, because it names something the user typed, and
  // not as Geometry.
  if (const auto* wide = dynamic_cast<const EAllowanceTooWide*>(&e)) {
    std::string option = wide->option;
    for (char& c : option) {
      if (c == '_') c = '-';
    }
    return ResultFailure{ResultFailure::Refused, "--" + option, e.what(), russian};
  }
  return ResultFailure{ResultFailure::Geometry, "", e.what(), russian};
}

// Points into this result's own optionals, so it holds only while the result lives and they are
// not replaced. Shop pieces come first; bench_shop is filled only when there are none.
const ShopCalculation* PieceResult::BenchPieces() const {
  if (!with_bench) return nullptr;
  return shop ? &*shop : &*bench_shop;
}

ShopOptions PieceResult::Printed() const { return PrintedIn(language, unit, rounding); }

std::vector<std::string> PieceResult::Lines() const {
  // The pieces' folds and checks go with their pieces.
  if (shop) return with_bench ? MakeShopReport(*shop, &bench).lines : shop_report->lines;
  std::vector<std::string> lines = {report->g1_label, report->g2_label};
  lines.insert(lines.end(), report->lines.begin(), report->lines.end());
  lines.insert(lines.end(), bench_lines.begin(), bench_lines.end());
  // The unit line goes in after the bench lines so that it ends the report.
  if (!report->unit_line.empty()) lines.push_back(report->unit_line);
  return lines;
}

PatternScene PieceResult::PlainScene() const {
  return shop ? MakeShopScene(*shop) : MakeScene(calculation->layout, unit, rounding);
}

PatternScene PieceResult::Scene(bool checks) const {
  // With a bench even the plain pattern is drawn as a shop piece, from bench_shop, because only
  // MakeShopScene takes fold angles and checks.
  if (with_bench) return MakeShopScene(*BenchPieces(), &bench, checks);
  return PlainScene();
}

MarkingTable PieceResult::Table() const {
  MarkingTable table = MakeMarkingTable(*calculation, shop ? &*shop : nullptr, Printed());
  if (with_bench) AddBenchRows(table, *BenchPieces(), bench);
  return table;
}

PieceResult WorkOutPiece(const FieldTexts& texts, const ShopOptions& options, bool bench) {
  PieceResult r;
  r.language = options.language;
  r.unit = options.unit;
  r.rounding = options.rounding;
  const InputCheck check = CheckInput(texts, options.unit, options.rounding);
  if (check.failure) {
    // A limit's message is one of the checks' own Russian texts; a number
    // that does not read says so in English whatever the language.
    r.failure = ResultFailure{ResultFailure::Refused, std::string(FieldName(check.failure->field)),
                              ShowBreaks(std::string(Say(options.language, check.failure->message))),
                              check.failure->detail};
    return r;
  }
  r.input = *check.accepted;
  try {
    // Default options leave shop empty, and that emptiness is how the other methods recognise the
    // plain pattern.
    if (options.IsDefault()) {
      r.calculation = OpredTipaRazv(r.input);
    } else {
      // The plain figures of the piece with the sides as the options
      // measure them, and the pieces.
      AcceptedInput measured = r.input;
      // Only the copy has its sides converted. CalculateShop gets the accepted input together with
      // the options that say what the sides measure, so r.input must stay unconverted.
      measured.dims = MeasuredDims(r.input, options.dims);
      r.calculation = OpredTipaRazv(measured);
      r.shop = CalculateShop(r.input, options);
      r.shop_report = MakeShopReport(*r.shop);
    }
    r.report = RazvObshee(*r.calculation, options);
    if (bench) {
      // The bench's figures belong to the pieces; without shop options, to
      // the one piece of the plain pattern.
      r.with_bench = true;
      // The order matters: BenchPieces returns null until with_bench is set, and bench_shop must
      // be filled before it is dereferenced. BenchLines then needs the finished bench.
      if (!r.shop) r.bench_shop = CalculateShop(r.input, options);
      r.bench = BenchOfShop(*r.BenchPieces());
      r.bench_lines = BenchLines(*r.BenchPieces(), r.bench);
    }
  } catch (const Error& e) {
    // Whatever was filled before the throw stays in the result, so a calculation may be present
    // beside a failure. Only failure tells whether the result can be used.
    r.failure = CalculationFailure(e, "перехода");
  }
  return r;
}

MarkingTable GeneralResult::Table() const { return MakeMarkingTable(calculation, report); }

GeneralResult WorkOutGeneral(const std::string& bottom, const std::string& top,
                             const FieldTexts& texts, const GeneralInput& defaults) {
  GeneralResult r;
  GeneralInput in = defaults;
  // Each row pairs an option with its text and a pointer into the local input, so parsing writes
  // straight there and the caller's defaults stay untouched. The bottom is read first, so when
  // both sections are wrong only the bottom is reported.
  for (const auto& [name, which, text, section] :
       {std::tuple{"--bottom", "Нижнее сечение: ", &bottom, &in.bottom},
        std::tuple{"--top", "Верхнее сечение: ", &top, &in.top}}) {
    std::string pointed = *text;
    CommasToPoints(pointed);
    std::string russian;
    const std::string why = ParseSection(pointed, *section, russian);
    // ParseSection reports success by an empty string; anything else is the reason, with the
    // Russian wording in its last argument.
    if (!why.empty()) {
      r.failure = ResultFailure{ResultFailure::Usage, name, why, Sentence(which + russian)};
      return r;
    }
  }
  for (const auto& [field, value] : {std::pair{Field::A3, &in.A3}, std::pair{Field::B3, &in.B3},
                                     std::pair{Field::H, &in.H}, std::pair{Field::S, &in.S}}) {
    std::string pointed = TextOf(texts, field);
    CommasToPoints(pointed);
    try {
      *value = ParseNumber(pointed);
    } catch (const Error&) {
      // In Russian as the rectangular fitting's fields say it.
      const std::string title =
          "Поле " + std::string(FieldName(field)) + " (" + std::string(FieldMeaning(field)) + ")";
      // The message quotes the text as it was typed, not the copy with points: 12,x is shown with
      // its comma. An empty text gets its own Russian sentence, without the example number.
      r.failure = ResultFailure{ResultFailure::Refused, std::string(FieldName(field)),
                                "'" + ShownText(TextOf(texts, field)) + "' is not a number",
                                pointed.empty() ? title + " пусто: введите число в миллиметрах."
                                                : title + ": введите число в миллиметрах, например 12.5."};
      return r;
    }
  }
  // The limits are checked once both sections and all four numbers are in place, so the check sees
  // the complete input.
  if (const auto problem = FindGeneralProblem(in)) {
    r.failure = ResultFailure{ResultFailure::Refused, problem->field, problem->message,
                              Sentence(problem->russian)};
    return r;
  }
  try {
    r.calculation = CalculateGeneral(in);
    r.report = MakeGeneralReport(r.calculation);
    r.scene = MakeGeneralScene(r.calculation);
  } catch (const Error& e) {
    r.failure = CalculationFailure(e, "перехода");
  }
  return r;
}

}  // namespace pertrak
