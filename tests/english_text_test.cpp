// Everything a fitting tells in English: its catalogue entry, report,
// drawing, marking table, card and template hold no Russian word. Point
// names (н0, в12', н, в) are the same in both languages and are passed
// over. Russian output stays as it was, which the golden files check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cyrillic_text.h"
#include "input/connector.h"
#include "input/say.h"
#include "output/fitting_catalogue.h"
#include "output/marking_table.h"

namespace pertrak {
namespace {

// Looks at one two-byte UTF-8 letter starting at byte i. The length test comes first, so an index
// at or past the end, or on the last byte, answers false instead of making substr throw.
bool CyrillicLetterAt(std::string_view s, std::size_t i) {
  return i + 1 < s.size() && testing::HasCyrillic(s.substr(i, 2));
}

// `text` without its point names: a н or в (U+043D, U+0432) that no other
// Russian letter touches.
std::string WithoutPointNames(std::string_view text) {
  // Goes byte by byte and drops a lone н or в, while the digits and marks of its name stay: "н0"
  // becomes "0". In "низ" the н is followed by и, so the word is kept whole and still counts as
  // Russian.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool letter = text.compare(i, 2, "н") == 0 || text.compare(i, 2, "в") == 0;
    // Neighbours lie two bytes away, the width of a Cyrillic letter in UTF-8. The i >= 2 test must
    // stand before the subtraction, since i is unsigned and would wrap round near the start of the
    // text.
    if (letter && !(i >= 2 && CyrillicLetterAt(text, i - 2)) && !CyrillicLetterAt(text, i + 2)) {
      // Steps over the letter's first byte and leaves the second to the loop's own increment;
      // without it half a letter would reach the output.
      ++i;
      continue;
    }
    out += text[i];
  }
  return out;
}

// Gathers findings instead of failing at the first one, so a single run lists the Russian texts of
// a fitting together. The text is kept as it was told, point names included, behind the place
// where it was found.
struct Told {
  std::vector<std::string> russian;  // every text found with a Russian word
  void Look(std::string_view where, std::string_view text) {
    if (testing::HasCyrillic(WithoutPointNames(text))) russian.push_back(std::string(where) + ": " + std::string(text));
  }
};

// Serves both the result's own scene and the separate one the template carries.
void LookAtScene(Told& told, const PatternScene& scene) {
  for (const SceneLabel& l : scene.labels) told.Look("scene label", l.text);
  for (const SceneBlank& b : scene.blanks) told.Look("scene blank", b.size);
  for (const std::string& n : scene.notes) told.Look("scene note", n);
}

// Walks the texts a result holds directly, then those it makes on demand. The template and the
// card are callables that may be unset, so each is tested before it is called.
void LookAtResult(Told& told, const FittingResult& r) {
  for (const std::string& line : r.lines) told.Look("report", line);
  LookAtScene(told, r.scene);
  for (const MarkRow& m : r.table.marks) told.Look("marking", m.how);
  for (const BenchRow& b : r.table.bench) {
    told.Look("bench kind", b.kind);
    told.Look("bench value", b.value);
  }
  for (const auto& [name, value] : r.table.totals) {
    told.Look("total", name);
    told.Look("total", value);
  }
  // The CSV is looked at as one string, so a finding here quotes the whole table.
  told.Look("marking csv", MarkingCsv(r.table, CsvForm::Plain));
  for (const auto& [at, name] : r.solid.names) told.Look("3D name", name);
  if (r.template_content) {
    const PdfContent pdf = r.template_content();
    told.Look("template title", pdf.title);
    told.Look("template blank", pdf.blank_line);
    for (const std::string& line : pdf.report_lines) told.Look("template", line);
    LookAtScene(told, pdf.scene);
  }
  if (r.card) {
    const CardPlan card = r.card();
    told.Look("card job", card.job_line);
    for (const CardPiece& p : card.pieces) {
      told.Look("card heading", p.heading);
      for (const std::string& line : p.lines) told.Look("card", line);
      for (const CardFold& f : p.folds) told.Look("card fold", f.text);
    }
    for (const CardPage& page : card.pages) {
      for (const CardText& t : page.texts) told.Look("card page", t.text);
    }
  }
}

// The catalogue's texts are the keys that Say looks up. One without an English entry comes back
// unchanged, in Russian, and so ends up among the findings.
void LookAtInfo(Told& told, const FittingInfo& info) {
  told.Look("title", Say(Language::English, info.title));
  told.Look("3D title", Say(Language::English, info.solid_title));
  for (const FittingParameter& p : info.parameters) {
    told.Look("label", Say(Language::English, p.label));
    told.Look("measures", Say(Language::English, p.measures));
    told.Look("bounds", Say(Language::English, p.bounds));
    for (const std::string& c : p.choice_labels) told.Look("choice", Say(Language::English, c));
  }
}

// The rows below fill this by position, so the order of the fields matters. {"rect", {{"seam",
// "III"}}, 2, 8, 0, 12, 0, nullptr, nullptr, true} asks for 2 pieces, seam_first 8, bottom 12, no
// connectors and the bench.
struct Case {
  const char* fitting;
  ParameterTexts texts;
  int pieces = 1;
  double seam_first = 0, seam_second = 0, bottom = 0, top = 0;
  const char* seam_connector = nullptr;
  const char* end_connector = nullptr;
  bool bench = false;
};

// Builds the shop options for a case. ApplyConnectors comes last because it works on the
// allowances and connectors set before it.
ShopOptions OptionsOf(const Case& c) {
  ShopOptions o;
  o.language = Language::English;
  o.pieces = c.pieces;
  o.seam_first = c.seam_first;
  o.seam_second = c.seam_second;
  o.bottom = c.bottom;
  o.top = c.top;
  const ConnectorTable table = DefaultConnectors();
  // An empty string from ParseConnector means the name was accepted. EXPECT is used because an
  // ASSERT cannot stand in a function that returns a value.
  if (c.seam_connector) EXPECT_EQ(ParseConnector(c.seam_connector, ConnectorEdge::Seam, table, o.connectors.seam), "");
  if (c.end_connector) {
    // The one end connector goes on both edges, parsed separately for each.
    EXPECT_EQ(ParseConnector(c.end_connector, ConnectorEdge::Bottom, table, o.connectors.bottom), "");
    EXPECT_EQ(ParseConnector(c.end_connector, ConnectorEdge::Top, table, o.connectors.top), "");
  }
  ApplyConnectors(o);
  return o;
}

TEST(EnglishText, EveryFittingTellsItsResultInEnglish) {
  const std::vector<Case> cases = {
      {"rect", {}},
      {"rect", {{"seam", "III"}}, 2, 8, 0, 12, 0, nullptr, nullptr, true},
      {"rect", {{"A3", "-40.5"}}, 4, 0, 0, 0, 0, "pittsburgh", "drive", true},
      {"transition", {}},
      {"transition", {{"bottom", "700x500r60"}, {"top", "o400x250"}, {"seam", "200.5"}}, 2, 10, 5, 8, 8},
      {"transition", {{"tilt-a", "25"}, {"tilt-b", "-10.5"}, {"top", "d250"}}, 4, 0, 0, 0, 0, "snap-lock",
       "flange"},
      {"mitre", {}},
      {"mitre", {{"section", "400x300r40"}, {"bottom-angle", "20"}, {"top-angle", "-12.5"}}, 1, 10, 0, 6, 6},
      {"elbow", {}},
      {"elbow", {{"section", "500x300"}, {"to", "d280"}, {"gores", "4"}, {"angle", "60"}}, 1, 0, 0, 0, 0,
       "lap", "drive"},
      {"elbow", {{"section", "o500x250"}, {"seam", "95"}, {"radius", "900"}}},
  };
  // Told is made anew for each fitting and shared by its cases. A fitting with no case of its own
  // still has its catalogue entry looked at.
  for (const Fitting& f : FittingCatalogue()) {
    Told told;
    LookAtInfo(told, f.info);
    for (const Case& c : cases) {
      if (f.info.id != c.fitting) continue;
      RunFlags flags;
      // The bench is asked for only where the fitting lists it as a parameter it takes.
      flags.bench = c.bench && f.info.Takes("bench");
      const FittingResult r = f.run(c.texts, OptionsOf(c), flags);
      // A refused case has no result worth reading, so the test stops here instead of passing on
      // empty texts.
      ASSERT_FALSE(r.failure) << f.info.id << ": " << r.failure->message;
      LookAtResult(told, r);
    }
    std::string all;
    for (const std::string& t : told.russian) all += "\n  " + t;
    EXPECT_TRUE(told.russian.empty()) << f.info.id << " tells " << told.russian.size() << " texts in Russian:" << all;
  }
}

TEST(EnglishText, RefusalsAreInEnglish) {
  const std::vector<std::pair<const char*, ParameterTexts>> refused = {
      {"rect", {{"H", "1"}}},         {"rect", {{"B1", "abc"}}},          {"rect", {{"seam", "9-M"}}},
      {"transition", {{"top", "x5"}}}, {"transition", {{"tilt-a", "89"}}}, {"mitre", {{"top-angle", "95"}}},
      {"elbow", {{"radius", "100"}}},  {"elbow", {{"gores", "1"}}},       {"elbow", {{"angle", "abc"}}},
  };
  ShopOptions english;
  english.language = Language::English;
  for (const auto& [id, texts] : refused) {
    // These ids must be in the catalogue, as the pointer from FindFitting is used at once.
    const FittingResult r = FindFitting(id)->run(texts, english, RunFlags{});
    ASSERT_TRUE(r.failure) << id;
    // The raw text is checked here, with no point names passed over. The field's name counts as
    // well as the message.
    EXPECT_FALSE(testing::HasCyrillic(r.failure->field + r.failure->message)) << r.failure->message;
    // An empty message would pass the check for Russian letters, so it is ruled out separately.
    EXPECT_FALSE(r.failure->message.empty());
  }
}

TEST(EnglishText, TemplatesTakeTheirValuesInTheirOwnOrder) {
  // A Russian template fills in order; the English one may reorder.
  EXPECT_EQ(SayWith(Language::Russian, "Звено {} из {}", {"2", "5"}), "Звено 2 из 5");
  EXPECT_EQ(Say(Language::Russian, "мм"), "мм");
  EXPECT_EQ(Say(Language::English, "мм"), "mm");
  // A text the catalogue lacks comes back as it is, for the tests above to find.
  EXPECT_EQ(Say(Language::English, "нет такого текста"), "нет такого текста");
  // Say hands back an unknown text without any sign of it; HasEnglish is how a caller can tell
  // that the entry is lacking.
  EXPECT_FALSE(HasEnglish("нет такого текста"));
}

}  // namespace
}  // namespace pertrak
