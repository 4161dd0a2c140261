#include "export/dxf_export.h"

#include <dxflib/dl_dxf.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace pertrak {
namespace {

using enum PointName;

constexpr double kTextHeight = 5.0;  // mm

// dxflib does not report write errors; a file whose last group is not the
// end-of-file marker was cut short.
bool EndsWithEof(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 4) return false;
  in.seekg(size - 8 > 0 ? size - 8 : 0);
  std::string tail((std::istreambuf_iterator<char>(in)), {});
  return tail.find("EOF") != std::string::npos;
}

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionTables();
  dxf.writeVPort(dw);
  dw.tableLinetypes(3);
  dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
  dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
  dw.tableEnd();
  dw.tableLayers(4);
  dxf.writeLayer(dw, DL_LayerData("0", 0),
                 DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("CUT", 0),
                 DL_Attributes("", DL_Codes::red, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("FOLD", 0),
                 DL_Attributes("", DL_Codes::blue, 100, "CONTINUOUS", 1.0));
  dxf.writeLayer(dw, DL_LayerData("TEXT", 0),
                 DL_Attributes("", DL_Codes::green, 100, "CONTINUOUS", 1.0));
  dw.tableEnd();
  dw.tableStyle(1);
  dxf.writeStyle(dw, DL_StyleData("Standard", 0, 0.0, 1.0, 0.0, 0, kTextHeight,
                                  "txt", ""));
  dw.tableEnd();
  dxf.writeView(dw);
  dxf.writeUcs(dw);
  dw.tableAppid(1);
  dxf.writeAppid(dw, "ACAD");
  dw.tableEnd();
  dxf.writeDimStyle(dw, 2.5, 1.25, 0.625, 0.625, 2.5);
  dxf.writeBlockRecord(dw);
  dw.tableEnd();
  dw.sectionEnd();
}

void WriteBlocks(DL_Dxf& dxf, DL_WriterA& dw) {
  dw.sectionBlocks();
  for (const char* name : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
    dxf.writeBlock(dw, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, name);
  }
  dw.sectionEnd();
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const PatternLayout& layout) {
  dw.sectionEntities();
  const DL_Attributes cut("CUT", 256, 0, "BYLAYER", 1.0);
  dxf.writePolyline(dw, DL_PolylineData(kPointCount, 0, 0, 1), cut);
  for (PointName name : kOutlineOrder) {
    dxf.writeVertex(dw, DL_VertexData(layout[name].x, layout[name].y, 0.0, 0.0));
  }
  dxf.writePolylineEnd(dw);

  const DL_Attributes fold("FOLD", 256, 0, "BYLAYER", 1.0);
  for (auto [a, b] : {std::pair{M, P0}, {M1, P1}, {M3, P3}}) {
    dxf.writeLine(dw, DL_LineData(layout[a].x, layout[a].y, 0.0, layout[b].x,
                                  layout[b].y, 0.0),
                  fold);
  }

  const DL_Attributes text("TEXT", 256, 0, "BYLAYER", 1.0);
  for (int i = 0; i < kPointCount; ++i) {
    const Point& p = layout.points[i];
    dxf.writeText(dw,
                  DL_TextData(p.x + 1.5, p.y + 1.5, 0.0, p.x + 1.5, p.y + 1.5, 0.0,
                              kTextHeight, 1.0, 0, 0, 0,
                              PointLabel(static_cast<PointName>(i)), "Standard", 0.0),
                  text);
  }
  dw.sectionEnd();
}

}  // namespace

WriteResult WriteDxf(const std::string& path, const PatternLayout& layout,
                     const TemporaryFileWatch* watch) {
  const Extent e = ExtentOf(layout);
  if (!std::isfinite(e.max_x - e.min_x) || !std::isfinite(e.max_y - e.min_y)) {
    return {false, path + ": the piece is too large for a DXF drawing"};
  }
  return WriteFileVia(path, [&layout](const std::string& temp_path) -> std::string {
    DL_Dxf dxf;
    errno = 0;
    std::unique_ptr<DL_WriterA> dw(dxf.out(temp_path.c_str(), DL_Codes::AC1015));
    if (!dw || dw->openFailed()) return SystemReason(errno != 0 ? errno : EIO);
    dxf.writeHeader(*dw);
    dw->dxfString(9, "$INSUNITS");
    dw->dxfInt(70, 4);  // millimetres
    dw->sectionEnd();
    WriteTables(dxf, *dw);
    WriteBlocks(dxf, *dw);
    WriteEntities(dxf, *dw, layout);
    dxf.writeObjects(*dw);
    dxf.writeObjectsEnd(*dw);
    dw->dxfEOF();
    // dxflib does not report write errors; the reason of a failed write
    // is the last one the system gave.
    dw->close();
    const int reason = errno;
    dw.reset();
    if (!EndsWithEof(temp_path)) {
      return reason != 0 ? SystemReason(reason) : "the file could not be written in full";
    }
    return {};
  }, watch);
}

}  // namespace pertrak
