// Tests of the marking card as a PDF. Part of pertrak_export_tests (its
// main sets up Qt).
#include "export/marking_card.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "export/page_text.h"
#include "output/card_content.h"
#include "output/piece_result.h"

namespace {

using namespace pertrak;

struct Case {
  std::string name;
  FieldTexts texts;
  ShopOptions options;
};

// The PDF's pages, counted in its bytes.
int PdfPages(const CardContent& card) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&buffer);
  pdf.setResolution(600);
  EXPECT_TRUE(PaintMarkingCard(pdf, card));
  buffer.close();
  const QByteArray bytes = buffer.data();
  int pages = 0;
  for (qsizetype at = bytes.indexOf("/Type /Page"); at >= 0; at = bytes.indexOf("/Type /Page", at + 1)) {
    if (bytes.mid(at + 11, 1) != "s") ++pages;
  }
  return pages;
}

// One piece, one page: the start-up piece and the 6 m one; a page a piece
// in two pieces with strips.
TEST(MarkingCardTest, APageAPiece) {
  FieldTexts six;
  six.A1 = "6000";
  six.B1 = "6000";
  six.A2 = "3000";
  six.B2 = "2500";
  six.A3 = "500";
  six.B3 = "-400";
  six.H = "2000";
  six.S = "2";
  ShopOptions two;
  two.pieces = 2;
  two.seam_first = two.seam_second = 10;
  two.bottom = two.top = 8;
  const struct {
    Case c;
    int pages;
  } cases[] = {{{"start-up", {}, {}}, 1}, {{"6 m", six, {}}, 1}, {{"two with strips", {}, two}, 2}};
  for (const auto& [c, pages] : cases) {
    const PieceResult r = WorkOutPiece(c.texts, c.options, true);
    ASSERT_FALSE(r.failure) << c.name;
    EXPECT_EQ(PdfPages(CardContent{c.texts, *r.BenchPieces(), r.bench, "x"}), pages) << c.name;
  }
}

// Every row of the card, as the core broke it, is no wider on the page
// than the core took it to be, and not much narrower: over random pieces
// in one, two and four pieces.
TEST(MarkingCardTest, RowsNoWiderThanLaidOut) {
  std::mt19937_64 rng(1612);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<Case> cases = {{"start-up", {}, {}}};
  for (int n = 0; n < 30; ++n) {
    const double A2 = 100 + 900 * unit(rng), B2 = 100 + 900 * unit(rng);
    const double A1 = A2 + 1500 * unit(rng), B1 = std::max(A1, B2) + 1500 * unit(rng);
    Case c{"set " + std::to_string(n), {}, {}};
    c.texts.A1 = std::to_string(A1);
    c.texts.B1 = std::to_string(B1);
    c.texts.A2 = std::to_string(A2);
    c.texts.B2 = std::to_string(B2);
    c.texts.A3 = std::to_string((unit(rng) * 2 - 1) * (A1 - A2) / 2 * 0.999);
    c.texts.B3 = std::to_string((unit(rng) * 2 - 1) * (B1 - B2) / 2 * 0.999);
    c.texts.H = std::to_string(200 + 3000 * unit(rng));
    c.texts.S = "1";
    c.options.pieces = n % 3 == 0 ? 1 : n % 3 == 1 ? 2 : 4;
    c.options.seam_first = 10 * unit(rng);
    cases.push_back(c);
  }
  int rows = 0;
  for (const Case& c : cases) {
    const PieceResult r = WorkOutPiece(c.texts, c.options, true);
    ASSERT_FALSE(r.failure) << c.name << ": " << (r.failure ? r.failure->message : "");
    const CardPlan plan = MakeCardPlan(c.texts, *r.BenchPieces(), r.bench, c.name);
    for (const CardPage& page : plan.pages) {
      for (const CardText& row : page.texts) {
        QFont font = PageFont(100, row.bold);
        font.setPixelSize(1000);
        const double real = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(row.text)) *
                            row.size / 1000;
        const double laid = CardTextWidth(row.text, row.size, row.bold);
        EXPECT_LE(real, laid) << c.name << ": " << row.text;
        EXPECT_GE(real * 1.25, laid) << c.name << ": " << row.text;
        ++rows;
      }
    }
  }
  EXPECT_GT(rows, 1000);
}

}  // namespace
