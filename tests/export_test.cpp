// The shop-floor files, read back with real readers: ezdxf for DXF, the
// SVG's own header, poppler's pdfinfo for PDF.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPolygonF>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <cmath>
#include <string>

#include "export/dxf_export.h"
#include "output/pattern_scene.h"
#include "export/pdf_export.h"
#include "output/svg_export.h"
#include "tests/pieces.h"

namespace {

namespace fs = std::filesystem;
using namespace pertrak;

// Runs a shell command and returns what it wrote to standard output. If the pipe cannot be opened
// the result is empty, which then fails in the caller's JSON parse or regex.
std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  std::array<char, 4096> buffer{};
  std::size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), got);
  ::pclose(pipe);
  return out;
}

// Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One set of input texts to run the export tests on. The name becomes part of the test's name, so
// it must hold letters, digits or underscores only.
struct Piece {
  const char* name;
  FieldTexts texts;
};

// Calculates the piece afresh for each test and gives it a scratch folder. The process id keeps
// test programs running side by side apart; tests within one process reuse the path, as TearDown
// removes the folder before the next SetUp.
class ExportTest : public ::testing::TestWithParam<Piece> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("pertrak-export-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    calculation_ = pertrak::testing::CalculateTexts(GetParam().texts);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  Calculation calculation_;
};

TEST_P(ExportTest, DxfOpensCleanlyWithTheOutlineInOrder) {
  const fs::path file = dir_ / "p.dxf";
  ASSERT_TRUE(WriteDxf(file, calculation_.layout).ok);
  // The source folder is a string literal joined in by the preprocessor. The single quotes keep a
  // path with spaces as one shell argument.
  const std::string out =
      Capture("/usr/bin/python3 '" PERTRAK_SOURCE_DIR "/tests/check_dxf.py' '" + file.string() + "'");
  const auto j = nlohmann::json::parse(out);
  EXPECT_EQ(j["errors"], 0);
  EXPECT_EQ(j["units"], 4);
  // Must stop the test on failure, because the lines below index the first outline.
  ASSERT_EQ(j["vertices"].size(), 1u);
  EXPECT_TRUE(j["closed"][0].get<bool>());
  const auto& vertices = j["vertices"][0];
  // The count is asserted before the loop so that each vertices[i] exists.
  ASSERT_EQ(vertices.size(), static_cast<std::size_t>(kPointCount));
  for (int i = 0; i < kPointCount; ++i) {
    // Vertex i is held against the i-th name of kOutlineOrder, so a file with the right points in
    // another order, or starting from another corner, fails.
    const Point& p = calculation_.layout[kOutlineOrder[i]];
    EXPECT_NEAR(vertices[i][0].get<double>(), p.x, 1e-9) << PointLabel(kOutlineOrder[i]);
    EXPECT_NEAR(vertices[i][1].get<double>(), p.y, 1e-9) << PointLabel(kOutlineOrder[i]);
  }
  EXPECT_EQ(j["folds"].size(), 3u);
  // The whole list is compared, so a missing, extra or reordered label fails.
  EXPECT_EQ(j["texts"], nlohmann::json({"0", "1", "2", "3", "4", "M", "M1", "M2", "M3", "M4"}));
}

TEST_P(ExportTest, SvgIsFullSizeInMillimetres) {
  const fs::path file = dir_ / "p.svg";
  ASSERT_TRUE(WriteSvg(file, calculation_.layout).ok);
  const std::string svg = Read(file);
  // The matches point into svg, which therefore has to stay alive and unchanged while m is read.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      svg, m, std::regex(R"re(width="([0-9.]+)mm" height="([0-9.]+)mm"\s+viewBox="0 0 ([0-9.]+) ([0-9.]+)")re")))
      << svg.substr(0, 400);
  // The blank plus 10 mm all round and 20 mm for the scale bar.
  EXPECT_NEAR(std::stod(m[1]), calculation_.layout.G1 + 20, 0.01);
  // The viewBox must carry the same numbers as the width and height in millimetres; that is what
  // makes one drawing unit one millimetre. A blank of 1000 by 500 gives 1020 by 540 in both.
  EXPECT_NEAR(std::stod(m[3]), calculation_.layout.G1 + 20, 0.001);
  EXPECT_NEAR(std::stod(m[2]), calculation_.layout.G2 + 40, 0.01);
  EXPECT_NEAR(std::stod(m[4]), calculation_.layout.G2 + 40, 0.001);
  EXPECT_NE(svg.find("stroke-dasharray"), std::string::npos);
  EXPECT_NE(svg.find("100 mm"), std::string::npos);
  // The angle brackets make this match M4 as drawn text, not as part of an attribute.
  EXPECT_NE(svg.find(">M4<"), std::string::npos);
}

// Whether the closed polygon, inside included, meets the open rectangle,
// found by brute force: points along every edge and on a fine grid inside.
bool Touches(const std::vector<QPointF>& polygon, const QRectF& rect) {
  const QPolygonF shape(QList<QPointF>(polygon.begin(), polygon.end()));
  auto inside = [&](QPointF p) {
    // Strict comparisons: an outline that merely runs along a tile's edge does not touch it.
    return p.x() > rect.left() && p.x() < rect.right() && p.y() > rect.top() &&
           p.y() < rect.bottom();
  };
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    // The remainder joins the last point back to the first, closing the polygon.
    const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    // Both ends are included. On an edge 2000 mm long the samples lie 1 mm apart, which finds a
    // narrow tip that the grid below could miss.
    for (int k = 0; k <= 2000; ++k) {
      if (inside(a + (b - a) * (k / 2000.0))) return true;
    }
  }
  // Needed for a tile lying wholly within the blank, which no edge enters. The samples are the
  // centres of 1 mm squares.
  for (double x = rect.left() + 0.5; x < rect.right(); x += 1) {
    for (double y = rect.top() + 0.5; y < rect.bottom(); y += 1) {
      if (shape.containsPoint(QPointF(x, y), Qt::OddEvenFill)) return true;
    }
  }
  return false;
}

TEST_P(ExportTest, PdfPrintsTheTouchedTilesInTheCheaperOrientation) {
  const PatternScene scene = MakeScene(calculation_.layout);
  const TilePlan plan = PlanTiles(scene, kDefaultMaxPages);
  ASSERT_TRUE(plan.within_limit);
  std::vector<QPointF> outline;
  // Moves the outline into the sheet's coordinates, where y grows downwards: the extent's top left
  // corner lands at (kBlankBorder, kBlankBorder).
  for (const Point& p : scene.paths[0].points) {
    outline.emplace_back(p.x - scene.extent.min_x + kBlankBorder,
                         scene.extent.max_y - p.y + kBlankBorder);
  }
  // Indexed by the landscape flag: portrait at 0, landscape at 1.
  double pages[2] = {0, 0};
  for (bool landscape : {false, true}) {
    const TileGrid grid =
        ComputeTileGrid(calculation_.layout.G1, calculation_.layout.G2, landscape);
    // Enough tiles to cover the blank with its border, no more.
    EXPECT_GE(grid.columns * grid.step_x + kOverlap, grid.area_width);
    // Neighbouring tiles share kOverlap, so n columns reach n * step_x + kOverlap. With one column
    // fewer the border must stay uncovered, which shows that the count is the least possible.
    EXPECT_LT((grid.columns - 1) * grid.step_x + kOverlap, grid.area_width);
    EXPECT_GE(grid.rows * grid.step_y + kOverlap, grid.area_height);
    EXPECT_LT((grid.rows - 1) * grid.step_y + kOverlap, grid.area_height);
    std::vector<std::pair<int, int>> touched;
    for (int r = 0; r < grid.rows; ++r) {
      for (int c = 0; c < grid.columns; ++c) {
        const QRectF tile(c * grid.step_x, r * grid.step_y, grid.tile_width, grid.tile_height);
        if (Touches(outline, tile)) touched.emplace_back(r, c);
      }
    }
    // One page comes before the tiles, hence the 1.
    pages[landscape] = 1 + static_cast<double>(touched.size());
    // The plan holds tiles for its chosen orientation alone, so the other one is judged by its
    // page count only. The comparison also requires the tiles to be listed row by row, as the
    // loops above find them.
    if (landscape == plan.grid.landscape) {
      std::vector<std::pair<int, int>> planned;
      for (const Tile& t : plan.tiles) planned.emplace_back(t.row, t.column);
      EXPECT_EQ(planned, touched) << (landscape ? "landscape" : "portrait");
    }
  }
  // When both orientations cost the same, either choice passes.
  EXPECT_EQ(plan.pages, std::min(pages[0], pages[1]));

  const fs::path file = dir_ / "p.pdf";
  ASSERT_TRUE(WritePdf(file, calculation_, RazvObshee(calculation_, pertrak::ShopOptions{}), "piece").ok);
  // Given a last page, pdfinfo prints a size for each page up to it instead of a single one for
  // the document.
  const std::string info = Capture("pdfinfo -l 2 '" + file.string() + "'");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))"))) << info;
  EXPECT_EQ(std::stoi(m[1]), plan.pages);
  EXPECT_NE(info.find("Page    1 size:  595 x 842 pts (A4)"), std::string::npos) << info;
  // Page 1 is upright A4 whatever the plan; page 2 is the first tile and turns with the grid.
  EXPECT_NE(info.find(plan.grid.landscape ? "Page    2 size:  842 x 595 pts (A4)"
                                          : "Page    2 size:  595 x 842 pts (A4)"),
            std::string::npos)
      << info;
}

INSTANTIATE_TEST_SUITE_P(Pieces, ExportTest,
                         ::testing::Values(Piece{"StartUp", FieldTexts{}}, Piece{"Prism", pertrak::testing::PrismTexts()}),
                         [](const auto& info) { return std::string(info.param.name); });

// No point of the SVG moves by more than a thousandth of a millimetre, or
// one part in 10^12 of its coordinate, however large the piece.
TEST(SvgPrecisionTest, OutlineReadsBackToItsPoints) {
  // An ordinary size, a very large one, and one whose coordinates have far more digits than a
  // double holds.
  for (const char* size : {"500", "1e8", "1e150"}) {
    FieldTexts texts;
    texts.A1 = texts.B1 = size;
    texts.A3 = texts.B3 = "0";
    const Calculation c = pertrak::testing::CalculateTexts(texts);
    const std::string svg = SvgDocument(c.layout);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(class="cut"[^>]* d="M([^"]*) Z")re")))
        << size;
    // Turns the path's "10 20 L30 40" into "10 20 30 40", which the stream can read as plain
    // pairs.
    std::istringstream numbers(std::regex_replace(std::string(m[1]), std::regex(" L"), " "));
    const Extent e = ExtentOf(c.layout);
    for (PointName name : kOutlineOrder) {
      double x = 0, y = 0;
      ASSERT_TRUE(numbers >> x >> y) << size;
      const Point& p = c.layout[name];
      const double want_x = p.x - e.min_x + 10, want_y = e.max_y - p.y + 10;
      // The two bounds cross at a coordinate of 1e9. At 1e8 the relative part is 1e-4, so 0.001
      // holds; at 1e150 the bound is 1e138.
      EXPECT_NEAR(x, want_x, std::max(1e-3, 1e-12 * std::fabs(want_x))) << size << " " << PointLabel(name);
      EXPECT_NEAR(y, want_y, std::max(1e-3, 1e-12 * std::fabs(want_y))) << size << " " << PointLabel(name);
    }
    // Takes anything up to the quote, so a number written with an exponent is matched too.
    ASSERT_TRUE(std::regex_search(svg, m, std::regex(R"re(width="([^"]+)mm" height="([^"]+)mm")re")))
        << size;
    EXPECT_NEAR(std::stod(m[1]), c.layout.G1 + 20, 1e-12 * (c.layout.G1 + 20)) << size;
  }
}

TEST(ExportFailureTest, MissingFolderIsReported) {
  // The start-up input has to be accepted, as the result is used unchecked.
  const Calculation c = OpredTipaRazv(*CheckInput({}).accepted);
  EXPECT_FALSE(WriteDxf("/nonexistent-folder/p.dxf", c.layout).ok);
  EXPECT_FALSE(WriteSvg("/nonexistent-folder/p.svg", c.layout).ok);
  EXPECT_FALSE(WritePdf("/nonexistent-folder/p.pdf", c, RazvObshee(c, pertrak::ShopOptions{}), "p").ok);
  // The error is the path followed by the system's own reason.
  EXPECT_EQ(WriteSvg("/nonexistent-folder/p.svg", c.layout).error,
            "/nonexistent-folder/p.svg: No such file or directory");
}

// An interruption's clean up may remove a temporary file the moment it is
// watched: each writer then fails and none makes the file again.
TEST(ExportFailureTest, TemporaryRemovedOnceWatchedStaysRemoved) {
  const fs::path dir = fs::temp_directory_path() / ("pertrak-removed-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  int made = 0;
  // The first callback is handed the step that makes the temporary file and must return its path.
  // This one deletes the file before the writer gets that path back, as a clean up at the worst
  // moment would.
  const TemporaryFileWatch watch{
      [&](const std::function<std::string()>& create) {
        const std::string file = create();
        EXPECT_TRUE(fs::is_regular_file(file)) << "made by the step it was given";
        ++made;
        fs::remove(file);
        return file;
      },
      [](const std::string&) {}};
  const Calculation c = OpredTipaRazv(*CheckInput({}).accepted);
  PdfOptions pdf;
  // Only the address is kept, so watch must outlive the call to WritePdf.
  pdf.watch = &watch;
  EXPECT_FALSE(WriteDxf((dir / "p.dxf").string(), c.layout, &watch).ok);
  EXPECT_FALSE(WriteSvg((dir / "p.svg").string(), c.layout, &watch).ok);
  EXPECT_FALSE(WritePdf((dir / "p.pdf").string(), c, RazvObshee(c, pertrak::ShopOptions{}), "p", pdf).ok);
  // One file for each writer: none came back to the watch for a second try.
  EXPECT_EQ(made, 3);
  // Catches a file made again without going through the watch.
  EXPECT_TRUE(fs::is_empty(dir));
  fs::remove_all(dir);
}

}  // namespace

// Has its own main because Qt's text drawing needs a QGuiApplication, which lives here until the
// tests have run. The platform is set first, since the constructor picks it; offscreen lets the
// tests run without a display.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
