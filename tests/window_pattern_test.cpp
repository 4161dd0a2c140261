// Window tests (see window_test.cpp for the application they run in).
#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <string>
#include <utility>
#include <vector>

#include "app/pattern_view.h"
#include "output/piece_result.h"

namespace {

pertrak::FieldTexts SixMetres() {
  pertrak::FieldTexts t;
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

pertrak::ShopOptions FourAtIWithStrips() {
  pertrak::ShopOptions four;
  four.seam.face = true;
  four.seam.index = 0;
  four.pieces = 4;
  four.seam_first = four.seam_second = 10;
  four.bottom = 10;
  four.top = 8;
  return four;
}

// At "show all", in the pattern view as wide as the window gives it and as
// narrow as it gets, every text (names, fold angles, captions, the blanks'
// sizes, the note on the folds) lies inside the view, clear of the "show
// all" button, of the scale bar's corner and of every other text.
TEST(PatternViewTest, TextsStayInTheViewAndOffItsButton) {
  struct Case {
    const char* name;
    pertrak::FieldTexts texts;
    pertrak::ShopOptions options;
    bool bench;
  };
  const std::vector<Case> cases = {
      {"6 m with folds", SixMetres(), {}, true},
      {"four at I with strips", {}, FourAtIWithStrips(), false},
      {"four at I with strips and folds", {}, FourAtIWithStrips(), true},
  };
  for (const Case& c : cases) {
    const pertrak::PieceResult r = pertrak::WorkOutPiece(c.texts, c.options, c.bench);
    ASSERT_FALSE(r.failure) << c.name;
    for (const auto& [width, height] : {std::pair{1000, 880}, {620, 520}, {430, 420}}) {
      const std::string what = std::string(c.name) + " in " + std::to_string(width) + " x " + std::to_string(height);
      PatternView view;
      view.resize(width, height);
      view.show();
      QApplication::processEvents();
      view.SetScene(r.Scene(false));
      const pertrak::ViewLabels texts = view.PlaceTexts();
      std::vector<std::pair<QRectF, std::string>> boxes;
      for (std::size_t i = 0; i < texts.names.size(); ++i) {
        EXPECT_TRUE(texts.names[i].shown) << what << ": " << view.scene()->labels[i].text;
        boxes.emplace_back(view.PixelBox(texts.names[i]), view.scene()->labels[i].text);
      }
      for (const pertrak::ViewText& size : texts.sizes) {
        EXPECT_TRUE(size.box.shown) << what << ": " << size.text;
        boxes.emplace_back(view.PixelBox(size.box), size.text);
      }
      for (const pertrak::ViewText& note : texts.notes) boxes.emplace_back(view.PixelBox(note.box), note.text);
      EXPECT_EQ(!texts.notes.empty(), c.bench) << what;
      const QRectF inside = QRectF(view.rect()).adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
      const QRectF button = view.fit_button()->geometry();
      ASSERT_GT(button.width(), 20) << what;
      for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto& [box, text] = boxes[i];
        EXPECT_TRUE(inside.contains(box)) << what << ": «" << text << "» leaves the view";
        EXPECT_FALSE(box.intersects(button)) << what << ": «" << text << "» under the button";
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
          EXPECT_FALSE(box.intersects(boxes[j].first)) << what << ": «" << text << "» on «" << boxes[j].second << "»";
        }
      }
    }
  }
}

}  // namespace
