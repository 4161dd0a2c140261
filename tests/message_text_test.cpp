// Tests of the texts a refusal shows in Russian: every refusal a worker
// can meet on screen or paper carries a line in Russian beside its English
// message, and the general transition's bounds say their value and name
// their field as the rectangular fitting's do.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "geometry/general_transition.h"
#include "input/float_text.h"
#include "input/input_check.h"
#include "input/section.h"
#include "input/shop_options.h"
#include "output/piece_result.h"
#include "tests/cyrillic_text.h"

namespace pertrak {
namespace {

using testing::HasCyrillic;

TEST(MessageTextTest, CyrillicIsTold) {
  EXPECT_TRUE(HasCyrillic("Поле"));
  EXPECT_TRUE(HasCyrillic("ё"));
  EXPECT_FALSE(HasCyrillic("an oval's length A; 500x600"));
  EXPECT_FALSE(HasCyrillic(""));
}

// The general transition with the given sections and fields; the rest as
// the form starts.
GeneralResult General(const std::string& bottom, const std::string& top, const FieldTexts& texts,
                      const GeneralInput& defaults = {}) {
  return WorkOutGeneral(bottom, top, texts, defaults);
}

FieldTexts GeneralTexts(const std::string& H = "400", const std::string& S = "1", const std::string& A3 = "60",
                        const std::string& B3 = "-40") {
  FieldTexts t;
  t.H = H;
  t.S = S;
  t.A3 = A3;
  t.B3 = B3;
  return t;
}

// Every way a section is refused says it, and the forms it takes, in
// Russian too; the English message stays as it was.
TEST(MessageTextTest, SectionRefusalsHaveARussianLine) {
  struct Case {
    const char* text;
    const char* english;  // the start of the English message
    const char* russian;  // a part of the Russian line
  };
  const Case cases[] = {
      {"", "no section", "сечение не задано"},
      {"dx", "not a diameter", "диаметр"},
      {"500", "no x between the sides", "нет x"},
      {"ax600", "not a side A", "сторона A"},
      {"500x", "not a side B", "сторона B"},
      {"o600x300r5", "an oval has no corner radius", "у овала нет радиуса"},
      {"o300x600", "an oval's length A is at least its width B", "введено A = 300, B = 600"},
      {"500x600rq", "not a corner radius", "радиус углов"},
      {"500x600r400", "the corner radius is more than half the shorter side", "то есть 250, а введено 400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Section s;
    std::string russian = "left over";
    const std::string english = ParseSection(c.text, s, russian);
    EXPECT_EQ(english.rfind(c.english, 0), 0u) << english;
    EXPECT_EQ(english, ParseSection(c.text, s));
    EXPECT_NE(russian.find(c.russian), std::string::npos) << russian;
    EXPECT_NE(russian.find("o600x300 (овал)"), std::string::npos) << russian;
    // As the page and the window get it: naming the section.
    const GeneralResult top = General("600x500", c.text, GeneralTexts());
    ASSERT_TRUE(top.failure);
    EXPECT_EQ(top.failure->field, "--top");
    EXPECT_EQ(top.failure->detail, "Верхнее сечение: " + russian + ".");
    const GeneralResult bottom = General(c.text, "d300", GeneralTexts());
    ASSERT_TRUE(bottom.failure);
    EXPECT_EQ(bottom.failure->detail, "Нижнее сечение: " + russian + ".");
  }
  Section s;
  std::string russian = "left over";
  EXPECT_EQ(ParseSection(" o600x300 ", s, russian), "");
  EXPECT_EQ(russian, "");
  EXPECT_EQ(s.kind, SectionKind::Oval);
}

// Each refusal of the general transition: a Russian line beside the
// English message, whatever refuses it.
TEST(MessageTextTest, GeneralRefusalsHaveARussianLine) {
  struct Case {
    const char* what;
    std::string bottom, top;
    FieldTexts texts;
    GeneralInput defaults;
    std::string field;
  };
  GeneralInput divisions;
  divisions.divisions = 10;
  GeneralInput seam;
  seam.seam_deg = std::nan("");
  GeneralInput pieces;
  pieces.pieces = 3;
  GeneralInput wide;
  wide.top_strip = 1e6;
  GeneralInput crossing;
  crossing.top_strip = 400;
  const Case cases[] = {
      {"S not a number", "600x500", "d300", GeneralTexts("400", "abc"), {}, "S"},
      {"H empty", "600x500", "d300", GeneralTexts(""), {}, "H"},
      {"A3 not a number", "600x500", "d300", GeneralTexts("400", "1", "6o"), {}, "A3"},
      {"S too thin", "600x500", "d300", GeneralTexts("400", "0.05"), {}, "S"},
      {"S too thick", "600x500", "d300", GeneralTexts("400", "101"), {}, "S"},
      {"bottom too small", "3x500", "d300", GeneralTexts(), {}, "bottom"},
      {"top too large", "600x500", "d200000", GeneralTexts(), {}, "top"},
      {"H too low", "600x500", "d300", GeneralTexts("4"), {}, "H"},
      {"H too high", "600x500", "d300", GeneralTexts("1e6"), {}, "H"},
      {"B3 too far", "600x500", "d300", GeneralTexts("400", "1", "0", "-2e5"), {}, "B3"},
      {"divisions", "600x500", "d300", GeneralTexts(), divisions, "divisions"},
      {"seam", "600x500", "d300", GeneralTexts(), seam, "seam"},
      {"pieces", "600x500", "d300", GeneralTexts(), pieces, "pieces"},
      {"a strip wider than the piece", "600x500", "d300", GeneralTexts(), wide, "--top-allowance"},
      {"an outline crossing itself", "600x500", "d300", GeneralTexts(), crossing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const GeneralResult r = General(c.bottom, c.top, c.texts, c.defaults);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->field, c.field);
    EXPECT_FALSE(HasCyrillic(r.failure->message)) << r.failure->message;
    EXPECT_TRUE(HasCyrillic(r.failure->detail)) << r.failure->detail;
    EXPECT_TRUE(r.failure->detail.ends_with('.')) << r.failure->detail;
  }
}

// A general bound hanging on S says its value as the rectangular field
// with the same bound does: the same words after the field, the same
// value. The sheets are drawn at random.
TEST(MessageTextTest, GeneralBoundsSayTheirValueAsTheRectangularOnesDo) {
  std::mt19937_64 random(20261216);
  std::uniform_real_distribution<double> thickness(0.1, 30);
  for (int i = 0; i < 200; ++i) {
    const std::string S = FixedText(thickness(random), 3);
    SCOPED_TRACE("S " + S);
    // H = 0: under 5 S in both fittings.
    FieldTexts rectangular;
    rectangular.S = S;
    rectangular.H = "0";
    const PieceResult r = WorkOutPiece(rectangular, {}, false);
    ASSERT_TRUE(r.failure);
    ASSERT_EQ(r.failure->field, "H");
    const GeneralResult g = General("600x500", "d300", GeneralTexts("0", S));
    ASSERT_TRUE(g.failure);
    ASSERT_EQ(g.failure->field, "H");
    EXPECT_EQ(g.failure->detail, r.failure->detail);

    // A side under 4 S: the rectangular A2, the general top.
    rectangular.H = "300";
    rectangular.A2 = "0.2";
    const PieceResult side = WorkOutPiece(rectangular, {}, false);
    ASSERT_TRUE(side.failure);
    ASSERT_EQ(side.failure->field, "A2");
    const std::string bound = side.failure->detail.substr(side.failure->detail.find("не менее 4 × S"));
    const GeneralResult top = General("600x500", "d0.2", GeneralTexts("400", S));
    ASSERT_TRUE(top.failure);
    ASSERT_EQ(top.failure->field, "top");
    EXPECT_EQ(top.failure->detail, "Верхнее сечение: каждая сторона и диаметр " + bound);
  }
  // The lines as the general form shows them.
  GeneralInput in;
  ASSERT_EQ(ParseSection("600x500", in.bottom), "");
  ASSERT_EQ(ParseSection("d1", in.top), "");
  in.H = 400;
  in.S = 0.5;
  EXPECT_EQ(FindGeneralProblem(in)->russian, "Верхнее сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм");
  in.top.A = in.top.B = 300;
  in.H = 2;
  EXPECT_EQ(FindGeneralProblem(in)->russian, "Поле H (высота перехода): не менее 5 × S, то есть 2.50 мм");
  in.H = 400;
  in.S = 0.05;
  EXPECT_EQ(FindGeneralProblem(in)->russian, "Поле S (толщина листа): не менее 0.1 мм");
  in.S = 0.5;
  in.A3 = -1e6;
  EXPECT_EQ(FindGeneralProblem(in)->russian,
            "Поле A3 (смещение верхнего сечения вдоль A): по модулю не более 100000 мм");
}

// The rectangular fitting's failures after its fields are read: a strip
// wider than the piece, an outline that crosses itself, the figures that
// cannot be worked out.
TEST(MessageTextTest, RectangularFailuresHaveARussianLine) {
  struct Case {
    const char* what;
    FieldTexts texts;
    ShopOptions options;
    const char* russian;
  };
  ShopOptions wide;
  wide.bottom = 1e20;
  ShopOptions crossing;
  crossing.top = 400;
  FieldTexts huge;
  huge.A1 = huge.B1 = "2e154";
  huge.A2 = huge.B2 = "1e154";
  huge.A3 = huge.B3 = "0";
  const Case cases[] = {
      {"a strip wider than the piece", {}, wide,
       "Припуск по низу 1e+20 мм больше самой детали 1 (971.14 мм в поперечнике)."},
      {"an outline crossing itself", {}, crossing,
       "Контур детали 1 с припусками пересекает сам себя: разделите переход на большее число деталей "
       "или уменьшите припуски."},
      {"figures beyond a double", huge, {}, "Переполнение при вычислении: число слишком велико."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PieceResult r = WorkOutPiece(c.texts, c.options, false);
    ASSERT_TRUE(r.failure);
    EXPECT_FALSE(HasCyrillic(r.failure->message)) << r.failure->message;
    EXPECT_EQ(r.failure->detail, c.russian);
  }
}

// Every shop option's refusal has its line in Russian, naming the option
// as the options dialog does; the command line's own options have none.
TEST(MessageTextTest, ShopOptionsHaveARussianLine) {
  for (const char* name : {"seam", "seam_deg", "divisions", "pieces", "dims", "seam_allowance", "bottom_allowance",
                           "top_allowance", "rotate", "sheet"}) {
    EXPECT_TRUE(HasCyrillic(OptionRefusalRussian(name))) << name;
  }
  EXPECT_EQ(OptionRefusalRussian("jobs"), "");
  EXPECT_EQ(OptionRefusalRussian(""), "");
}

}  // namespace
}  // namespace pertrak
