// Jobs of every fitting of the catalogue: what a job holds (its fitting,
// its parameters' texts, the shop options and the bench) comes back from
// its document whatever the fitting; older documents read into the same
// members; a rectangular job is still saved as version 1, byte for byte;
// and a version-3 document that names what its fitting does not have is
// refused naming it.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "export/job_document.h"
#include "input/float_text.h"
#include "input/number_text.h"
#include "input/shown_text.h"
#include "output/fitting_catalogue.h"
#include "tests/cli_fixture.h"
#include "tests/cyrillic_text.h"

namespace pertrak {
namespace {

using testing::HasCyrillic;

// Every parameter of `info` at its default.
ParameterTexts Defaults(const FittingInfo& info) {
  ParameterTexts texts;
  for (const FittingParameter& p : info.parameters) texts[p.name] = p.default_text;
  return texts;
}

// Another text for each parameter than its default: a choice's last
// value, any other text with a digit more.
ParameterTexts Changed(const FittingInfo& info) {
  ParameterTexts texts;
  for (const FittingParameter& p : info.parameters) {
    texts[p.name] = p.choices.empty() ? p.default_text + "7" : p.choices.back();
  }
  return texts;
}

// The shop options away from their defaults, those the fitting takes.
ShopOptions ChangedOptions(const FittingInfo& info) {
  ShopOptions o;
  if (info.Takes("pieces")) o.pieces = 4;
  if (info.Takes("strips")) {
    o.seam_first = 7.5;
    o.seam_second = 10;
    o.bottom = 12;
    o.top = 0.25;
  }
  if (info.Takes("turn")) o.rotate = BlankTurn::Best;
  if (info.Takes("sheet")) o.sheet = SheetSize{1250, 2500};
  return o;
}

void ExpectSameOptions(const ShopOptions& a, const ShopOptions& b) {
  EXPECT_EQ(a.pieces, b.pieces);
  EXPECT_EQ(a.seam_first, b.seam_first);
  EXPECT_EQ(a.seam_second, b.seam_second);
  EXPECT_EQ(a.bottom, b.bottom);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.rotate, b.rotate);
  ASSERT_EQ(a.sheet.has_value(), b.sheet.has_value());
  if (a.sheet) {
    EXPECT_EQ(a.sheet->width, b.sheet->width);
    EXPECT_EQ(a.sheet->height, b.sheet->height);
  }
}

// Each fitting's job, at its defaults and with everything changed, comes
// back from its document as it was.
TEST(JobV3Test, EveryFittingsJobComesBackFromItsDocument) {
  const std::vector<Fitting> catalogue = FittingCatalogue();
  ASSERT_GE(catalogue.size(), 2u);
  for (const Fitting& fitting : catalogue) {
    const FittingInfo& info = fitting.info;
    struct Case {
      const char* what;
      Job job;
      ParameterTexts parameters;  // as read back: every parameter
    };
    const Case cases[] = {
        {"defaults", MakeJob(info.id, {}, ShopOptions(), false), Defaults(info)},
        {"all changed", MakeJob(info.id, Changed(info), ChangedOptions(info), info.Takes("bench")), Changed(info)},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(info.id + ", " + c.what);
      EXPECT_EQ(c.job.parameters, c.parameters);
      const std::string document = JobDocument(c.job);
      const JobRead read = ParseJob(document);
      ASSERT_TRUE(read.ok) << read.error << "\n" << document;
      EXPECT_EQ(read.job.fitting, info.id);
      EXPECT_EQ(read.job.parameters, c.parameters);
      ExpectSameOptions(read.job.options, c.job.options);
      EXPECT_EQ(read.job.bench, c.job.bench);
      // Read and written again, the same document.
      EXPECT_EQ(JobDocument(read.job), document);
    }
  }
}

// What the document of each fitting's job holds: a version the reader
// takes, the fitting by its id where version 1 does not hold it, and
// every option the fitting takes as that option's members.
TEST(JobV3Test, DocumentsKeepOnlyWhatTheFittingTakes) {
  for (const Fitting& fitting : FittingCatalogue()) {
    const FittingInfo& info = fitting.info;
    SCOPED_TRACE(info.id);
    ShopOptions all;
    all.pieces = 2;
    all.seam_first = all.seam_second = all.bottom = all.top = 3;
    all.rotate = BlankTurn::Best;
    all.sheet = SheetSize{1000, 2000};
    const nlohmann::json document = nlohmann::json::parse(JobDocument(MakeJob(info.id, {}, all, true)));
    const int version = document["version"];
    ASSERT_TRUE(version == 1 || version == 3) << document.dump();
    if (version == 3) {
      EXPECT_EQ(document["fitting"], info.id);
      // A level top's tilts are left out, as jobs had them before there
      // were tilts (job_tilt_test).
      const std::size_t level = info.id == "transition" ? 2 : 0;
      EXPECT_EQ(document["parameters"].size(), info.parameters.size() - level);
    }
    const struct {
      const char* option;
      std::vector<const char*> keys;
    } options[] = {{"pieces", {"pieces"}},
                   {"strips", {"seam_allowance", "bottom_allowance", "top_allowance"}},
                   {"turn", {"rotate"}},
                   {"sheet", {"sheet"}},
                   {"bench", {"bench"}}};
    for (const auto& o : options) {
      for (const char* key : o.keys) {
        EXPECT_EQ(document["options"].contains(key), info.Takes(o.option)) << key << " in " << document.dump();
      }
    }
  }
}

// A job built by setting its members, not by MakeJob, as a front end may:
// the parameters it leaves out take their defaults, and the members the
// older callers read come back from the document.
TEST(JobV3Test, JobsBuiltFromFittingAndParametersAreWrittenFromThem) {
  Job transition;
  transition.fitting = "transition";
  transition.parameters = {{"top", "o600x300"}, {"seam", "90.5"}, {"divisions", "12"}, {"dims", "inside"}};
  transition.options.top = 5;
  JobRead read = ParseJob(JobDocument(transition));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.job.fitting, "transition");
  EXPECT_EQ(read.job.parameters.at("top"), "o600x300");
  EXPECT_EQ(read.job.parameters.at("bottom"), "600x500");
  EXPECT_EQ(read.job.options.top, 5);
  EXPECT_TRUE(read.job.IsGeneral());
  EXPECT_EQ(read.job.top, "o600x300");
  EXPECT_EQ(read.job.bottom, "600x500");
  EXPECT_EQ(read.job.seam_deg, 90.5);
  EXPECT_EQ(read.job.divisions, 12);
  EXPECT_EQ(read.job.options.dims, DimsMeasure::Inside);

  Job rect;
  rect.fitting = "rect";
  rect.parameters = {{"H", "420"}, {"seam", "III"}, {"dims", "mean"}};
  rect.bench = true;
  read = ParseJob(JobDocument(rect));
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.job.fitting, "rect");
  EXPECT_EQ(read.job.parameters.at("H"), "420");
  EXPECT_EQ(read.job.parameters.at("seam"), "III");
  EXPECT_EQ(read.job.parameters.at("A1"), Defaults(FindFitting("rect")->info).at("A1"));
  EXPECT_FALSE(read.job.IsGeneral());
  EXPECT_EQ(read.job.texts.H, "420");
  EXPECT_EQ(read.job.options.seam, (CutPlace{true, 2}));
  EXPECT_EQ(read.job.options.dims, DimsMeasure::Mean);
  EXPECT_TRUE(read.job.bench);

  // MakeJob fills the older members the same way.
  const Job made = MakeJob("transition", transition.parameters, transition.options, false);
  EXPECT_EQ(made.top, "o600x300");
  EXPECT_EQ(made.seam_deg, 90.5);
  EXPECT_EQ(made.divisions, 12);
  EXPECT_EQ(made.options.dims, DimsMeasure::Inside);
}

// Versions 1 and 2 read into the fitting and its parameters; the shop
// options and the bench stay in their members.
TEST(JobV3Test, OlderDocumentsReadIntoTheirFittingAndParameters) {
  const std::string rect_fields =
      R"("fields": {"H": "300", "S": "0,5", "A1": "400", "B1": "500", "A2": "200", "B2": "250", "A3": "-20", "B3": "10"})";
  const std::string general_fields =
      R"("fields": {"bottom": "600x500r50", "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "1"})";
  const ParameterTexts rect_texts = {{"H", "300"},  {"S", "0.5"},  {"A1", "400"}, {"B1", "500"},
                                     {"A2", "200"}, {"B2", "250"}, {"A3", "-20"}, {"B3", "10"}};
  auto rect = [&](const char* seam, const char* dims) {
    ParameterTexts texts = rect_texts;
    texts["seam"] = seam;
    texts["dims"] = dims;
    return texts;
  };
  auto general = [](const char* seam, const char* divisions, const char* dims) {
    return ParameterTexts{{"bottom", "600x500r50"}, {"top", "d300"}, {"A3", "60"},
                          {"B3", "-40"},           {"H", "400"},    {"S", "1"},
                          {"seam", seam},          {"divisions", divisions}, {"dims", dims}};
  };
  struct Case {
    std::string document;
    const char* fitting;
    ParameterTexts parameters;
    int pieces;
    bool bench;
  };
  const Case cases[] = {
      {R"({"format": "pertrak-job", "version": 1, )" + rect_fields + "}", "rect", rect("2-M2", "allowance"), 1,
       false},
      {R"({"format": "pertrak-job", "version": 1, )" + rect_fields +
           R"(, "options": {"seam": "I", "dims": "outside", "pieces": 2, "bench": true})" + "}",
       "rect", rect("I", "outside"), 2, true},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "rectangular", )" + rect_fields +
           R"(, "options": {"seam": "0-M", "dims": "mean", "pieces": 4})" + "}",
       "rect", rect("0-M", "mean"), 4, false},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + general_fields + "}", "transition",
       general("270", "24", "outside"), 1, false},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + general_fields +
           R"(, "options": {"seam_deg": 90.25, "divisions": "16", "dims": "inside", "pieces": 2})" + "}",
       "transition", general("90.25", "16", "inside"), 2, false},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + general_fields +
           R"(, "options": {"seam_deg": "-45,5", "divisions": 8.0, "dims": "allowance"})" + "}",
       "transition", general("-45.5", "8", "allowance"), 1, false},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + general_fields +
           R"(, "options": {"seam_deg": -0.0, "divisions": 360})" + "}",
       "transition", general("0", "360", "outside"), 1, false},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + general_fields +
           R"(, "options": {"seam_deg": 1e-7})" + "}",
       "transition", general("1e-07", "24", "outside"), 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const JobRead read = ParseJob(c.document);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.job.fitting, c.fitting);
    EXPECT_EQ(read.job.parameters, c.parameters);
    EXPECT_EQ(read.job.options.pieces, c.pieces);
    EXPECT_EQ(read.job.bench, c.bench);
    // Every parameter is one of the fitting's.
    const std::optional<Fitting> fitting = FindFitting(read.job.fitting);
    ASSERT_TRUE(fitting);
    EXPECT_FALSE(UnknownParameter(fitting->info, read.job.parameters));
  }
}

// The general transition's seam as its parameter's text (`text`), read
// from a version-2 document holding `seam` as a number.
std::string SeamText(double seam) {
  const std::string document =
      R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "d400",)"
      R"( "top": "d200", "A3": "0", "B3": "0", "H": "300", "S": "1"}, "options": {"seam_deg": )" +
      nlohmann::json(seam).dump() + "}}";
  const JobRead read = ParseJob(document);
  EXPECT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.job.seam_deg, seam);
  return read.ok ? read.job.parameters.at("seam") : std::string();
}

// The general transition's seam, a direction of any value, becomes the
// shortest text that the fitting reads back as the same number.
TEST(JobV3Test, AGeneralSeamBecomesTheShortestTextThatReadsBackTheSame) {
  auto check = [](double seam) {
    const std::string text = SeamText(seam);
    double back = 0;
    ASSERT_TRUE(ReadDegrees(text, back)) << text;
    EXPECT_EQ(back, seam) << text;
    // No shorter than the shortest text of the double, and that one
    // whenever it reads back the same.
    const std::string shortest = ShortestText(seam);
    EXPECT_GE(text.size(), shortest.size());
    if (ReadDegrees(shortest, back) && back == seam) EXPECT_EQ(text, shortest);
  };
  std::mt19937_64 random(26);
  std::uniform_real_distribution<double> degrees(-720, 720);
  for (int i = 0; i < 3000; ++i) check(degrees(random));
  // Directions whose shortest text (of 16 digits) the fitting reads a unit
  // in the last place away, as it does for some 2 in 100,000 of them.
  for (const double seam : {-378.48093857318503, -315.48651916408693, -315.93752308350207}) {
    SCOPED_TRACE(ShortestText(seam));
    double back = 0;
    ASSERT_TRUE(ReadDegrees(ShortestText(seam), back));
    ASSERT_NE(back, seam);
    check(seam);
  }
}

// A rectangular job is saved as version 1 exactly as before version 3
// was written: the document below is what the writer made then for this
// job, whether the job is built as the older callers build it or from its
// parameters.
TEST(JobV3Test, ARectangularJobIsStillSavedAsVersion1ByteForByte) {
  const std::string before = R"({
    "fields": {
        "A1": "612.5",
        "A2": "300",
        "A3": "-35",
        "B1": "480",
        "B2": "210",
        "B3": "40",
        "H": "420",
        "S": "0,8"
    },
    "format": "pertrak-job",
    "options": {
        "bench": true,
        "bottom_allowance": 12.0,
        "dims": "inside",
        "pieces": 2,
        "rotate": "best",
        "seam": "I",
        "seam_allowance": [
            7.5,
            10.0
        ],
        "sheet": [
            1250.0,
            2500.0
        ],
        "top_allowance": 0.25
    },
    "version": 1
}
)";
  const std::string plain_before = R"({
    "fields": {
        "A1": "500",
        "A2": "200",
        "A3": "80",
        "B1": "600",
        "B2": "150",
        "B3": "100",
        "H": "300",
        "S": "0.5"
    },
    "format": "pertrak-job",
    "options": {
        "bottom_allowance": 0.0,
        "dims": "allowance",
        "pieces": 1,
        "rotate": "none",
        "seam": "2-M2",
        "seam_allowance": [
            0.0,
            0.0
        ],
        "top_allowance": 0.0
    },
    "version": 1
}
)";
  ShopOptions o;
  o.pieces = 2;
  o.seam_first = 7.5;
  o.seam_second = 10;
  o.bottom = 12;
  o.top = 0.25;
  o.rotate = BlankTurn::Best;
  o.sheet = SheetSize{1250, 2500};
  Job old;
  old.texts = {"420", "0,8", "612.5", "480", "300", "210", "-35", "40"};
  old.options = o;
  old.options.seam = CutPlace{true, 0};
  old.options.dims = DimsMeasure::Inside;
  old.bench = true;
  const ParameterTexts parameters = {{"H", "420"},  {"S", "0,8"},  {"A1", "612.5"}, {"B1", "480"},
                                     {"A2", "300"}, {"B2", "210"}, {"A3", "-35"},   {"B3", "40"},
                                     {"seam", "I"}, {"dims", "inside"}};
  Job members;
  members.fitting = "rect";
  members.parameters = parameters;
  members.options = o;
  members.bench = true;
  EXPECT_EQ(JobDocument(old), before);
  EXPECT_EQ(JobDocument(MakeJob("rect", parameters, o, true)), before);
  EXPECT_EQ(JobDocument(members), before);
  EXPECT_EQ(JobDocument(Job()), plain_before);
  EXPECT_EQ(JobDocument(MakeJob("rect", {}, ShopOptions(), false)), plain_before);
  // Read and saved again, the same bytes, but for the decimal comma the
  // reader has always made a point.
  for (const std::string& document : {before, plain_before}) {
    const JobRead read = ParseJob(document);
    ASSERT_TRUE(read.ok) << read.error;
    std::string expected = document;
    if (const std::size_t comma = expected.find("0,8"); comma != std::string::npos) expected[comma + 1] = '.';
    EXPECT_EQ(JobDocument(read.job), expected);
  }
}

// A rectangular job whose seam or measure version 1 cannot name keeps
// its text in version 3, where the fitting's own run judges it.
TEST(JobV3Test, ARectangularJobVersion1CannotHoldIsSavedAsVersion3) {
  for (const char* seam : {"north", "2-m2", ""}) {
    SCOPED_TRACE(seam);
    const Job job = MakeJob("rect", {{"seam", seam}}, ShopOptions(), false);
    const std::string document = JobDocument(job);
    EXPECT_EQ(nlohmann::json::parse(document)["version"], 3);
    const JobRead read = ParseJob(document);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.job.parameters.at("seam"), seam);
  }
}

// A version-3 document naming what its fitting does not have is refused,
// naming that thing, in English and in Russian.
TEST(JobV3Test, Version3RefusalsNameWhatIsWrong) {
  auto v3 = [](const std::string& rest) { return R"({"format": "pertrak-job", "version": 3, )" + rest + "}"; };
  struct Case {
    std::string document;
    std::string english, russian;  // a part of each
  };
  const Case cases[] = {
      {v3(R"("fitting": "widget", "parameters": {})"), "fitting \"widget\" is not one this program lays out",
       "«widget» программе не известен"},
      {v3(R"("parameters": {})"), "\"fitting\" is missing", "\"fitting\" не указан"},
      {v3(R"("fitting": 7, "parameters": {})"), "\"fitting\" is missing or not a text", "\"fitting\""},
      {v3(R"("fitting": "rect")"), "\"parameters\" is missing or not an object", "\"parameters\""},
      {v3(R"("fitting": "rect", "parameters": ["H"])"), "\"parameters\" is missing or not an object",
       "\"parameters\""},
      {v3(R"("fitting": "rect", "parameters": {"bottom": "d300"})"), "parameter bottom is not one of fitting rect",
       "нет параметра «bottom»"},
      {v3(R"("fitting": "transition", "parameters": {"A1": "500"})"),
       "parameter A1 is not one of fitting transition", "нет параметра «A1»"},
      {v3(R"("fitting": "rect", "parameters": {"H": 300})"), "parameter H is not a text", "параметр H записан не текстом"},
      {v3(R"("fitting": "transition", "parameters": {"divisions": null})"), "parameter divisions is not a text",
       "параметр divisions записан не текстом"},
      {v3(R"("fitting": "transition", "parameters": {}, "options": {"bench": true})"),
       "option bench: fitting transition does not take it", "параметр bench к детали"},
      {v3(R"("fitting": "rect", "parameters": {}, "options": {"seam": "I"})"),
       "option seam: it is a parameter of fitting rect", "seam — параметр детали"},
      {v3(R"("fitting": "transition", "parameters": {}, "options": {"seam_deg": 90})"),
       "option seam_deg is not an option of a job", "«seam_deg»"},
      {v3(R"("fitting": "rect", "parameters": {}, "options": {"pieces": 3})"), "option pieces: give 1, 2 or 4",
       "параметр pieces не читается. Деталей: "},
      {v3(R"("fitting": "rect", "parameters": {}, "options": [1])"), "\"options\" is not an object", "\"options\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const JobRead read = ParseJob(c.document);
    ASSERT_FALSE(read.ok);
    EXPECT_NE(read.error.find(c.english), std::string::npos) << read.error;
    EXPECT_NE(read.russian.find(c.russian), std::string::npos) << read.russian;
    EXPECT_FALSE(HasCyrillic(read.error)) << read.error;
    EXPECT_TRUE(HasCyrillic(read.russian)) << read.russian;
    EXPECT_TRUE(read.russian.ends_with('.')) << read.russian;
  }
}

// pertrak-cli --job runs a version-3 job as it runs the same job in
// version 1 or 2.
class JobV3CliTest : public testing::CliTest {};

TEST_F(JobV3CliTest, TheCommandLineRunsAVersion3JobAsTheOlderOne) {
  const std::pair<std::string, std::string> pairs[] = {
      {R"({"format": "pertrak-job", "version": 1, "fields": {"H": "300", "S": "0.5", "A1": "400", "B1": "500",)"
       R"( "A2": "200", "B2": "250", "A3": "20", "B3": "10"}, "options": {"seam": "III", "pieces": 2, "bench": true}})",
       R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {"H": "300", "S": "0.5",)"
       R"( "A1": "400", "B1": "500", "A2": "200", "B2": "250", "A3": "20", "B3": "10", "seam": "III"},)"
       R"( "options": {"pieces": 2, "bench": true}})"},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "600x500",)"
       R"( "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "0.5"},)"
       R"( "options": {"seam_deg": 90, "divisions": 12, "top_allowance": 5}})",
       R"({"format": "pertrak-job", "version": 3, "fitting": "transition", "parameters": {"seam": "90",)"
       R"( "divisions": "12"}, "options": {"top_allowance": 5}})"},
  };
  for (const auto& [older, newer] : pairs) {
    SCOPED_TRACE(newer);
    std::ofstream(dir_ / "older.pertrak-job") << older;
    std::ofstream(dir_ / "newer.pertrak-job") << newer;
    const testing::CliRun expected = Cli("--job older.pertrak-job");
    ASSERT_EQ(expected.status, 0) << expected.err;
    const testing::CliRun run = Cli("--job newer.pertrak-job");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
  }
}

}  // namespace
}  // namespace pertrak
