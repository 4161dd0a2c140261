/*
 * Writes a pattern scene as a DXF drawing through dxflib. WriteDxf converts the scene to the asked
 * unit, refuses an extent that is not finite, and notes which optional layers the paths need.
 * Inside WriteFileVia it then fills the temporary file in the order the format expects: header,
 * tables, blocks, entities, objects, end marker. Layers are declared in WriteTables before
 * WriteEntities refers to them by name, and the file's end is read back last to tell whether the
 * writing succeeded.
 */
#include "export/dxf_export.h"

#include <dxflib/dl_dxf.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "input/shown_text.h"
#include "output/dxf_text.h"
#include "output/label_placement.h"
#include "output/scene_units.h"

namespace pertrak {
namespace {


// dxflib does not report write errors; a file whose last group is not the
// end-of-file marker was cut short.
bool EndsWithEof(const std::string& path) {
  // Opened at the end, so tellg gives the size; a failed tellg gives -1 and is refused with the
  // files under 4 bytes.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 4) return false;
  // The last 8 bytes are enough for "EOF" with either kind of line end. A file of 1000 bytes is
  // read from 992, one of 5 bytes from 0.
  in.seekg(size - 8 > 0 ? size - 8 : 0);
  std::string tail((std::istreambuf_iterator<char>(in)), {});
  return tail.find("EOF") != std::string::npos;
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, bool marks, bool checks, bool rolls, double text_height) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  // The table states its layer count up front, so it has to match the writeLayer calls below: four
  // fixed ones and one for each flag. Marks and rolls without checks make 6.
  dw.tableLayers(4 + (marks ? 1 : 0) + (checks ? 1 : 0) + (rolls ? 1 : 0));
  dxf.writeLayer(dw, DL_LayerData("0", 0),
                 DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("CUT", 0),
                 DL_Attributes("", DL_Codes::red, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("FOLD", 0),
                 DL_Attributes("", DL_Codes::blue, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("TEXT", 0),
                 DL_Attributes("", DL_Codes::green, 100, "CONTINUOUS", 1.0));
  if (marks) {
    dxf.writeLayer(dw, DL_LayerData("MARK", 0),
                   DL_Attributes("", DL_Codes::magenta, 100, "CONTINUOUS", 1.0));
  }
  if (rolls) {
    dxf.writeLayer(dw, DL_LayerData("ROLL", 0),
                   DL_Attributes("", DL_Codes::yellow, 100, "CONTINUOUS", 1.0));
  }
  if (checks) {
    // Off until the worker turns it on: a negative colour number.
    dxf.writeLayer(dw, DL_LayerData("CHECK", 0),
                   DL_Attributes("", -DL_Codes::cyan, 0, "CONTINUOUS", 1.0));
  }
  dw.tableEnd();
  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, text_height,
                                  "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
  // This table is left open by dxflib so that more block records could follow; the tableEnd after
  // it closes it.
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

// The model and paper space blocks are defined but empty, since the drawing itself goes into the
// entities section.
void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionBlocks();
  for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, name);
  }
  dw.sectionEnd();
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const PatternScene& scene, double text_height) {
  dw.sectionEntities();
  // Colour 256 means "by layer", so an entity takes its look from the layer table and recolouring
  // a layer in a CAD program changes all that is on it.
  const DL_Attributes cut("CUT", 256, 0, "BYLAYER", 1.0);
  const DL_Attributes fold("FOLD", 256, 0, "BYLAYER", 1.0);
  const DL_Attributes mark("MARK", 256, 0, "BYLAYER", 1.0);
  const DL_Attributes check("CHECK", 256, 0, "BYLAYER", 1.0);
  const DL_Attributes roll("ROLL", 256, 0, "BYLAYER", 1.0);
  for (const ScenePath& path : scene.paths) {
    if (path.kind != LineKind::Cut) continue;
    // The vertex count is announced before the vertices, so exactly that many have to follow. The
    // flag 1 closes the outline from the last point to the first without repeating a point, and
    // the last 0.0 of each vertex is its bulge, which keeps the sides straight.
    dxf.writePolyline(dw, DL_PolylineData(static_cast<int>(path.points.size()), 0, 0,
                                          path.closed ? 1 : 0),
                      cut);
    for (const Point& p : path.points) dxf.writeVertex(dw, DL_VertexData(p.x, p.y, 0.0, 0.0));
    dxf.writePolylineEnd(dw);
  }
  for (const ScenePath& path : scene.paths) {
    if (path.kind == LineKind::Cut) continue;
    // Each pair of neighbouring points becomes its own line: 4 points give 3 lines. Writing i + 1
    // < size, not i < size - 1, keeps an empty path from wrapping round the unsigned size.
    for (std::size_t i = 0; i + 1 < path.points.size(); ++i) {
      const Point &a = path.points[i], &b = path.points[i + 1];
      dxf.writeLine(dw, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0),
                    path.kind == LineKind::Fold   ? fold
                    : path.kind == LineKind::Mark ? mark
                    : path.kind == LineKind::Roll ? roll
                                                  : check);
    }
  }

  const DL_Attributes text("TEXT", 256, 0, "BYLAYER", 1.0);
  // Placements are matched to labels by index, so PlaceLabels has to return one for each label, in
  // the same order.
  const std::vector<PlacedLabel> placed = PlaceLabels(scene, text_height);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    // Centred (middle, centre) where it covers nothing else.
    const Point& p = placed[i].centre;
    dxf.writeText(dw,
                  DL_TextData(p.x, p.y, 0.0, p.x, p.y, 0.0, text_height, 1.0, 0, 1, 2,
                              DxfText(scene.labels[i].text), "Standard", 0.0),
                  text);
  }
  // Notes above the drawing, left-aligned.
  for (std::size_t i = 0; i < scene.notes.size(); ++i) {
    const double x = scene.extent.min_x;
    // Later notes stand higher: the first is 2 text heights above the drawing, the second 3.6. In
    // inches, with a height of 0.1875, that is 0.375 and 0.675.
    const double y = scene.extent.max_y + text_height * (2 + 1.6 * static_cast<double>(i));
    dxf.writeText(dw,
                  DL_TextData(x, y, 0.0, x, y, 0.0, text_height, 1.0, 0, 0, 0,
                              DxfText(scene.notes[i]), "Standard", 0.0),
                  text);
  }
  dw.sectionEnd();
}

}  // namespace

WriteResult WriteDxf(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch) {
  return WriteDxf(path, MakeScene(layout), watch);
}

WriteResult WriteDxf(const std::string& path, const PatternScene& mm_scene, const TemporaryFileWatch* watch,
                     LengthUnit unit) {
  const PatternScene scene = SceneIn(mm_scene, unit);
  const bool inches = unit == LengthUnit::Inches;
  // The names as high in inches as in millimetres, near enough: 3/16".
  const double text_height = inches ? 0.1875 : kDxfTextHeight;
  const Extent& e = scene.extent;
  // Tests the differences, not the corners, because two finite corners can still be so far apart
  // that their difference overflows to infinity. A NaN is caught as well.
  if (!std::isfinite(e.max_x - e.min_x) || !std::isfinite(e.max_y - e.min_y)) {
    const std::string reason = "the piece is too large for a DXF drawing";
    return {false, ShownPath(path) + ": " + reason, reason};
  }
  bool marks = false, checks = false, rolls = false;
  for (const ScenePath& p : scene.paths) {
    marks = marks || p.kind == LineKind::Mark;
    checks = checks || p.kind == LineKind::Check;
    rolls = rolls || p.kind == LineKind::Roll;
  }
  // The function returns the reason of a failure, or an empty string when the temporary file is
  // complete.
  return WriteFileVia(path, [&scene, marks, checks, rolls, inches,
                             text_height](const std::string& temp_path) -> std::string {
    // dxflib opens the file by name, and would make it again if an
    // interruption had just removed it; it is handed the file already open.
    const int fd = ::open(temp_path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return SystemReason(errno);
    // Declared before `dw`, so it closes the descriptor after the writer is gone. It must stay
    // open until EndsWithEof has run, as `name` may lead through it.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    std::string name = "/proc/self/fd/" + std::to_string(fd);
    // Without a usable /proc the temporary file is opened by its own path.
    if (::access(name.c_str(), W_OK) != 0) name = temp_path;
    DL_Dxf dxf;
    errno = 0;
    std::unique_ptr<DL_WriterA> dw(dxf.out(name.c_str(), DL_Codes::AC1015));
    if (!dw || dw->openFailed()) return SystemReason(errno != 0 ? errno : EIO);
    dxf.writeHeader(*dw);
    // writeHeader leaves the header section open, which lets $INSUNITS be added before sectionEnd
    // closes it.
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, inches ? 1 : 4);  // inches or millimetres
    dw->sectionEnd();
    WriteTables(dxf, *dw, marks, checks, rolls, text_height);
    WriteBlocks(dxf, *dw);
    WriteEntities(dxf, *dw, scene, text_height);
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    // dxflib does not report write errors; the reason of a failed write
    // is the last one the system gave.
    dw->close();
    // Saved at once, before destroying the writer or reading the file back can change errno. A
    // value here is not a failure by itself: it is used only when the end marker is missing.
    const int reason = errno;
    dw.reset();
    if (!EndsWithEof(name)) {
      return reason != 0 ? SystemReason(reason) : "the file could not be written in full";
    }
    return {};
  }, watch);
}

}  // namespace pertrak
