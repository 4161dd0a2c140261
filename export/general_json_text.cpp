// GeneralJson as its text, member by member in the tree's order (see
// export/result_json.cpp, which the two must follow together).
#include <algorithm>
#include <numbers>

#include "export/result_json.h"

namespace pertrak {
namespace {

// With closed set, the first point is written again after the last, so a triangle of three points
// gives four pairs. An empty list skips that step, since front() needs at least one element, and
// comes out as an empty array.
void Points(JsonText& out, const std::vector<Point>& points, bool closed = false) {
  out.OpenArray();
  for (const Point& p : points) out.Pair(p.x, p.y);
  if (closed && !points.empty()) out.Pair(points.front().x, points.front().y);
  out.Close();
}

// Each segment becomes an inner array holding its two end points, p before q; an empty list still
// gives an empty array.
void Lines(JsonText& out, const std::vector<std::pair<Point, Point>>& list) {
  out.OpenArray();
  for (const auto& [p, q] : list) {
    out.OpenArray();
    out.Pair(p.x, p.y);
    out.Pair(q.x, q.y);
    out.Close();
  }
  out.Close();
}

void Strings(JsonText& out, const std::vector<std::string>& list) {
  out.OpenArray();
  for (const std::string& s : list) out.String(s);
  out.Close();
}

void NumberAt(JsonText& out, std::string_view key, double value) {
  out.Key(key);
  out.Number(value);
}

void StringAt(JsonText& out, std::string_view key, std::string_view value) {
  out.Key(key);
  out.String(value);
}

// The points by name, as an object of the tree keeps them: a name given
// twice stays where it first came, with the later point.
void NamedPoints(JsonText& out, const std::vector<GeneralPoint>& points) {
  const std::size_t n = points.size();
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // The sort moves indices, not points, and must be stable: equal names keep their input order, so
  // each run starts at the name's first place and ends at its last.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return points[a].name < points[b].name; });
  // The value n is no valid index, so it marks a place that is not written. For names A, B, A the
  // order is 0, 2, 1 and shown becomes 2, 1, 3: A is written first with the point at 2, then B,
  // and the second A is skipped.
  std::vector<std::size_t> shown(n, n);  // at a name's first place: its last point
  // The step is made in the body: k jumps past the whole run of one name, and since last is at
  // least k the loop always advances.
  for (std::size_t k = 0; k < n;) {
    std::size_t last = k;
    while (last + 1 < n && points[order[last + 1]].name == points[order[k]].name) ++last;
    shown[order[k]] = order[last];
    k = last + 1;
  }
  out.OpenObject();
  for (std::size_t i = 0; i < n; ++i) {
    if (shown[i] == n) continue;
    out.Key(points[i].name);
    out.Pair(points[shown[i]].flat.x, points[shown[i]].flat.y);
  }
  out.Close();
}

// Writes its members into an object the caller has already opened and will close, so the caller
// can put more keys before and after them.
void CutPiece(JsonText& out, const ShopPiece& piece) {
  out.Key("outline");
  Points(out, piece.outline, true);
  out.Key("folds");
  Lines(out, piece.folds);
  out.Key("marks");
  Lines(out, piece.marks);
  out.Key("cuts");
  Lines(out, piece.cuts);
  // This key is left out when there are no such lines, whereas folds, marks and cuts are written
  // even when empty.
  if (!piece.strip_folds.empty()) {
    out.Key("strip_folds");
    out.OpenArray();
    for (const std::vector<Point>& line : piece.strip_folds) Points(out, line);
    out.Close();
  }
  // The turn is held in radians and written in degrees: pi / 2 comes out as 90.
  NumberAt(out, "rotation_deg", piece.turn * 180 / std::numbers::pi);
  out.Key("blank");
  out.OpenObject();
  NumberAt(out, "G1", piece.G1);
  NumberAt(out, "G2", piece.G2);
  // The area of the G1 by G2 rectangle, so 100 by 50 gives 5000. The key of the same name after
  // the blank object closes holds the piece's own area.
  NumberAt(out, "area_mm2", piece.G1 * piece.G2);
  out.Close();
  NumberAt(out, "area_mm2", piece.area);
  NumberAt(out, "developed_area_mm2", piece.layout.developed_area);
  // The test is whether an answer is held, not what it is: a held false is still written, and
  // sheet_use appears only along with it.
  if (piece.fits_sheet) {
    out.Key("fits_sheet");
    out.Boolean(*piece.fits_sheet);
    NumberAt(out, "sheet_use", piece.sheet_use);
  }
  NumberAt(out, "least_gap_mm", piece.least_gap);
  out.Key("kerf_warning");
  out.Boolean(piece.kerf_warning);
}

void Gore(JsonText& out, const ElbowGore& gore) {
  out.Key("gore");
  out.OpenObject();
  out.Key("half");
  out.Boolean(gore.half);
  NumberAt(out, "turn_deg", gore.turn_deg);
  NumberAt(out, "axis_mm", gore.axis_length);
  NumberAt(out, "throat_mm", gore.throat);
  NumberAt(out, "heel_mm", gore.heel);
  NumberAt(out, "seam_deg", gore.seam_deg);
  NumberAt(out, "strip_at_mm", gore.strip_at);
  out.Close();
}

// A null gore leaves the "gore" key out; with one, it comes first in the piece's object.
void Piece(JsonText& out, const GeneralPiece& p, const ElbowGore* gore) {
  out.OpenObject();
  if (gore) Gore(out, *gore);
  NumberAt(out, "from_deg", p.from_deg);
  NumberAt(out, "to_deg", p.to_deg);
  out.Key("points");
  NamedPoints(out, p.points);
  out.Key("marking");
  out.OpenArray();
  for (const GeneralMark& m : p.marks) {
    out.OpenObject();
    // The mark refers to points by index into this same piece's list, so the index must be within
    // p.points.
    StringAt(out, "point", p.points[m.point].name);
    out.Key("from");
    out.OpenArray();
    for (const auto& [from, distance] : {std::pair{m.from1, m.distance1}, std::pair{m.from2, m.distance2}}) {
      // A negative index means no reference point, and must be skipped before it is used to look
      // up a name. With from1 = 0 and from2 = -1 the array holds one name and distance.
      if (from < 0) continue;
      out.OpenArray();
      out.String(p.points[from].name);
      out.Number(distance);
      out.Close();
    }
    out.Close();
    out.Close();
  }
  out.Close();
  CutPiece(out, p.blank);
  out.Key("rolls");
  Lines(out, p.blank.rolls);
  out.Key("edges");
  out.OpenObject();
  out.Key("bottom");
  Points(out, p.bottom_edge);
  out.Key("top");
  Points(out, p.top_edge);
  out.Close();
  out.Key("edge_lengths_mm");
  out.OpenObject();
  NumberAt(out, "bottom", p.bottom_length);
  NumberAt(out, "top", p.top_length);
  out.Close();
  out.Close();
}

void Elbow(JsonText& out, const ElbowSummary& elbow) {
  const ElbowInput& e = elbow.input;
  const ElbowFrames& f = elbow.frames;
  StringAt(out, "section", SectionText(e.section));
  out.Key("to");
  // The key is written either way, with null standing for no second section.
  if (e.to) {
    out.String(SectionText(*e.to));
  } else {
    out.Null();
  }
  NumberAt(out, "angle_deg", e.angle_deg);
  out.Key("gores");
  out.Integer(e.gores);
  NumberAt(out, "radius", e.radius);
  NumberAt(out, "S", e.S);
  NumberAt(out, "beta_deg", f.beta_deg);
  NumberAt(out, "centreline_mm", f.centreline);
  NumberAt(out, "throat_mm", f.throat);
  NumberAt(out, "heel_mm", f.heel);
  NumberAt(out, "axes_mm", f.axes_length);
  out.Key("strip");
  if (f.strip) {
    out.OpenObject();
    NumberAt(out, "width_mm", f.strip->width);
    NumberAt(out, "length_mm", f.strip->length);
    out.Key("nested");
    out.Boolean(elbow.nested);
    out.Close();
  } else {
    out.Null();
  }
}

}  // namespace

void WriteGeneralJson(JsonText& out, const GeneralCalculation& g, const GeneralReport& report) {
  const GeneralInput& in = g.input;
  StringAt(out, "engine", "general");
  // The mitre is tested first, then the elbow; only when neither is present are the sections and
  // offsets taken from the input itself.
  if (report.mitre) {
    const MitreInput& m = *report.mitre;
    const MitreFrames ends = MitreEnds(m);
    StringAt(out, "section", SectionText(m.section));
    NumberAt(out, "H", m.H);
    NumberAt(out, "S", m.S);
    NumberAt(out, "bottom_angle_deg", m.bottom_deg);
    NumberAt(out, "top_angle_deg", m.top_deg);
    out.Key("sides_mm");
    out.OpenObject();
    NumberAt(out, "plus_a", ends.plus_a_side);
    NumberAt(out, "minus_a", ends.minus_a_side);
    out.Close();
  } else if (report.elbow) {
    Elbow(out, *report.elbow);
  } else {
    StringAt(out, "bottom", SectionText(in.bottom));
    StringAt(out, "top", SectionText(in.top));
    NumberAt(out, "A3", in.A3);
    NumberAt(out, "B3", in.B3);
    NumberAt(out, "H", in.H);
    NumberAt(out, "S", in.S);
    // A tilt of zero is left out, so a reader must take a missing key as 0.
    if (in.tilt_a_deg != 0) NumberAt(out, "tilt_a_deg", in.tilt_a_deg);
    if (in.tilt_b_deg != 0) NumberAt(out, "tilt_b_deg", in.tilt_b_deg);
  }
  StringAt(out, "dims", DimsMeasureName(in.dims));
  out.Key("divisions");
  out.Integer(in.divisions);
  out.Key("seam_deg");
  // Without an elbow the direction comes from the general input; with one it comes from the
  // elbow's own input, and is null if none was given there.
  if (!report.elbow) {
    out.Number(in.seam_deg);
  } else if (report.elbow->input.seam_deg) {
    out.Number(*report.elbow->input.seam_deg);
  } else {
    out.Null();
  }
  out.Key("options");
  out.OpenObject();
  out.Key("pieces");
  out.Integer(in.pieces);
  out.Key("seam_allowance");
  out.Pair(in.seam_first, in.seam_second);
  NumberAt(out, "bottom_allowance", in.bottom_strip);
  NumberAt(out, "top_allowance", in.top_strip);
  StringAt(out, "rotate", in.rotate == BlankTurn::Best ? "best" : "none");
  if (in.sheet) {
    out.Key("sheet");
    out.Pair(in.sheet->width, in.sheet->height);
  }
  const ConnectorChoice& c = in.connectors;
  if (c.seam) StringAt(out, "seam_connector", c.seam->name);
  if (c.bottom) StringAt(out, "bottom_connector", c.bottom->name);
  if (c.top) StringAt(out, "top_connector", c.top->name);
  out.Close();
  out.Key("report");
  Strings(out, report.lines);
  out.Key("warnings");
  Strings(out, report.warnings);
  NumberAt(out, "lateral_area_mm2", g.lateral_area);
  NumberAt(out, "developed_area_mm2", g.developed_area);
  NumberAt(out, "blank_area_mm2", report.blank_area);
  NumberAt(out, "area_mm2", report.piece_area);
  out.Key("pieces");
  out.OpenArray();
  for (std::size_t k = 0; k < g.pieces.size(); ++k) {
    // Gores are matched to pieces by index: with 3 gores and 5 pieces, pieces 0 to 2 carry one and
    // the other two get a null pointer.
    const bool gore = report.elbow && k < report.elbow->frames.gores.size();
    Piece(out, g.pieces[k], gore ? &report.elbow->frames.gores[k] : nullptr);
  }
  out.Close();
}

// Supplies the enclosing object that WriteGeneralJson expects to be open, and closes it before the
// text is taken.
std::string GeneralJsonText(const GeneralCalculation& g, const GeneralReport& report) {
  JsonText out;
  out.OpenObject();
  WriteGeneralJson(out, g, report);
  out.Close();
  return out.Take();
}

}  // namespace pertrak
