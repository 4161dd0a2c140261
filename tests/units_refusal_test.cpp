// The duct's and the elbow's refusals in inches name their bounds in
// inches, and in millimetres as they always have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "output/fitting_catalogue.h"
#include "tests/units_print.h"

namespace pertrak {
namespace {

using namespace units_print;

// Feeds sizes just outside a fitting's limits to the catalogue and checks which field is blamed
// and how the bound is worded. One table holds inch input and is matched by fragments, as the
// surrounding words do not matter there; the other holds millimetre input and is matched whole, so
// a changed word or digit fails. Both tests run in English, yet `detail` is expected in Russian
// and `message` in English. A row gives just the texts that matter to it, and the fitting fills in
// the rest.
struct BoundRefusal {
  const char* fitting;
  ParameterTexts texts;
  const char* field;
  const char* english;  // in the English message; empty where it names no length
  const char* russian;  // in the Russian line
};

// The bounds follow from the row's own figures. With S 0.02 the section's limit is 4 × 0.02 =
// 0.080" and the axis's is 5 × 0.02 = 0.100". For d20 with a top angle of 45, half of 20 times tan
// 45 is 10, and 5 × S at the default 0.5 mm is 0.098", which gives 10.098". A radius of 8 on d16
// is refused because the bound is strict. In the tilt row the height is 3.175 mm and the tilted
// top drops about 26 mm, leaving -22.83 mm, or -0.899".
const BoundRefusal kInchRefusals[] = {
    {"mitre", {{"S", "0.002"}}, "S", "at least 0.004\" thick", "не менее 0.004\""},
    {"mitre", {{"section", "d0.05"}, {"S", "0.02"}}, "section", "", "то есть 0.080\""},
    {"mitre", {{"section", "d5000"}}, "section", "at most 3937\"", "не более 3937\""},
    {"mitre", {{"H", "0.05"}, {"S", "0.02"}}, "H", "", "то есть 0.100\""},
    {"mitre", {{"H", "5000"}}, "H", "at most 3937\"", "не более 3937\""},
    {"mitre", {{"section", "d20"}, {"H", "3"}, {"top-angle", "45"}}, "H", "at least 10.098\"",
     "H не менее 10.098\""},
    {"mitre", {{"section", "d2000"}, {"top-angle", "70"}}, "top-angle", "at most 3937\" long",
     "не длиннее 3937\""},
    {"elbow", {{"S", "0.002"}}, "S", "at least 0.004\" thick", "не менее 0.004\""},
    {"elbow", {{"section", "d0.05"}, {"S", "0.02"}}, "section", "", "то есть 0.080\""},
    {"elbow", {{"section", "d5000"}}, "section", "at most 3937\"", "не более 3937\""},
    {"elbow", {{"to", "d5000"}}, "to", "at most 3937\"", "не более 3937\""},
    // Half of d16 is a sixteenth; half of d400 mm is none, so it is given
    // in decimals.
    {"elbow", {{"section", "d16"}, {"radius", "8"}}, "radius", "more than 8\"", "больше 8\""},
    {"elbow", {{"radius", "3"}}, "radius", "more than 7.874\"", "больше 7.874\""},
    {"elbow", {{"radius", "5000"}}, "radius", "at most 3937\"", "не более 3937\""},
    {"transition", {{"H", "0.125"}, {"S", "0.02"}, {"tilt-a", "10"}}, "tilt-a", "is -0.899\" above it",
     "на высоте -0.899\""},
};

// Rows without S rely on the default thickness of 0.5 mm: 4 × S is 2.00 and 5 × S is 2.50, and
// d500 at 45 degrees needs 250 + 2.50 = 252.50 mm. A change to that default, or to the elbow's
// default section of 400 mm behind the 200.00, means new texts here.
const BoundRefusal kMillimetreRefusals[] = {
    {"mitre", {{"S", "0.05"}}, "S", "the sheet is at least 0.1 mm thick", "Поле S (толщина листа): не менее 0.1 мм."},
    {"mitre", {{"section", "d1"}}, "section", "every side and diameter is at least 4 S",
     "Сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм."},
    {"mitre", {{"section", "d200000"}}, "section", "every side and diameter is at most 100000 mm",
     "Сечение: каждая сторона и диаметр не более 100000 мм."},
    {"mitre", {{"H", "1"}}, "H", "the axis's length is at least 5 S",
     "Поле H (длина по оси между плоскостями): не менее 5 × S, то есть 2.50 мм."},
    {"mitre", {{"H", "200000"}}, "H", "the axis's length is at most 100000 mm",
     "Поле H (длина по оси между плоскостями): не более 100000 мм."},
    {"mitre", {{"section", "d500"}, {"H", "100"}, {"top-angle", "45"}}, "H",
     "the shortest side, H - A/2 |tan(bottom-angle) + tan(top-angle)|, is at least 5 S: H is at least 252.50 mm",
     "Поле H (длина по оси между плоскостями): самая короткая сторона, H − A/2 · |tg(угла низа) + tg(угла "
     "верха)|, не менее 5 × S, то есть H не менее 252.50 мм."},
    {"elbow", {{"S", "0.05"}}, "S", "the sheet is at least 0.1 mm thick", "Поле S (толщина листа): не менее 0.1 мм."},
    {"elbow", {{"section", "d1"}}, "section", "every side and diameter is at least 4 S",
     "Сечение: каждая сторона и диаметр не менее 4 × S, то есть 2.00 мм."},
    {"elbow", {{"section", "d200000"}}, "section", "every side and diameter is at most 100000 mm",
     "Сечение: каждая сторона и диаметр не более 100000 мм."},
    {"elbow", {{"radius", "3"}}, "radius",
     "R, the centreline's radius, is more than half the section's outside A: more than 200.00 mm",
     "Радиус R (радиус осевой линии): больше половины наружного размера A сечения, то есть больше 200.00 мм."},
    {"elbow", {{"radius", "200000"}}, "radius", "R, the centreline's radius, is at most 100000 mm",
     "Радиус R (радиус осевой линии): не более 100000 мм."},
    {"transition", {{"H", "3"}, {"tilt-a", "10"}}, "tilt-a",
     "with this tilt the top comes down to the bottom's plane: its lowest point is -23.00 mm above it, more "
     "than S needed",
     "Наклон верха вокруг A: верх не должен опускаться до плоскости низа: его нижняя точка на высоте -23.00 мм, "
     "нужно больше S."},
};

TEST(UnitsPrint, TheDuctsAndTheElbowsBoundsAreRefusedInInches) {
  for (const BoundRefusal& row : kInchRefusals) {
    // The lookup is dereferenced straight away, so a row must name a fitting the catalogue has.
    const FittingResult r = FindFitting(row.fitting)->run(row.texts, InInches(Language::English), RunFlags{});
    // Stops the test at the first row that is not refused, since the lines below read through
    // `failure`.
    ASSERT_TRUE(r.failure) << row.fitting << " " << row.field;
    // Several limits share the text 3937", so the field is what tells a section's refusal from a
    // height's or a radius's.
    EXPECT_EQ(r.failure->field, row.field) << r.failure->message;
    // An empty `english` is found at position 0 and passes; such rows are still held to the
    // Russian text and to having no millimetres.
    EXPECT_NE(r.failure->message.find(row.english), std::string::npos) << r.failure->message;
    EXPECT_NE(r.failure->detail.find(row.russian), std::string::npos) << r.failure->detail;
    EXPECT_FALSE(SaysMillimetres(r.failure->message)) << r.failure->message;
    EXPECT_FALSE(SaysMillimetres(r.failure->detail)) << r.failure->detail;
  }
}

TEST(UnitsPrint, TheDuctsAndTheElbowsBoundsInMillimetresAreAsEver) {
  ShopOptions english;
  english.language = Language::English;
  for (const BoundRefusal& row : kMillimetreRefusals) {
    const FittingResult r = FindFitting(row.fitting)->run(row.texts, english, RunFlags{});
    ASSERT_TRUE(r.failure) << row.fitting << " " << row.field;
    EXPECT_EQ(r.failure->field, row.field);
    // The whole text is compared, so the number of decimals counts too: 0.1 and 100000 are printed
    // plain, worked-out bounds such as 2.00 to two places.
    EXPECT_EQ(r.failure->message, row.english);
    EXPECT_EQ(r.failure->detail, row.russian);
  }
}

}  // namespace
}  // namespace pertrak
