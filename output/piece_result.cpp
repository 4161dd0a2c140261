#include "output/piece_result.h"

#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"
#include "input/shown_text.h"
#include "output/bench_report.h"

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

// "--bottom-allowance" for "bottom_allowance".
std::string OptionOf(std::string column) {
  for (char& c : column) {
    if (c == '_') c = '-';
  }
  return "--" + column;
}

}  // namespace

const ShopCalculation* PieceResult::BenchPieces() const {
  if (!with_bench) return nullptr;
  return shop ? &*shop : &*bench_shop;
}

std::vector<std::string> PieceResult::Lines() const {
  std::vector<std::string> lines;
  if (shop) {
    lines = shop_report->lines;
  } else {
    lines = {report->g1_label, report->g2_label};
    lines.insert(lines.end(), report->lines.begin(), report->lines.end());
  }
  lines.insert(lines.end(), bench_lines.begin(), bench_lines.end());
  return lines;
}

PatternScene PieceResult::PlainScene() const {
  return shop ? MakeShopScene(*shop) : MakeScene(calculation->layout);
}

PatternScene PieceResult::Scene(bool checks) const {
  if (with_bench) return MakeShopScene(*BenchPieces(), &bench, checks);
  return PlainScene();
}

MarkingTable PieceResult::Table() const {
  MarkingTable table = MakeMarkingTable(*calculation, shop ? &*shop : nullptr);
  if (with_bench) AddBenchRows(table, *BenchPieces(), bench);
  return table;
}

PieceResult WorkOutPiece(const FieldTexts& texts, const ShopOptions& options, bool bench) {
  PieceResult r;
  const InputCheck check = CheckInput(texts);
  if (check.failure) {
    r.failure = ResultFailure{ResultFailure::Refused, std::string(FieldName(check.failure->field)),
                              ShowBreaks(check.failure->message), check.failure->detail};
    return r;
  }
  r.input = *check.accepted;
  try {
    if (options.IsDefault()) {
      r.calculation = OpredTipaRazv(r.input);
    } else {
      // The plain figures of the piece with the sides as the options
      // measure them, and the pieces.
      AcceptedInput measured = r.input;
      measured.dims = MeasuredDims(r.input, options.dims);
      r.calculation = OpredTipaRazv(measured);
      r.shop = CalculateShop(r.input, options);
      r.shop_report = MakeShopReport(*r.shop);
    }
    r.report = RazvObshee(*r.calculation);
    if (bench) {
      // The bench's figures belong to the pieces; without shop options, to
      // the one piece of the plain pattern.
      r.with_bench = true;
      if (!r.shop) r.bench_shop = CalculateShop(r.input, options);
      r.bench = BenchOfShop(*r.BenchPieces());
      r.bench_lines = BenchLines(*r.BenchPieces(), r.bench);
    }
  } catch (const EAllowanceTooWide& e) {
    r.failure = ResultFailure{ResultFailure::Refused, OptionOf(e.option), e.what(), ""};
  } catch (const Error& e) {
    r.failure = ResultFailure{ResultFailure::Geometry, "", e.what(), ""};
  }
  return r;
}

MarkingTable GeneralResult::Table() const { return MakeMarkingTable(calculation, report); }

GeneralResult WorkOutGeneral(const std::string& bottom, const std::string& top,
                             const FieldTexts& texts, const GeneralInput& defaults) {
  GeneralResult r;
  GeneralInput in = defaults;
  for (const auto& [name, text, section] :
       {std::tuple{"--bottom", &bottom, &in.bottom}, std::tuple{"--top", &top, &in.top}}) {
    std::string pointed = *text;
    CommasToPoints(pointed);
    const std::string why = ParseSection(pointed, *section);
    if (!why.empty()) {
      r.failure = ResultFailure{ResultFailure::Usage, name, why, ""};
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
      r.failure = ResultFailure{ResultFailure::Refused, std::string(FieldName(field)),
                                "'" + ShownText(TextOf(texts, field)) + "' is not a number", ""};
      return r;
    }
  }
  if (const auto problem = FindGeneralProblem(in)) {
    r.failure = ResultFailure{ResultFailure::Refused, problem->field, problem->message, problem->russian};
    return r;
  }
  try {
    r.calculation = CalculateGeneral(in);
    r.report = MakeGeneralReport(r.calculation);
    r.scene = MakeGeneralScene(r.calculation);
  } catch (const EAllowanceTooWide& e) {
    r.failure = ResultFailure{ResultFailure::Refused, OptionOf(e.option), e.what(), ""};
  } catch (const Error& e) {
    r.failure = ResultFailure{ResultFailure::Geometry, "", e.what(), ""};
  }
  return r;
}

}  // namespace pertrak
