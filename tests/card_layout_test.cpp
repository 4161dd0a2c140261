// Tests of the marking card's layout and texts.
#include "output/card_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "output/bench_report.h"
#include "output/fitting_catalogue.h"
#include "output/piece_result.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

// A worked-out piece together with the plan made from it, so that a test can compare the texts on
// the card with the bench figures and point names they come from.
struct Card {
  PieceResult result;
  CardPlan plan;
};

// The same texts go to the calculation and to the plan, and the plan takes its pieces and bench
// figures from that one result, so the two halves of a Card agree about their input.
Card CardOf(const FieldTexts& texts, const ShopOptions& options) {
  Card card;
  card.result = WorkOutPiece(texts, options, true);
  EXPECT_FALSE(card.result.failure);
  card.plan = MakeCardPlan(texts, *card.result.BenchPieces(), card.result.bench, "x");
  return card;
}

// Shared by three tests, in one piece and in four. A3 and B3 have opposite signs, so both a
// positive and a negative text are covered.
FieldTexts SixMetres() {
  FieldTexts t;
  t.A1 = "6000";
  t.B1 = "6000";
  t.A2 = "3000";
  t.B2 = "2500";
  t.A3 = "500";
  t.B3 = "-400";
  t.H = "2000";
  t.S = "2";
  return t;
}

// The start-up piece and the 6 m one in one piece take a page each; in two
// and four pieces, with strips, a page a piece.
TEST(CardLayoutTest, APageAPiece) {
  // Options left unset keep their defaults, which give one piece. The two sets differ in their
  // strips: `two` has them on both seams, bottom and top, `four` on the first seam alone.
  ShopOptions two, four;
  two.pieces = 2;
  two.seam_first = two.seam_second = 10;
  two.bottom = two.top = 8;
  four.pieces = 4;
  four.seam_first = 10;
  const struct {
    const char* name;
    FieldTexts texts;
    ShopOptions options;
    std::size_t pages;
  } cases[] = {{"start-up", {}, {}, 1}, {"6 m", SixMetres(), {}, 1}, {"two", {}, two, 2},
               {"four", {}, four, 4}, {"6 m in four", SixMetres(), four, 4}};
  for (const auto& c : cases) {
    const Card card = CardOf(c.texts, c.options);
    ASSERT_EQ(card.plan.pages.size(), c.pages) << c.name;
    for (std::size_t p = 0; p < card.plan.pages.size(); ++p) {
      // With the page count asserted above, page p showing piece p means that no piece is left out
      // and none runs on to a second page.
      EXPECT_EQ(card.plan.pages[p].piece, p) << c.name;
      EXPECT_TRUE(card.plan.pages[p].drawing) << c.name;
    }
  }
}

// Every row inside its column and the page, below the drawing, none on
// another; the rows give back the lines word for word, the blank first.
TEST(CardLayoutTest, RowsInTwoColumnsBlankFirst) {
  // The right limit of each column, indexed by the column number worked out below: the first ends
  // at its own width, the second at the page's right margin.
  const double right[] = {kPageMargin + kCardColumnWidth, kA4Short - kPageMargin};
  ShopOptions four;
  four.pieces = 4;
  for (const auto& [texts, options] : {std::pair{FieldTexts{}, ShopOptions{}}, std::pair{SixMetres(), four}}) {
    const Card card = CardOf(texts, options);
    for (const CardPage& page : card.plan.pages) {
      const CardPiece& piece = card.plan.pieces[page.piece];
      std::vector<const CardText*> body;
      for (const CardText& row : page.texts) {
        // Rows above the frame are headings and are left out. The limit is the frame's top, not
        // its bottom, so that a row lying on the drawing is still collected and then fails the
        // check against the frame's bottom edge.
        if (row.y > piece.frame_top) body.push_back(&row);
      }
      ASSERT_FALSE(body.empty());
      EXPECT_EQ(body.front()->text.rfind("Заготовка: ", 0), 0u) << body.front()->text;
      EXPECT_EQ(body.front()->x, kPageMargin);
      std::string words, lines;
      // The last row's height in each column, starting off the page so that the first row has a
      // predecessor to be compared with.
      double last_y[2] = {-1, -1};
      bool second = false;
      for (const CardText* row : body) {
        const int column = row->x < kPageMargin + kCardColumnWidth ? 0 : 1;
        // Stays true once a row of the second column is met. Columns 0, 0, 1, 1 pass; 0, 1, 0
        // fails at the third row.
        second = second || column == 1;
        EXPECT_FALSE(column == 0 && second) << "the first column after the second: " << row->text;
        EXPECT_GE(row->y, piece.frame_top + piece.frame_height) << row->text;
        EXPECT_LE(row->y + kCardRow, kCardBottom + 1e-9) << row->text;
        // A full row's height below the previous one in the same column: this proves both that the
        // rows don't overlap and that they run downwards in reading order.
        EXPECT_GE(row->y, last_y[column] + kCardRow - 1e-9) << row->text;
        last_y[column] = row->y;
        EXPECT_LE(row->x + CardTextWidth(row->text, row->size, row->bold), right[column] + 1e-9) << row->text;
        // A long line is wrapped over several rows, so rows and lines are both joined by single
        // spaces before they are compared: "a b" and "c" give back "a b c". A word lost, repeated
        // or out of order makes the two differ, and so does a line of the piece that is not on
        // this page.
        words += (words.empty() ? "" : " ") + row->text;
      }
      for (const std::string& line : piece.lines) lines += (lines.empty() ? "" : " ") + line;
      EXPECT_EQ(words, lines);
    }
  }
}

// The step numbers beside the names, each fold's angle on the middle of
// its own fold line, and every name in words a worker reads.
TEST(CardLayoutTest, DrawingAndTexts) {
  const Card card = CardOf(SixMetres(), {});
  const CardPiece& piece = card.plan.pieces[0];
  // `numbers` runs parallel to the scene's labels; an empty entry marks a label that belongs to no
  // marking step.
  ASSERT_EQ(piece.numbers.size(), piece.scene.labels.size());
  int numbered = 0;
  for (std::size_t i = 0; i < piece.scene.labels.size(); ++i) {
    const SceneLabel& label = piece.scene.labels[i];
    // The fold angles are kept apart from the scene's labels, in `piece.folds`, and are checked
    // further down.
    EXPECT_NE(label.kind, LabelKind::Fold);
    EXPECT_EQ(label.text.find("·"), std::string::npos) << label.text;
    if (piece.numbers[i].empty()) continue;
    ++numbered;
    EXPECT_EQ(label.text.rfind(piece.numbers[i] + " ", 0), 0u) << label.text;
  }
  // In one piece the seam edge lies at both ends with three folds between: five lines, each with a
  // bottom and a top point, so ten steps.
  EXPECT_EQ(numbered, 10);
  const std::vector<FoldAngle>& folds = card.result.bench[0].folds;
  ASSERT_EQ(piece.folds.size(), folds.size());
  for (std::size_t f = 0; f < folds.size(); ++f) {
    // On a fold line of the drawing, at its middle, along it.
    bool on_its_fold = false;
    for (const ScenePath& path : piece.scene.paths) {
      if (path.kind != LineKind::Fold || path.points.size() != 2) continue;
      const Point &a = path.points[0], &b = path.points[1];
      const Point& at = piece.folds[f].at;
      const Point& along = piece.folds[f].along;
      // The cross product over both lengths is the sine of the angle between the text and the
      // fold. It is zero for either sense of `along` and for any length of it. For a fold from (0,
      // 0) to (0, 10) the text must stand at (0, 5), and (0, 1) or (0, -1) both pass.
      const double cross = along.x * (b.y - a.y) - along.y * (b.x - a.x);
      const double sine = cross / (std::hypot(along.x, along.y) * std::hypot(b.x - a.x, b.y - a.y));
      on_its_fold = on_its_fold ||
                    (std::hypot(at.x - (a.x + b.x) / 2, at.y - (a.y + b.y) / 2) < 1e-6 && std::fabs(sine) < 1e-9);
    }
    EXPECT_TRUE(on_its_fold) << piece.folds[f].text;
    EXPECT_EQ(piece.folds[f].text, FoldText(folds[f].angle_deg, Language::Russian));
  }
  EXPECT_NE(card.plan.job_line.find("размеры сечений: с припуском на толщину;"), std::string::npos)
      << card.plan.job_line;
  EXPECT_EQ(card.plan.job_line.find("allowance"), std::string::npos);
  // Folds and checks alike: bottom point first, an en dash, checks to
  // 0.01 mm.
  const PieceLayout& layout = card.result.BenchPieces()->pieces[0].layout;
  std::vector<std::string> expected;
  for (const FoldAngle& fold : folds) {
    // The bench may give a fold's ends in either order. With a = M3 and b = 3 they are swapped, to
    // read 3–M3.
    const bool top_first = layout.names[fold.a].starts_with("M");
    expected.push_back(layout.names[top_first ? fold.b : fold.a] + "–" + layout.names[top_first ? fold.a : fold.b] +
                       ": " + FoldText(fold.angle_deg, Language::Russian));
  }
  // The expected lines are built by the test itself, so one name is pinned here as a literal to
  // hold that construction to the real order of points.
  EXPECT_EQ(expected.front(), "3–M3: " + FoldText(folds.front().angle_deg, Language::Russian));
  for (const CheckDimension& check : card.result.bench[0].checks) {
    const std::string a = layout.names[check.a], b = layout.names[check.b];
    // Unlike a fold, a check may join two bottom or two top points, and those keep their order.
    // The ends are swapped just where a is a top point and b is not: M1 and 2 become 2–M1, while
    // M1 and M2 stay M1–M2.
    const std::string name = b.starts_with("M") || !a.starts_with("M") ? a + "–" + b : b + "–" + a;
    char length[32];
    std::snprintf(length, sizeof length, "%.2f", check.length);
    expected.push_back(name + " = " + length);
  }
  for (const std::string& line : expected) {
    EXPECT_NE(std::find(piece.lines.begin(), piece.lines.end(), line), piece.lines.end()) << line;
  }
}

// A corner whose checks cannot spread 60 degrees is named, with the spread
// it has, on the card and in the report, piece by piece.
TEST(CardLayoutTest, NarrowCornersNamedOnCardAndReport) {
  FieldTexts t;
  t.A1 = "1500";
  t.B1 = "3000";
  t.A2 = "200";
  t.B2 = "200";
  t.A3 = "600";
  t.B3 = "-1300";
  t.H = "600";
  t.S = "1";
  ShopOptions o;
  o.pieces = 2;
  // ParseSeam returns an empty text on success and writes the seam into `o.seam`.
  ASSERT_EQ(ParseSeam("I", o.seam), "");
  const Card card = CardOf(t, o);
  const std::vector<std::string> report = card.result.Lines();
  int narrow = 0;
  for (std::size_t k = 0; k < card.result.bench.size(); ++k) {
    const PieceLayout& layout = card.result.BenchPieces()->pieces[k].layout;
    // The index k means the same piece in the bench figures, the layouts and the card. The report
    // is one list for the whole job, so there the line is looked for among the lines of both
    // pieces.
    const std::vector<std::string>& lines = card.plan.pieces[k].lines;
    for (const NarrowCorner& corner : card.result.bench[k].narrow) {
      ++narrow;
      EXPECT_LT(corner.spread_deg, 60);
      char spread[32];
      std::snprintf(spread, sizeof spread, "%.1f", corner.spread_deg);
      const std::string text = "точка " + layout.names[corner.point] +
                               ": контрольные размеры расходятся лишь на " + spread +
                               "°, проверить особо тщательно";
      // The same words end in a full stop on the card and in a semicolon in the report.
      EXPECT_NE(std::find(lines.begin(), lines.end(), text + "."), lines.end()) << text;
      EXPECT_NE(std::find(report.begin(), report.end(), text + ";"), report.end()) << text;
    }
  }
  // Without this the test would pass with no narrow corner found, since the checks above stand
  // inside the loop over them.
  EXPECT_GE(narrow, 2);
}

// A general fitting's card: a piece (an elbow's gore, a transition's
// piece) a page at least, its blank first, every marking step numbered on
// the drawing as in its lines, its roll lines or folds by their points.
TEST(CardLayoutTest, GeneralFittingsPieceByPiece) {
  ShopOptions two;
  two.pieces = 2;
  const struct {
    const char* fitting;
    ParameterTexts texts;
    ShopOptions options;
    std::size_t pieces;
  } cases[] = {{"elbow", {{"angle", "67.5"}, {"gores", "4"}}, {}, 4},
               {"transition", {}, two, 2},
               {"mitre", {{"section", "600x400"}, {"top-angle", "22.5"}}, {}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fitting);
    const Fitting fitting = *FindFitting(c.fitting);
    const FittingResult r = fitting.run(c.texts, c.options, RunFlags{});
    ASSERT_FALSE(r.failure) << r.failure->message;
    // `card` is called and `transition` is read below, so both must be present before the test
    // goes on.
    ASSERT_TRUE(r.card && r.transition);
    const CardPlan plan = r.card();
    EXPECT_EQ(plan.job_line.rfind(fitting.info.title + " " + r.name + ".", 0), 0u) << plan.job_line;
    ASSERT_EQ(plan.pieces.size(), c.pieces);
    // The last heading carries the count twice, as in 4 of 4, and an elbow's piece is named by a
    // different word from the others'.
    EXPECT_EQ(plan.pieces.back().heading, "Pertrak — карта разметки, " +
                                              std::string(c.fitting == std::string("elbow") ? "звено " : "деталь ") +
                                              std::to_string(c.pieces) + " из " + std::to_string(c.pieces));
    // A piece may take several pages here, and those after the first may hold text alone, so it is
    // enough that one of its pages has the drawing.
    std::vector<bool> drawn(c.pieces, false);
    for (const CardPage& page : plan.pages) drawn[page.piece] = drawn[page.piece] || page.drawing;
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), true), static_cast<long>(c.pieces));
    for (std::size_t k = 0; k < c.pieces; ++k) {
      const CardPiece& card = plan.pieces[k];
      const GeneralPiece& piece = r.transition->calculation.pieces[k];
      EXPECT_EQ(card.lines.front(),
                "Заготовка: " + ShownLength(piece.blank.G1) + " × " + ShownLength(piece.blank.G2) + " мм.");
      // Each step's line and its number beside its point on the drawing.
      std::vector<std::string> struck;
      for (const MarkRow& row : r.table.marks) {
        // The table counts pieces from 1, k from 0. The points are kept in the table's order
        // because a step's number is its place among its own piece's rows, starting again at 1 for
        // each piece.
        if (row.piece == static_cast<int>(k) + 1) struck.push_back(row.point);
      }
      ASSERT_FALSE(struck.empty());
      for (std::size_t s = 0; s < struck.size(); ++s) {
        const std::string number = std::to_string(s + 1);
        // The line has a full stop after the number and a colon after the name, "2. name: "; the
        // label on the drawing is just "2 name", matched whole.
        EXPECT_NE(std::find_if(card.lines.begin(), card.lines.end(),
                               [&](const std::string& l) { return l.rfind(number + ". " + struck[s] + ": ", 0) == 0; }),
                  card.lines.end())
            << struck[s];
        EXPECT_NE(std::find_if(card.scene.labels.begin(), card.scene.labels.end(),
                               [&](const SceneLabel& l) { return l.text == number + " " + struck[s]; }),
                  card.scene.labels.end())
            << struck[s];
      }
      // Roll lines take precedence, and folds are used where a piece has none. Each entry is a
      // pair of indices into `piece.points`; a piece with neither skips the check.
      const auto& lines_of = piece.rolls.empty() ? piece.folds : piece.rolls;
      if (!lines_of.empty()) {
        const auto [b, t] = lines_of.front();
        const std::string first = piece.points[b].name + "–" + piece.points[t].name;
        EXPECT_NE(std::find_if(card.lines.begin(), card.lines.end(),
                               [&](const std::string& l) { return l.rfind(first, 0) == 0; }),
                  card.lines.end())
            << first;
      }
      // `placed` holds one entry for each label of the scene, so a label dropped in placing would
      // show here.
      ASSERT_EQ(card.placed.size(), card.scene.labels.size());
      EXPECT_GT(card.scale, 0);
    }
  }
}

}  // namespace
}  // namespace pertrak
