// The JSON written straight into its text against the tree of values
// dumped: numbers drawn across their ranges and repeated (the writer keeps
// the digits of those it has written), strings with escapes and broken
// UTF-8, and the general transition, the duct cut at an angle and the
// segmented elbow with their options, byte for byte.
#include "export/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "export/catalogue_json.h"
#include "export/result_json.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

using Json = nlohmann::ordered_json;

// Both writers receive the same sequence inside one array, so the final string comparison covers
// separators and indentation as well as digits. Infinity and NaN have no JSON number, and the tree
// dumps them as null, so the writer must too.
TEST(JsonTextTest, NumbersReadAsTheTreeWritesThem) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<double> wide(-1e6, 1e6), unit(0, 1), power(-320, 308);
  std::vector<double> values = {0.0, -0.0, 1.0, -1.0, 0.1, 1e21, 1e-7, 123456789012345678.0,
                                std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()};
  for (int i = 0; i < 20000; ++i) {
    // The four cases take turns, giving 5000 draws of each kind.
    switch (i % 4) {
      case 0: values.push_back(wide(rng)); break;
      // The exponent is drawn evenly, so tiny and huge magnitudes come up as often as ordinary
      // ones. Near 10^-320 the product is subnormal or zero; the factor stays within -1 to 1 and
      // the power under 10^308, so it cannot overflow.
      case 1: values.push_back((unit(rng) * 2 - 1) * std::pow(10.0, power(rng))); break;
      // Hundredths, as in 1234.567 -> 123456.7 -> 123457 -> 1234.57.
      case 2: values.push_back(std::round(wide(rng) * 100) / 100); break;
      // One written before, which the writer answers from its digits.
      default: values.push_back(values[static_cast<std::size_t>(unit(rng) * static_cast<double>(values.size()))]);
    }
  }
  JsonText text;
  text.OpenArray();
  Json tree = Json::array();
  for (double v : values) {
    text.Number(v);
    tree.push_back(v);
  }
  text.Close();
  EXPECT_EQ(text.Take(), tree.dump(2));
}

// In both layouts, a tree written in place among the values included.
TEST(JsonTextTest, StringsAndNestingReadAsTheTreeWritesThem) {
  const std::vector<std::string> strings = {"", "н0'", "в12", "a \"quoted\" \\ back", "tab\tnew\nline\x01\x1f",
                                            "\x7f", "Полоса 1 000 × 2,5", "\xf0\x9f\x99\x82"};
  for (const JsonLayout layout : {JsonLayout::Indented, JsonLayout::Compact}) {
    JsonText text(layout);
    text.OpenObject();
    Json tree = Json::object();
    for (const std::string& s : strings) {
      // The outer braces make an object because each entry is a pair led by a string; {s, s} holds
      // plain strings, not pairs, and so stays an array.
      const Json inner = {{"name", s}, {"at", {1.5, -0.0}}, {"none", Json::array()}, {"lines", {s, s}}};
      // The calls from here to the second of the paired Close calls must mirror the value given to
      // tree[s] below: the string, an empty object, then the inner array. The ordered tree keeps
      // its keys as inserted, so the order of the Key calls matters. The strings must stay
      // distinct, since a repeated key would overwrite its entry in the tree.
      text.Key(s);
      text.OpenArray();
      text.String(s);
      text.OpenObject();
      text.Close();
      text.OpenArray();
      text.Integer(-42);
      text.Boolean(true);
      text.Null();
      text.Tree(inner);
      text.Close();
      text.Close();
      tree[s] = Json::array({s, Json::object(), Json::array({-42, true, nullptr, inner})});
    }
    text.Close();
    EXPECT_EQ(text.Take(), layout == JsonLayout::Compact ? tree.dump() : tree.dump(2));
  }
}

// Compact, as the page's answers are: bytes that are not UTF-8 written as
// U+FFFD, as the tree writes them with its replacing handler.
TEST(JsonTextTest, BrokenTextReplacedInTheCompactLayout) {
  // In turn: a three-byte sequence cut short, a byte UTF-8 never uses, an overlong form, an
  // encoded surrogate, and valid text that must come through unchanged.
  for (const std::string broken : {"\xe2\x82", "ab\xff", "\xc0\xaf", "\xed\xa0\x80", "ok"}) {
    JsonText text(JsonLayout::Compact);
    text.OpenArray();
    text.String(broken);
    // The broken text is both key and value here, so replacement is checked in each place, and
    // through Tree as well as String.
    text.Tree(Json::object({{broken, broken}}));
    text.Close();
    const Json tree = Json::array({broken, Json::object({{broken, broken}})});
    // An indent of -1 keeps everything on one line, and false leaves non-ASCII characters
    // unescaped.
    EXPECT_EQ(text.Take(), tree.dump(-1, ' ', false, Json::error_handler_t::replace));
  }
}

// Bytes that are not UTF-8: both refuse them alike.
TEST(JsonTextTest, BrokenTextRefusedAsTheTreeRefusesIt) {
  for (const std::string broken : {"\xe2\x82", "ab\xff", "\xc0\xaf", "\xed\xa0\x80"}) {
    std::string why;
    try {
      Json(broken).dump(2);
    } catch (const nlohmann::json::exception& e) {
      why = e.what();
    }
    // Without a message from the tree there would be nothing to compare the writer's with.
    ASSERT_FALSE(why.empty());
    try {
      JsonText text;
      text.String(broken);
      // Reached only if String returns instead of throwing.
      ADD_FAILURE() << "broken UTF-8 written";
    } catch (const nlohmann::json::exception& e) {
      EXPECT_EQ(why, e.what());
    }
  }
}

// Parameters are passed as text, so the fitting works from the value rounded to three decimals:
// 523.41678 becomes "523.417".
std::string Text(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// The result's text both ways, with and without a script's name.
void ExpectSameText(const FittingResult& r) {
  // Guards the dereference below. It leaves only this function, so the calling loop goes on to its
  // next piece.
  ASSERT_TRUE(r.transition);
  const GeneralResult& t = *r.transition;
  EXPECT_EQ(GeneralJsonText(t.calculation, t.report), GeneralJson(t.calculation, t.report).dump(2));
  Json j = FittingJson(r);
  // A key the ordered tree lacks goes in at its end, which fixes where the text writer must put
  // the script's name.
  j["script_file"] = "the piece.scr";
  EXPECT_EQ(FittingJsonText(r, "the piece.scr"), j.dump(2));
}

// Options drawn at random: pieces, strips, a turn onto a sheet, connectors.
ShopOptions RandomOptions(std::mt19937& rng, bool pieces) {
  std::uniform_real_distribution<double> strip(0, 15), sheet(800, 3000), unit(0, 1);
  ShopOptions o;
  // With pieces false the default count stays and no number is drawn. Adding or removing a draw
  // anywhere here changes every later random piece.
  if (pieces) o.pieces = std::vector<int>{1, 2, 4}[rng() % 3];
  if (unit(rng) < 0.5) {
    o.seam_first = strip(rng);
    o.seam_second = strip(rng);
    o.bottom = strip(rng);
    o.top = strip(rng);
  }
  if (unit(rng) < 0.3) o.rotate = BlankTurn::Best;
  if (unit(rng) < 0.3) o.sheet = SheetSize{sheet(rng), sheet(rng)};
  if (unit(rng) < 0.3) {
    const ConnectorTable table = DefaultConnectors();
    EXPECT_EQ(ParseConnector("pittsburgh", ConnectorEdge::Seam, table, o.connectors.seam), "");
    EXPECT_EQ(ParseConnector("flange", ConnectorEdge::Top, table, o.connectors.top), "");
    // Comes last, once the strips are drawn and both connectors are parsed into the options.
    ApplyConnectors(o);
  }
  return o;
}

TEST(JsonTextTest, TransitionsReadAsTheTreeWritesThem) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> side(200, 900), top(100, 500), shift(-150, 150), height(250, 900),
      tilt(-25, 25), unit(0, 1);
  const Fitting f = *FindFitting("transition");
  int checked = 0;
  for (int i = 0; i < 40; ++i) {
    // A round section reads "d523.417", a rectangular one "523.417x310.250".
    const std::string bottom = unit(rng) < 0.3 ? "d" + Text(side(rng)) : Text(side(rng)) + "x" + Text(side(rng));
    const std::string upper = unit(rng) < 0.6 ? "d" + Text(top(rng)) : Text(top(rng)) + "x" + Text(top(rng));
    ParameterTexts texts = {{"bottom", bottom}, {"top", upper}, {"A3", Text(shift(rng))},
                            {"B3", Text(shift(rng))}, {"H", Text(height(rng))}};
    if (unit(rng) < 0.5) {
      texts["tilt-a"] = Text(tilt(rng));
      texts["tilt-b"] = Text(tilt(rng));
    }
    const FittingResult r = f.run(texts, RandomOptions(rng, true), RunFlags{});
    // Some random combinations are refused; they are skipped and not counted.
    if (r.failure) continue;
    ExpectSameText(r);
    ++checked;
  }
  // Over half of the 40 draws must succeed, or the test could pass having compared next to
  // nothing.
  EXPECT_GT(checked, 20);
}

TEST(JsonTextTest, MitresAndElbowsReadAsTheTreeWritesThem) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> side(150, 700), angle(-40, 40), turn(20, 180), unit(0, 1);
  const Fitting mitre = *FindFitting("mitre"), elbow = *FindFitting("elbow");
  int checked = 0;
  for (int i = 0; i < 30; ++i) {
    const double a = side(rng);
    const std::string section = unit(rng) < 0.5 ? "d" + Text(a) : Text(a) + "x" + Text(side(rng));
    const FittingResult m = mitre.run({{"section", section}, {"H", Text(side(rng) + 300)},
                                       {"bottom-angle", Text(angle(rng))}, {"top-angle", Text(angle(rng))}},
                                      RandomOptions(rng, false), RunFlags{});
    if (!m.failure) {
      ExpectSameText(m);
      ++checked;
    }
    // The elbow reuses the mitre's section. It gets 3 to 7 gores and a radius of one to two times
    // a: 400 gives 400 to 800.
    ParameterTexts texts = {{"section", section}, {"angle", Text(turn(rng))},
                            {"gores", std::to_string(3 + rng() % 5)}, {"radius", Text(a * (1 + unit(rng)))}};
    if (unit(rng) < 0.3) texts["seam"] = Text(angle(rng) + 90);
    // A round far end at 0.8 of a: 400 gives "d320.000".
    if (unit(rng) < 0.3) texts["to"] = "d" + Text(a * 0.8);
    const FittingResult e = elbow.run(texts, RandomOptions(rng, false), RunFlags{});
    if (!e.failure) {
      ExpectSameText(e);
      ++checked;
    }
  }
  // Each fitting can add at most 30, so passing 30 needs results from both.
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace pertrak
