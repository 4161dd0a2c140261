#include "cli/general_run.h"

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "geometry/general_transition.h"
#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"
#include "output/file_write.h"
#include "output/general_report.h"
#ifdef PERTRAK_HAVE_EXPORT
#include "export/dxf_export.h"
#include "export/pdf_export.h"
#include "export/svg_export.h"
#endif

namespace pertrak::cli {
namespace {

nlohmann::ordered_json Xy(const Point& p) { return nlohmann::ordered_json::array({p.x, p.y}); }

nlohmann::ordered_json Polyline(const std::vector<Point>& points) {
  nlohmann::ordered_json a = nlohmann::ordered_json::array();
  for (const Point& p : points) a.push_back(Xy(p));
  return a;
}

nlohmann::ordered_json ResultJson(const GeneralCalculation& g, const GeneralReport& report) {
  nlohmann::ordered_json j;
  j["engine"] = "general";
  j["bottom"] = SectionText(g.input.bottom);
  j["top"] = SectionText(g.input.top);
  j["A3"] = g.input.A3;
  j["B3"] = g.input.B3;
  j["H"] = g.input.H;
  j["S"] = g.input.S;
  j["dims"] = DimsMeasureName(g.input.dims);
  j["divisions"] = g.input.divisions;
  j["seam_deg"] = g.input.seam_deg;
  j["report"] = report.lines;
  j["lateral_area_mm2"] = g.lateral_area;
  j["blank_area_mm2"] = report.blank_area;
  j["developed_area_mm2"] = g.developed_area;
  nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
  for (const GeneralPiece& p : g.pieces) {
    nlohmann::ordered_json piece;
    piece["from_deg"] = p.from_deg;
    piece["to_deg"] = p.to_deg;
    nlohmann::ordered_json points = nlohmann::ordered_json::object();
    for (const GeneralPoint& q : p.points) points[q.name] = Xy(q.flat);
    piece["points"] = points;
    nlohmann::ordered_json outline = Polyline(p.outline);
    outline.push_back(Xy(p.outline.front()));
    piece["outline"] = outline;
    auto lines = [&](const std::vector<std::pair<int, int>>& list) {
      nlohmann::ordered_json a = nlohmann::ordered_json::array();
      for (const auto& [b, t] : list) a.push_back({p.points[b].name, p.points[t].name});
      return a;
    };
    piece["folds"] = lines(p.folds);
    piece["rolls"] = lines(p.rolls);
    piece["edges"] = {{"bottom", Polyline(p.bottom_edge)}, {"top", Polyline(p.top_edge)}};
    piece["blank"] = {{"G1", p.G1}, {"G2", p.G2}};
    piece["developed_area_mm2"] = p.developed_area;
    piece["area_mm2"] = p.developed_area;  // no strips yet
    pieces.push_back(piece);
  }
  j["pieces"] = pieces;
  return j;
}

std::optional<double> Number(const std::string& text) {
  std::string pointed = text;
  CommasToPoints(pointed);
  try {
    return ParseNumber(pointed);
  } catch (const Error&) {
    return std::nullopt;
  }
}

}  // namespace

int RunGeneral(const GeneralOptions& options, const FieldTexts& texts,
               const OutputTargets& targets, bool json) {
  GeneralInput in;
  for (const auto& [name, text, section] :
       {std::tuple{"--bottom", &options.bottom, &in.bottom},
        std::tuple{"--top", &options.top, &in.top}}) {
    const std::string why = ParseSection(*text, *section);
    if (!why.empty()) {
      std::cerr << name << ": " << why << "\n";
      return 2;
    }
  }
  for (const auto& [field, value] : {std::pair{Field::A3, &in.A3}, std::pair{Field::B3, &in.B3},
                                     std::pair{Field::H, &in.H}, std::pair{Field::S, &in.S}}) {
    const std::optional<double> v = Number(TextOf(texts, field));
    if (!v) {
      std::cerr << FieldName(field) << ": '" << TextOf(texts, field) << "' is not a number\n";
      return 1;
    }
    *value = *v;
  }
  in.dims = options.dims.value_or(DimsMeasure::Outside);
  in.divisions = options.divisions;
  in.seam_deg = options.seam_deg.value_or(270);
  in.pieces = options.pieces;
  if (const auto wrong = CheckGeneral(in)) {
    std::cerr << *wrong << "\n";
    return 1;
  }
  GeneralCalculation g;
  GeneralReport report;
  PatternScene scene;
  try {
    g = CalculateGeneral(in);
    report = MakeGeneralReport(g);
    scene = MakeGeneralScene(g);
  } catch (const Error& e) {
    std::cerr << e.what() << "\n";
    return 3;
  }
  std::string error;
  auto check = [&](const WriteResult& r) {
    if (!r.ok && error.empty()) error = r.error;
  };
#ifdef PERTRAK_HAVE_EXPORT
  if (!targets.dxf.empty()) check(WriteDxf(targets.dxf, scene, targets.watch));
  if (!targets.svg.empty()) check(WriteSvg(targets.svg, scene, targets.watch));
  if (!targets.pdf.empty()) {
    PdfOptions pdf;
    if (targets.pdf_max_pages) pdf.max_pages = *targets.pdf_max_pages;
    pdf.watch = targets.watch;
    const std::string title = SectionText(in.bottom) + "-" + SectionText(in.top);
    std::string blanks = g.pieces.size() == 1 ? "Заготовка:" : "Заготовки:";
    for (std::size_t k = 0; k < g.pieces.size(); ++k) {
      blanks += (g.pieces.size() == 1 ? " " : (k == 0 ? " #" : ", #") + std::to_string(k + 1) + " ") +
                FormatFixed(g.pieces[k].G1, 9, 2) + " × " + FormatFixed(g.pieces[k].G2, 9, 2);
    }
    check(WritePdf(targets.pdf, PdfContent{scene, blanks + " мм", report.lines, title}, pdf));
  }
#endif
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 4;
  }
  std::ostringstream text;
  if (json) {
    text << ResultJson(g, report).dump(2) << "\n";
  } else {
    for (const std::string& line : report.lines) text << line << "\n";
  }
  return WriteStandardOutput(text.str()) ? 0 : 4;
}

}  // namespace pertrak::cli
