// Connectors by name on pertrak-cli: what it refuses, the table it reads
// (the settings folder's, or --connectors), the strips the names put on
// every fitting that takes strips, a batch's connector columns, and every
// output unchanged without them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/cli_fixture.h"
#include "tests/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using pertrak::testing::CliRun;
using pertrak::testing::CliTest;
using pertrak::testing::ScratchDir;
using pertrak::testing::StatusCase;
using pertrak::testing::Written;

// The names stand for the widths in kTyped: in the built-in table pittsburgh has strips of 25 and
// 6 mm, drive one of 13 and flange one of 35. The tests compare runs of the two lines, so a change
// to one needs the same change to the other.
constexpr const char* kNamed = "--seam-connector pittsburgh --bottom-connector drive --top-connector flange";
// The seam's 25,6 is two widths, 25 mm for the first copy of the cut and 6 mm for the second, not
// the decimal 25.6.
constexpr const char* kTyped = "--seam-allowance 25,6 --bottom-allowance 13 --top-allowance 35";

// A settings folder of the test's own: XDG_CONFIG_HOME for every run.
class ConnectorCliTest : public CliTest {
 protected:
  // The variable must be set before a test's first run, since the programs it starts inherit this
  // process's environment.
  void SetUp() override {
    // Copied into a string before setenv, which may invalidate the pointer getenv returned. A null
    // result leaves saved_ empty.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    ::setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
  }
  // The environment belongs to the whole test process, so it is put back as it was before another
  // test runs.
  void TearDown() override {
    // A variable that was absent is removed again rather than set to an empty text, which a
    // program could tell apart.
    if (saved_) {
      ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }
  // Writes the settings folder's table.
  void WriteDefaultTable(const std::string& text) {
    // An output stream doesn't create folders. A folder already there is no error, so a test may
    // write one table over another.
    fs::create_directories(config_ / "pertrak");
    // The unnamed stream closes at the end of the statement, so the whole table is on disk before
    // the next run starts.
    std::ofstream(config_ / "pertrak" / "connectors.json", std::ios::binary) << text;
  }
  // The same path WriteDefaultTable writes, for tests that remove the table, pass it to
  // --connectors or look for its name in an error.
  fs::path DefaultTable() const { return config_ / "pertrak" / "connectors.json"; }
  // Puts the file in dir_, where the runs find it by its bare name, as in "--connectors
  // table.json".
  void WriteFile(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Kept apart from dir_, so a table for the settings folder isn't among the files the runs read
  // and write by bare name.
  ScratchDir config_{"pertrak-config"};
  // Empty means the variable was not set when the test began; an empty text inside means it was
  // set to nothing.
  std::optional<std::string> saved_;
};

// A table of two of the shop's own: a seam and an end.
constexpr const char* kShopTable = R"({"format": "pertrak-connectors", "version": 1, "connectors": [
  {"name": "button", "title_ru": "кнопочный замок", "title_en": "button lock", "place": "seams",
   "first": {"width": 18.5, "folds": [6, 12]}, "second": {"width": 9, "folds": []}},
  {"name": "tdc", "title_ru": "фланец TDC", "title_en": "TDC flange", "place": "ends",
   "first": {"width": 40, "folds": [12.5, 30]}}]})";

// Pairs each command line with its status and error text. A refused option or name ends with 2, a
// table that can't be opened with 1.
TEST_F(ConnectorCliTest, RefusesNameWithWidthUnknownNamesAndTheWrongPlace) {
  // Some cases hold finer rules: an allowance of 0 still counts as given and clashes with a
  // connector, names are matched with their case ("Flange" is not flange), and a name known for
  // the other place gets a message of its own saying where it goes. The last case names no
  // connector, yet the missing table is still an error.
  const StatusCase cases[] = {
      {"rect --seam-connector pittsburgh --seam-allowance 10", 2,
       "--seam-connector and --seam-allowance both set the strip of the same edge; give one of them\n"
       "Соединение и ширина припуска для одной кромки заданы вместе"},
      {"transition --bottom-allowance 5 --bottom-connector drive", 2,
       "--bottom-connector and --bottom-allowance both set the strip"},
      {"mitre --top-connector flange --top-allowance 0", 2, "--top-connector and --top-allowance both set"},
      {"rect --seam-connector zipper", 2,
       "--seam-connector: 'zipper' is not accepted: give one of pittsburgh, snap-lock, standing-seam, lap: the "
       "connectors for seams\n«zipper» не подходит. Соединение шва: укажите соединение для швов: pittsburgh, "
       "snap-lock, standing-seam, lap.\n"},
      {"transition --top-connector Flange", 2,
       "--top-connector: 'Flange' is not accepted: give one of drive, flange: the connectors for ends\n"},
      {"rect --seam-connector drive", 2,
       "--seam-connector: 'drive' is not accepted: give a connector for seams (pittsburgh, snap-lock, "
       "standing-seam, lap); drive goes on ends\n"},
      {"mitre --bottom-connector lap", 2,
       "--bottom-connector: 'lap' is not accepted: give a connector for ends (drive, flange); lap goes on seams\n"},
      {"rect --connectors nosuch.json --top-connector drive", 1, "nosuch.json: No such file or directory\n"},
      {"rect --connectors nosuch.json", 1, "nosuch.json: No such file or directory\n"},
  };
  for (const StatusCase& c : cases) {
    const CliRun run = CliEnds(c);
    // A refusal leaves standard output empty, so a script reading it gets no half of a report.
    EXPECT_EQ(run.out, "") << c.args;
  }
}

// A damaged table is refused naming the file and what is wrong, in
// English and in Russian, whether it is the settings folder's or given.
TEST_F(ConnectorCliTest, DamagedTableIsRefusedNamingTheFile) {
  // Opens the document and its list without closing them; each case that uses it adds its entries
  // and the closing "]}".
  const std::string head = R"({"format": "pertrak-connectors", "version": 1, "connectors": [)";
  // A valid entry, so that when it is listed twice the repeated name is the one thing wrong.
  const std::string good =
      R"({"name": "drive", "title_ru": "р", "title_en": "d", "place": "ends", "first": {"width": 13, "folds": []}})";
  // The cases go from the outside in: the text as JSON, the format, the version, the list, then
  // one entry's parts and how they agree. Entries are counted from 1 in the messages, and a fold
  // must lie within its strip, so 10.5 mm on a width of 10 is refused.
  const struct {
    std::string text, problem;
  } cases[] = {
      {"{\"format\": \"pertrak-connectors\", ", "not a JSON document"},
      {R"({"format": "pertrak-job", "version": 1, "connectors": []})", "not a table of connectors"},
      {R"({"format": "pertrak-connectors", "version": 2, "connectors": []})", "\"version\" is not 1"},
      {R"({"format": "pertrak-connectors", "version": 1, "connectors": {}})", "\"connectors\" is missing or not a list"},
      {head + R"({"name": "x", "title_ru": "x", "title_en": "x", "place": "ends", "first": {"folds": []}}]})",
       "connector 1 (x): \"first\" is not {\"width\": mm, \"folds\": [mm, ...]}"},
      {head + R"({"name": "x", "title_ru": "x", "title_en": "x", "place": "roof", "first": {"width": 1}}]})",
       "connector 1 (x): \"place\" is \"roof\", not \"seams\" or \"ends\""},
      {head + R"({"name": "x", "title_ru": "x", "place": "ends", "first": {"width": 1}}]})",
       "connector 1 (x): \"title_en\" is missing or not a text"},
      {head + good + "," + good + "]}", "connector \"drive\" is named twice"},
      {head + R"({"name": "x", "title_ru": "x", "title_en": "x", "place": "ends", "first": {"width": 10, "folds": [10.5]}}]})",
       "connector \"x\", first strip: fold 10.5 mm is not inside the strip"},
      {head + R"({"name": "x", "title_ru": "x", "title_en": "x", "place": "ends", "first": {"width": 1}, "second": {"width": 1}}]})",
       "connector 1 (x): goes on ends, which have one strip"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    WriteDefaultTable(c.text);
    // A connector has to be named here, because without one the settings folder's table is not
    // read and its damage would go unnoticed.
    const CliRun from_settings = Cli("transition --top-connector drive");
    EXPECT_EQ(from_settings.status, 1);
    // The 2 added to the path's length takes in the ": " after it, so the message must open with
    // the full path.
    EXPECT_EQ(from_settings.err.substr(0, DefaultTable().string().size() + 2), DefaultTable().string() + ": ");
    EXPECT_NE(from_settings.err.find(c.problem), std::string::npos) << from_settings.err;
    // The second line is the same in Russian, naming the file too.
    const std::size_t second = from_settings.err.find('\n') + 1;
    EXPECT_EQ(from_settings.err.substr(second, DefaultTable().string().size()), DefaultTable().string());
    EXPECT_EQ(from_settings.out, "");
    // Removed so that the next run can fail only because of the table given by --connectors.
    fs::remove(DefaultTable());
    WriteFile("table.json", c.text);
    // No connector is named this time: a table given by the option is read and checked all the
    // same.
    const CliRun given = Cli("rect --connectors table.json");
    EXPECT_EQ(given.status, 1);
    // "table.json: " is 12 characters long, the file being named as it was typed.
    EXPECT_EQ(given.err.substr(0, 12), "table.json: ");
    EXPECT_NE(given.err.find(c.problem), std::string::npos) << given.err;
  }
}

// The settings folder's table when it has one, the defaults when it has
// none, and --connectors over both.
TEST_F(ConnectorCliTest, TableComesFromTheSettingsFolderOrTheOption) {
  // With no table in the settings folder tdc is unknown; the same name is accepted further down,
  // once the shop's table is there.
  EXPECT_EQ(Cli("rect --top-connector tdc").status, 2);
  // `connectors` prints the table in use as its file: the built-in one
  // here, a file that gives the same again.
  const CliRun builtin = Cli("connectors");
  ASSERT_EQ(builtin.status, 0) << builtin.err;
  const nlohmann::json listed = nlohmann::json::parse(builtin.out);
  // Four connectors for seams and two for ends. The check must stop the test, as the lines below
  // index the list up to 5.
  ASSERT_EQ(listed["connectors"].size(), 6u);
  EXPECT_EQ(listed["connectors"][0]["name"], "pittsburgh");
  // The last entry is the flange, with its single fold 25 mm from the edge.
  EXPECT_EQ(listed["connectors"][5]["first"]["folds"], nlohmann::json::array({25.0}));
  WriteFile("copy.json", builtin.out);
  // Compared as text: a table that is printed, read and printed again comes out byte for byte the
  // same.
  EXPECT_EQ(Cli("connectors --connectors copy.json").out, builtin.out);
  WriteDefaultTable(kShopTable);
  // Compared as parsed documents, because kShopTable's line breaks and spacing are its own and not
  // the program's.
  EXPECT_EQ(nlohmann::json::parse(Cli("connectors").out), nlohmann::json::parse(kShopTable));
  const CliRun shop = Cli("rect --seam-connector button --top-connector tdc");
  ASSERT_EQ(shop.status, 0) << shop.err;
  // The button's two widths go to the seam's two copies, tdc's 40 mm to the top, and the bottom,
  // which was given nothing, stays at 0.
  EXPECT_NE(shop.out.find("Припуски (мм): шов 18.50 и 9.00; низ 0.00; верх 40.00;\n"), std::string::npos);
  EXPECT_NE(shop.out.find("Шов, первая копия: кнопочный замок (button), 18.50 мм, сгибы 6.00 и 12.00 мм от кромки;\n"),
            std::string::npos)
      << shop.out;
  EXPECT_NE(shop.out.find("Соединение верха: фланец TDC (tdc), 40.00 мм, сгибы 12.50 и 30.00 мм от кромки;\n"),
            std::string::npos);
  // The shop's table names only its own.
  CliEnds({"rect --seam-connector pittsburgh", 2,
                                       "--seam-connector: 'pittsburgh' is not accepted: give one of button: the "
                                       "connectors for seams\n"});
  const CliRun defaults = Cli("rect --connectors " + DefaultTable().string() + " --top-connector tdc");
  EXPECT_EQ(defaults.status, 0) << defaults.err;
  // A table with an empty list is valid. The settings folder still holds tdc at this point, so the
  // refusal below shows that the option's table replaces that one and isn't added to it.
  WriteFile("other.json", R"({"format": "pertrak-connectors", "version": 1, "connectors": []})");
  CliEnds({"rect --connectors other.json --top-connector tdc", 2,
           "--top-connector: 'tdc' is not accepted: give one of (none in the table): the connectors for ends\n"});
}

// On every fitting that takes strips, the names cut as their widths typed
// do: the same figures and outline, the report with a line for each edge
// and the drawings with the fold lines on the strips.
TEST_F(ConnectorCliTest, NamesCutAsTheirWidthsTyped) {
  // Each fitting is run twice, by names and by widths. What the names alone add is checked and set
  // aside, and everything left must be equal.
  for (const std::string fitting : {"rect", "transition", "mitre"}) {
    SCOPED_TRACE(fitting);
    const CliRun named = Cli(fitting + " " + kNamed + " --json --dxf named.dxf");
    const CliRun typed = Cli(fitting + " " + kTyped + " --json --dxf typed.dxf");
    ASSERT_EQ(named.status, 0) << named.err;
    ASSERT_EQ(typed.status, 0) << typed.err;
    nlohmann::json n = nlohmann::json::parse(named.out), t = nlohmann::json::parse(typed.out);
    // The rectangular fitting keeps these lines under another key than the other two.
    const char* lines = fitting == "rect" ? "shop_report" : "report";
    std::vector<std::string> connector_lines;
    std::vector<std::string> rest;
    for (const std::string& line : n[lines]) {
      (line.starts_with("Шов, ") || line.starts_with("Соединение ") ? connector_lines : rest).push_back(line);
    }
    // Once the connector lines are taken out, the others must be the same and in the same order.
    EXPECT_EQ(rest, t[lines].get<std::vector<std::string>>());
    // The seam gives two lines, one for each copy, and each end gives one. Pittsburgh's second
    // strip has no folds, so its line stops after the width.
    EXPECT_EQ(connector_lines,
              (std::vector<std::string>{
                  "Шов, первая копия: замок Питтсбург (pittsburgh), 25.00 мм, сгибы 8.00 и 16.00 мм от кромки;",
                  "Шов, вторая копия: замок Питтсбург (pittsburgh), 6.00 мм;",
                  "Соединение низа: рейки S и C (drive), 13.00 мм, сгиб 6.50 мм от кромки;",
                  "Соединение верха: отбортовка под фланец (flange), 35.00 мм, сгиб 25.00 мм от кромки;"}));
    EXPECT_EQ(n["options"]["seam_connector"], "pittsburgh");
    EXPECT_EQ(n["options"]["bottom_connector"], "drive");
    EXPECT_EQ(n["options"]["top_connector"], "flange");
    // Typed widths are not traced back to a connector, even when they match one exactly.
    EXPECT_FALSE(t["options"].contains("seam_connector"));
    // Stops the test on a difference, since the loop below uses one index for both lists.
    ASSERT_EQ(n["pieces"].size(), t["pieces"].size());
    for (std::size_t k = 0; k < n["pieces"].size(); ++k) {
      EXPECT_EQ(n["pieces"][k]["outline"], t["pieces"][k]["outline"]);
      EXPECT_EQ(n["pieces"][k]["blank"], t["pieces"][k]["blank"]);
      EXPECT_FALSE(n["pieces"][k]["strip_folds"].empty());
      // A width alone says nothing of where the strip folds, so a typed run has no such key at
      // all.
      EXPECT_FALSE(t["pieces"][k].contains("strip_folds"));
      // Erased once checked, so that the comparison after the loop covers all the other fields of
      // the pieces, including any this test doesn't name.
      n["pieces"][k].erase("strip_folds");
    }
    EXPECT_EQ(n["pieces"], t["pieces"]);
    // Fold lines in the DXF beside the lateral folds: more of them.
    auto folds = [](const std::string& dxf) {
      std::size_t count = 0;
      // Counts the lines that read just FOLD. The search resumes one character on, not past the
      // whole match, so two such lines in a row, which share a newline, both count.
      for (std::size_t at = dxf.find("\nFOLD\n"); at != std::string::npos; at = dxf.find("\nFOLD\n", at + 1)) ++count;
      return count;
    };
    const std::string named_dxf = ScratchDir::Read(dir_ / "named.dxf"), typed_dxf = ScratchDir::Read(dir_ / "typed.dxf");
    // At least four more: the named connectors have 2 + 1 + 1 folds, from pittsburgh, drive and
    // flange.
    EXPECT_GT(folds(named_dxf), folds(typed_dxf) + 3);
  }
}

// Without the new options nothing changes, whatever table the settings
// folder holds (even a damaged one): it is not read.
TEST_F(ConnectorCliTest, WithoutConnectorsEveryOutputStaysTheSame) {
  const std::string batch = "fitting,bottom,top,seam_allowance\ntransition,600x500,d300,10\nrect,,,5\n";
  // The last of these names no fitting, so the plain form of the command is covered as well.
  const std::string runs[] = {
      "rect --json --dxf a.dxf --svg a.svg --pdf a.pdf --scr --osmode 0 --seam-allowance 10",
      "transition --json --dxf a.dxf --svg a.svg --pdf a.pdf --bottom-allowance 12",
      "mitre --dxf a.dxf --svg a.svg --scr --osmode 0",
      "--H 300 --seam-allowance 7 --dxf a.dxf",
  };
  for (const std::string& args : runs) {
    SCOPED_TRACE(args);
    // Taken while the settings folder has no table; both runs below are held against it.
    const Written none = Run(args);
    ASSERT_EQ(none.status, 0) << none.err;
    // Were this text read, the run would end with status 1, as the damaged tables above do.
    WriteDefaultTable("{ damaged");
    EXPECT_EQ(Run(args), none);
    // A sound table that differs from the built-in one shows up a run that reads it without an
    // error.
    WriteDefaultTable(kShopTable);
    EXPECT_EQ(Run(args), none);
    // Leaves the folder without a table for the next command's first run.
    fs::remove(DefaultTable());
  }
  const Written none = Run("rect --batch - --dxf .", batch);
  WriteDefaultTable(kShopTable);
  EXPECT_EQ(Run("rect --batch - --dxf .", batch), none);
}

// A batch's connector columns: a row's names cut as the same widths typed
// in its allowance columns; a bad name, or a name and a width for one
// edge, is the row's error.
TEST_F(ConnectorCliTest, BatchTakesConnectorColumns) {
  // Rows 1 to 6 are three pairs, each with connector names first and then their widths: lap is 25
  // and 0, snap-lock 16 and 13. Two widths in one cell are quoted, the comma being the column
  // separator too. Row 7 puts an end's connector on a seam, and row 8 gives the bottom both a name
  // and a width.
  const CliRun mixed = Cli("rect --batch -", "fitting,bottom,top,seam_connector,bottom_connector,top_connector,"
                                             "seam_allowance,bottom_allowance,top_allowance\n"
                                             "transition,600x500,d300,pittsburgh,drive,flange,,,\n"
                                             "transition,600x500,d300,,,,\"25,6\",13,35\n"
                                             "mitre,,,lap,,drive,,,\n"
                                             "mitre,,,,,,\"25,0\",,13\n"
                                             "rect,,,snap-lock,flange,,,,\n"
                                             "rect,,,,,,\"16,13\",35,\n"
                                             "rect,,,drive,,,,,\n"
                                             "rect,,,,drive,,,5,\n");
  // The two bad rows make the status 1, while the other six are still worked out.
  EXPECT_EQ(mixed.status, 1) << mixed.err;
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < mixed.out.size();) {
    const std::size_t end = mixed.out.find('\n', at);
    rows.push_back(mixed.out.substr(at, end - at));
    at = end + 1;
  }
  // The header and eight rows.
  ASSERT_EQ(rows.size(), 9u) << mixed.out;
  // The figures after the echoed cells: equal in each pair of rows.
  auto figures = [](const std::string& row) {
    std::size_t at = 0;
    // Steps over the nine echoed cells one at a time. At a quoted cell the search for the comma
    // starts from the closing quote, so "25,6" passes as one cell; at an empty one the comma is
    // found where it stands.
    for (int cell = 0; cell < 9; ++cell) at = row.find(',', row[at] == '"' ? row.find('"', at + 1) : at) + 1;
    return row.substr(at);
  };
  // Takes rows 1 and 2, 3 and 4, 5 and 6; rows 7 and 8 hold the errors.
  for (std::size_t pair = 1; pair < 7; pair += 2) {
    EXPECT_EQ(figures(rows[pair]), figures(rows[pair + 1])) << rows[pair] << "\n" << rows[pair + 1];
    // Figures, and an empty error.
    EXPECT_FALSE(figures(rows[pair]).starts_with(",")) << rows[pair];
    // The error is the last column, so a row that ends in a comma has none.
    EXPECT_TRUE(figures(rows[pair]).ends_with(",")) << rows[pair];
  }
  // The message names the row's column, not the command line's option, and is quoted because it
  // has commas in it.
  EXPECT_TRUE(rows[7].ends_with(",\"seam_connector: a connector for seams (pittsburgh, snap-lock, standing-seam, "
                                "lap); drive goes on ends\""))
      << rows[7];
  EXPECT_TRUE(rows[8].ends_with(",\"bottom_connector: a connector or bottom_allowance for the edge, not both\""))
      << rows[8];

  // Rows of the rectangular fitting's own header, with the run's table.
  WriteDefaultTable(kShopTable);
  // With no fitting column the rows are the rectangular fitting's, and the connector columns
  // follow its dimensions.
  const std::string head = "H,S,A1,B1,A2,B2,A3,B3,";
  const std::string sizes = "300,0.5,500,600,200,150,80,100,";
  // The second row types the shop table's own widths, 18.5 and 9 for button and 40 for tdc. The
  // third names a connector that only the built-in table has, which gives the run its status of 1.
  const CliRun own = Cli("--batch -", head + "seam_connector,top_connector,seam_allowance,top_allowance\n" + sizes +
                                          "button,tdc,,\n" + sizes + ",,\"18.5,9\",40\n" + sizes + "pittsburgh,,,\n");
  ASSERT_EQ(own.status, 1) << own.err;
  // Offsets of the three rows' first characters, the header ending at the first newline.
  const std::size_t first = own.out.find('\n') + 1, second = own.out.find('\n', first) + 1,
                    third = own.out.find('\n', second) + 1;
  // Compared whole, without the figures helper: the rows must match though one was given names and
  // the other widths.
  EXPECT_EQ(own.out.substr(first, second - first), own.out.substr(second, third - second));
  EXPECT_NE(own.out.find(",seam_connector: one of button: the connectors for seams\n", third), std::string::npos)
      << own.out;
}

// A job keeps the names; run, it cuts as the same names given here, and a
// width given here replaces the job's connector of that edge.
TEST_F(ConnectorCliTest, JobKeepsTheNames) {
  // The job holds both names and widths for its edges, the widths being the connectors' own. On
  // the command line the same pair would be refused.
  WriteFile("j.pertrak-job",
            R"({"format": "pertrak-job", "version": 3, "fitting": "transition",
                "parameters": {"bottom": "600x500", "top": "d300", "seam": "200.5"},
                "options": {"seam_allowance": [25, 6], "bottom_allowance": 13, "top_allowance": 35,
                            "seam_connector": "pittsburgh", "bottom_connector": "drive", "top_connector": "flange"}})");
  const CliRun job = Cli("transition --job j.pertrak-job --json");
  const CliRun given = Cli(std::string("transition --seam 200.5 --json ") + kNamed);
  ASSERT_EQ(job.status, 0) << job.err;
  // The whole JSON is equal, so nothing in it tells a job's run from one with its options typed.
  EXPECT_EQ(job.out, given.out);
  // A width typed over a job replaces that edge's connector and isn't refused as a clash. The
  // bottom's line leaves the report, while the top keeps its own.
  const CliRun over = Cli("transition --job j.pertrak-job --bottom-allowance 5");
  ASSERT_EQ(over.status, 0) << over.err;
  EXPECT_NE(over.out.find("низ 5.00;"), std::string::npos);
  EXPECT_EQ(over.out.find("Соединение низа"), std::string::npos);
  EXPECT_NE(over.out.find("Соединение верха"), std::string::npos);
  // Names in a job are checked for their place like typed ones, but the message points to the job
  // and not to an option.
  WriteFile("k.pertrak-job", R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {},
                                 "options": {"top_connector": "lap"}})");
  CliEnds({"rect --job k.pertrak-job", 2, "top_connector in the job: 'lap' is not accepted: give a connector for ends"});
}

}  // namespace
