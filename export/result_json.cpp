/*
 * Turns finished calculations into JSON objects whose keys keep the order they are written in. For
 * a plain piece, PieceJson starts with ResultJson's object and lets AddShopJson and then
 * AddBenchJson extend it in place; the order matters because AddShopJson replaces the whole
 * "pieces" array that AddBenchJson fills in. GeneralJson builds its object by itself but writes
 * each cut piece through the same AddCutPiece, so both engines' pieces share those keys. TableJson
 * stands apart and gives the marking table as rows of cells. Nearly all figures are copied as
 * calculated; the little arithmetic done here is turning radians to degrees and multiplying out
 * the blank's area.
 */
#include "export/result_json.h"

#include <numbers>

#include "output/label_placement.h"

namespace pertrak {
namespace {

using Json = nlohmann::ordered_json;

nlohmann::ordered_json MassJson(const Masses& m) {
  return {{"steel", m.steel}, {"aluminium", m.aluminium}, {"copper", m.copper}};
}

Json Xy(const Point& p) { return Json::array({p.x, p.y}); }

// Starts from an explicit array, so that no points give [] and not null.
Json Polyline(const std::vector<Point>& points) {
  Json a = Json::array();
  for (const Point& p : points) a.push_back(Xy(p));
  return a;
}

// Each segment comes out as [[x1, y1], [x2, y2]]. The JSON library takes a braced list of pairs
// for an object only when each pair begins with a string; these begin with numbers, so the nesting
// stays an array.
Json Lines(const std::vector<std::pair<Point, Point>>& list) {
  Json a = Json::array();
  for (const auto& [p, q] : list) a.push_back({Xy(p), Xy(q)});
  return a;
}

// The connectors named for the edges, where there are any.
template <typename J>
void AddConnectorNames(J& options, const ConnectorChoice& c) {
  // An edge without a connector gets no key at all, not a null.
  if (c.seam) options["seam_connector"] = c.seam->name;
  if (c.bottom) options["bottom_connector"] = c.bottom->name;
  if (c.top) options["top_connector"] = c.top->name;
}

// What a piece is cut as, for either engine: its closed outline with the
// strips, folds, marking lines, cuts, turn, blank, areas, fit on the sheet
// and least gap.
void AddCutPiece(Json& p, const ShopPiece& piece) {
  Json outline = Polyline(piece.outline);
  // The first point is repeated at the end to close the ring: four corners give five entries. An
  // empty outline has no front() to repeat and stays [].
  if (!piece.outline.empty()) outline.push_back(Xy(piece.outline.front()));
  p["outline"] = outline;
  p["folds"] = Lines(piece.folds);
  p["marks"] = Lines(piece.marks);
  p["cuts"] = Lines(piece.cuts);
  // Written only when there are some, unlike folds, marks and cuts, which are there even when
  // empty. A reader must take a missing key as none.
  if (!piece.strip_folds.empty()) {
    p["strip_folds"] = Json::array();
    for (const std::vector<Point>& line : piece.strip_folds) p["strip_folds"].push_back(Polyline(line));
  }
  // The turn is held in radians: pi / 2 is written as 90.
  p["rotation_deg"] = piece.turn * 180 / std::numbers::pi;
  p["blank"] = {{"G1", piece.G1}, {"G2", piece.G2}, {"area_mm2", piece.G1 * piece.G2}};
  p["area_mm2"] = piece.area;
  p["developed_area_mm2"] = piece.layout.developed_area;
  // Tests whether there is an answer, not what it is: a piece that does not fit still gets
  // "fits_sheet": false with its sheet_use. Without an answer both keys are left out.
  if (piece.fits_sheet) {
    p["fits_sheet"] = *piece.fits_sheet;
    p["sheet_use"] = piece.sheet_use;
  }
  p["least_gap_mm"] = piece.least_gap;
  p["kerf_warning"] = piece.kerf_warning;
}

}  // namespace

nlohmann::ordered_json ResultJson(const Calculation& c, const Report& report,
                                  bool credit_fired) {
  const Dims& d = c.dims;
  const Lengths& L = c.model.lengths;
  nlohmann::ordered_json j;
  j["dims"] = {{"A1", d.A1}, {"B1", d.B1}, {"A2", d.A2}, {"B2", d.B2},
               {"A3", d.A3}, {"B3", d.B3}, {"H", d.H},   {"S", d.S}};
  j["lengths"] = {{"M1_0", L.M1_0}, {"M2_1", L.M2_1}, {"M3_0", L.M3_0},
                  {"M4_3", L.M4_3}, {"M_0", L.M_0},   {"M1_1", L.M1_1},
                  {"M2_2", L.M2_2}, {"M3_3", L.M3_3}};
  j["developed_area_mm2"] = c.model.developed_area;
  j["type"] = c.layout.pattern_type;
  j["G1"] = c.layout.G1;
  j["G2"] = c.layout.G2;
  nlohmann::ordered_json points = nlohmann::ordered_json::object();
  // The loop index serves both as a place in layout.points and as a PointName, so the enumerators
  // must run from 0 in the same order as the array. The label becomes the key; two points with one
  // label would leave only the later.
  for (int i = 0; i < kPointCount; ++i) {
    const Point& p = c.layout.points[i];
    points[PointLabel(static_cast<PointName>(i))] = {p.x, p.y};
  }
  j["points"] = points;
  j["report"] = report.lines;
  j["blank_area_mm2"] = report.figures.blank_area;
  j["mass_kg"] = {{"blank", MassJson(report.figures.blank)},
                  {"pattern", MassJson(report.figures.pattern)}};
  j["credit"] = credit_fired;
  return j;
}

// Adds to the object ResultJson began. Any "pieces" already in `j` are replaced, so bench figures
// must be added afterwards.
void AddShopJson(nlohmann::ordered_json& j, const ShopCalculation& shop,
                 const ShopReport& report) {
  const ShopOptions& o = shop.options;
  j["options"] = {{"seam", CutName(o.seam)},
                  {"pieces", o.pieces},
                  {"dims", DimsMeasureName(o.dims)},
                  {"seam_allowance", {o.seam_first, o.seam_second}},
                  {"bottom_allowance", o.bottom},
                  {"top_allowance", o.top},
                  {"rotate", o.rotate == BlankTurn::Best ? "best" : "none"}};
  if (o.sheet) j["options"]["sheet"] = {o.sheet->width, o.sheet->height};
  // Must follow the assignment of "options" above, which would wipe out names added earlier.
  AddConnectorNames(j["options"], o.connectors);
  j["shop_report"] = report.lines;
  j["warnings"] = report.warnings;
  nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
  for (const ShopPiece& piece : shop.pieces) {
    nlohmann::ordered_json p;
    nlohmann::ordered_json points = nlohmann::ordered_json::object();
    // Names and coordinates are parallel lists from two places, the layout and the piece; the
    // layout needs a name for each of the piece's points.
    for (std::size_t i = 0; i < piece.points.size(); ++i) {
      points[piece.layout.names[i]] = Xy(piece.points[i]);
    }
    p["points"] = points;
    AddCutPiece(p, piece);
    pieces.push_back(p);
  }
  j["pieces"] = pieces;
}

void AddBenchJson(nlohmann::ordered_json& j, const ShopCalculation& shop,
                  const std::vector<PieceBench>& bench) {
  // Without the shop's pieces the array is made here, one empty object per piece. With two pieces
  // and bench figures for one, the second stays {} and the array still has two entries.
  if (!j.contains("pieces")) {
    j["pieces"] = nlohmann::ordered_json::array();
    for (std::size_t k = 0; k < shop.pieces.size(); ++k) j["pieces"].push_back(nlohmann::ordered_json::object());
  }
  // Bench entry k belongs to piece k; the loop stops at the shorter list.
  for (std::size_t k = 0; k < shop.pieces.size() && k < bench.size(); ++k) {
    const PieceLayout& l = shop.pieces[k].layout;
    nlohmann::ordered_json bends = nlohmann::ordered_json::array();
    // Folds and checks refer to points by index into this piece's layout names, so the bench
    // figures must come from the same layout.
    for (const FoldAngle& f : bench[k].folds) {
      bends.push_back({{"points", {l.names[f.a], l.names[f.b]}}, {"angle_deg", f.angle_deg}});
    }
    nlohmann::ordered_json checks = nlohmann::ordered_json::array();
    for (const CheckDimension& c : bench[k].checks) {
      checks.push_back({{"points", {l.names[c.a], l.names[c.b]}}, {"length_mm", c.length}});
    }
    j["pieces"][k]["bends"] = bends;
    j["pieces"][k]["checks"] = checks;
  }
}

// Needs the calculation and the report to be set, and a shop_report wherever there is a shop. With
// bench figures but no shop, "pieces" does not exist yet and AddBenchJson creates it.
nlohmann::ordered_json PieceJson(const PieceResult& r) {
  nlohmann::ordered_json j = ResultJson(*r.calculation, *r.report, r.input.credit_fired);
  if (r.shop) AddShopJson(j, *r.shop, *r.shop_report);
  if (r.with_bench) AddBenchJson(j, *r.BenchPieces(), r.bench);
  return j;
}

nlohmann::ordered_json TableJson(const MarkingTable& table) {
  Json marks = Json::array();
  for (const MarkRow& r : table.marks) {
    // Cells are told apart by position alone, so their order is part of the format. Where a
    // from-point is empty its distance is written as empty text, which keeps the row at seven
    // cells.
    marks.push_back({r.piece, r.point, r.from1, r.from1.empty() ? "" : LengthText(r.distance1), r.from2,
                     r.from2.empty() ? "" : LengthText(r.distance2), r.how});
  }
  Json bench = Json::array();
  for (const BenchRow& r : table.bench) bench.push_back({r.piece, r.kind, r.points, r.value});
  Json totals = Json::array();
  // Each total is a two-cell array rather than a key of an object, so totals with the same name
  // are all kept.
  for (const auto& [name, value] : table.totals) totals.push_back({name, value});
  return {{"columns", kMarkColumns}, {"marks", marks}, {"bench", bench}, {"totals", totals}};
}


// The report decides the form: a mitre is looked for first, then an elbow, and otherwise the two
// sections of a transition are written. The keys from "dims" onward are common to all three,
// though an elbow's seam is read from its own input.
Json GeneralJson(const GeneralCalculation& g, const GeneralReport& report) {
  const GeneralInput& in = g.input;
  Json j;
  j["engine"] = "general";
  if (report.mitre) {
    // A duct cut at an angle: its section, length and planes, and its
    // sides' lengths at +A and -A.
    const MitreInput& m = *report.mitre;
    const MitreFrames ends = MitreEnds(m);
    j["section"] = SectionText(m.section);
    j["H"] = m.H;
    j["S"] = m.S;
    j["bottom_angle_deg"] = m.bottom_deg;
    j["top_angle_deg"] = m.top_deg;
    j["sides_mm"] = {{"plus_a", ends.plus_a_side}, {"minus_a", ends.minus_a_side}};
  } else if (report.elbow) {
    // A segmented elbow: its sections, turn, gores, R and seam, its
    // lengths, and the strip its gores nest on.
    const ElbowInput& e = report.elbow->input;
    const ElbowFrames& f = report.elbow->frames;
    j["section"] = SectionText(e.section);
    // A missing value is written as null here and for the strip below, so an elbow's keys are the
    // same whether or not it has them.
    j["to"] = e.to ? Json(SectionText(*e.to)) : Json(nullptr);
    j["angle_deg"] = e.angle_deg;
    j["gores"] = e.gores;
    j["radius"] = e.radius;
    j["S"] = e.S;
    j["beta_deg"] = f.beta_deg;
    j["centreline_mm"] = f.centreline;
    j["throat_mm"] = f.throat;
    j["heel_mm"] = f.heel;
    j["axes_mm"] = f.axes_length;
    j["strip"] = f.strip ? Json{{"width_mm", f.strip->width}, {"length_mm", f.strip->length},
                                {"nested", report.elbow->nested}}
                         : Json(nullptr);
  } else {
    j["bottom"] = SectionText(in.bottom);
    j["top"] = SectionText(in.top);
    j["A3"] = in.A3;
    j["B3"] = in.B3;
    j["H"] = in.H;
    j["S"] = in.S;
    // A turned top only: a level one's JSON is as it always was.
    if (in.tilt_a_deg != 0) j["tilt_a_deg"] = in.tilt_a_deg;
    // The two tilts are tested apart: 0 and 5 degrees give tilt_b_deg alone.
    if (in.tilt_b_deg != 0) j["tilt_b_deg"] = in.tilt_b_deg;
  }
  j["dims"] = DimsMeasureName(in.dims);
  j["divisions"] = in.divisions;
  if (report.elbow) {
    // The seam given for every gore, or none: each gore has its own.
    const std::optional<double>& seam = report.elbow->input.seam_deg;
    j["seam_deg"] = seam ? Json(*seam) : Json(nullptr);
  } else {
    j["seam_deg"] = in.seam_deg;
  }
  j["options"] = {{"pieces", in.pieces},
                  {"seam_allowance", {in.seam_first, in.seam_second}},
                  {"bottom_allowance", in.bottom_strip},
                  {"top_allowance", in.top_strip},
                  {"rotate", in.rotate == BlankTurn::Best ? "best" : "none"}};
  if (in.sheet) j["options"]["sheet"] = {in.sheet->width, in.sheet->height};
  AddConnectorNames(j["options"], in.connectors);
  j["report"] = report.lines;
  j["warnings"] = report.warnings;
  j["lateral_area_mm2"] = g.lateral_area;
  j["developed_area_mm2"] = g.developed_area;
  j["blank_area_mm2"] = report.blank_area;
  j["area_mm2"] = report.piece_area;
  Json pieces = Json::array();
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    const GeneralPiece& p = g.pieces[k];
    const ShopPiece& blank = p.blank;
    Json piece;
    // Pieces and gores are matched by index; a piece beyond the last gore gets no "gore" key.
    if (report.elbow && k < report.elbow->frames.gores.size()) {
      // The gore this piece is, its seam as the elbow measures it.
      const ElbowGore& gore = report.elbow->frames.gores[k];
      piece["gore"] = {{"half", gore.half},
                       {"turn_deg", gore.turn_deg},
                       {"axis_mm", gore.axis_length},
                       {"throat_mm", gore.throat},
                       {"heel_mm", gore.heel},
                       {"seam_deg", gore.seam_deg},
                       {"strip_at_mm", gore.strip_at}};
    }
    piece["from_deg"] = p.from_deg;
    piece["to_deg"] = p.to_deg;
    Json points = Json::object();
    // Points are keyed by name, so names must be unique within a piece or a later point overwrites
    // an earlier one.
    for (const GeneralPoint& q : p.points) points[q.name] = Xy(q.flat);
    piece["points"] = points;
    // How each point is struck: from two points before it, at these
    // distances on the flat sheet.
    Json marking = Json::array();
    for (const GeneralMark& m : p.marks) {
      Json step = {{"point", p.points[m.point].name}, {"from", Json::array()}};
      // A negative index means there is no such from-point, so "from" holds none, one or two
      // [name, distance] pairs.
      if (m.from1 >= 0) step["from"].push_back({p.points[m.from1].name, m.distance1});
      if (m.from2 >= 0) step["from"].push_back({p.points[m.from2].name, m.distance2});
      marking.push_back(step);
    }
    piece["marking"] = marking;
    AddCutPiece(piece, blank);
    piece["rolls"] = Lines(blank.rolls);
    piece["edges"] = {{"bottom", Polyline(p.bottom_edge)}, {"top", Polyline(p.top_edge)}};
    piece["edge_lengths_mm"] = {{"bottom", p.bottom_length}, {"top", p.top_length}};
    pieces.push_back(piece);
  }
  j["pieces"] = pieces;
  return j;
}

}  // namespace pertrak
