// The general transition through the command line: pieces once laid out
// wrong or refused come out whole, with their developed edges' lengths;
// sizes beyond a shop's are refused naming the value, and nothing is
// written. And a job keeps the bench's figures.
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <numbers>

#include "tests/cli_fixture.h"

namespace pertrak::testing {
namespace {

using Json = nlohmann::json;

class CliTrustTest : public CliTest {};

TEST_F(CliTrustTest, PiecesOnceWrongComeOutWithTheirEdgesLengths) {
  struct Case {
    const char* args;
    double bottom, top;  // the sections' full lengths on their mean lines
  };
  const double pi = std::numbers::pi;
  const Case cases[] = {
      {"--bottom d1840 --top 552x190 --A3 -248 --B3 173 --H 635 --S 2 --seam 200.5", pi * 1838, 2 * (550 + 188)},
      {"--bottom d1840 --top 552x190 --A3 -248 --B3 173 --H 635 --S 2 --seam 200.45", pi * 1838, 2 * (550 + 188)},
      {"--bottom d400 --top d200 --A3 0 --B3 0 --H 400 --S 1 --seam 7.5", pi * 399, pi * 199},
      {"--bottom d400 --top d200 --A3 0 --B3 0 --H 400 --S 1 --seam 7.5 --divisions 12", pi * 399, pi * 199},
      {"--bottom d250 --top 170x380 --A3 0 --B3 0 --H 250 --S 2 --seam 225 --divisions 12", pi * 248,
       2 * (168 + 378)},
      {"--bottom d1000 --top d200 --A3 0 --B3 0 --H 500 --S 2 --seam 225 --divisions 92", pi * 998, pi * 198},
      {"--bottom 500x600 --top 200x150 --A3 80 --B3 100 --H 300 --S 0.5 --pieces 4", 2 * (499.5 + 599.5),
       2 * (199.5 + 149.5)},
      {"--bottom 500x600r0.6 --top 300x200r0.500001 --A3 0 --B3 0 --H 400 --S 1 --pieces 4",
       2 * (499 + 599) - 8 * 0.1 + 2 * pi * 0.1, 2 * (299 + 199)},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(std::string(c.args) + " --json");
    ASSERT_EQ(run.status, 0) << c.args << "\n" << run.err;
    const Json j = Json::parse(run.out);
    double bottom = 0, top = 0;
    for (const Json& piece : j["pieces"]) {
      bottom += piece["edge_lengths_mm"]["bottom"].get<double>();
      top += piece["edge_lengths_mm"]["top"].get<double>();
    }
    EXPECT_NEAR(bottom, c.bottom, 1e-3) << c.args;
    EXPECT_NEAR(top, c.top, 1e-3) << c.args;
  }
}

TEST_F(CliTrustTest, SizesBeyondAShopsAreRefusedNamingTheValue) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"--bottom d1e15 --top d5e14 --A3 0 --B3 0 --H 400 --S 1", "bottom: every side and diameter is at most 100000 mm"},
      {"--bottom d1e308 --top d300 --A3 60 --B3 -40 --H 400 --S 1", "bottom: every side and diameter is at most 100000 mm"},
      {"--bottom d400 --top d200 --A3 1e15 --B3 0 --H 400 --S 1", "A3: the shift is at most 100000 mm either way"},
      {"--bottom d400 --top d200 --A3 0 --B3 0 --H 1e12 --S 1", "H: the height is at most 100000 mm"},
      {"--bottom d400 --top d200 --A3 0 --B3 0 --H 400 --S 101", "S: the sheet is at most 100 mm thick"},
  };
  for (const Case& c : cases) {
    const CliRun run = Cli(std::string(c.args) + " --svg piece.svg");
    EXPECT_NE(run.status, 0) << c.args;
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.args << "\n" << run.out << run.err;
    EXPECT_TRUE(FilesEndingIn(".svg").empty()) << c.args;
  }
}

// A job saved with the bench's figures runs with them, as the options it
// was saved with; one saved without them runs without; a "bench" that is
// not true or false is refused in both languages.
TEST_F(CliTrustTest, AJobKeepsTheBenchsFigures) {
  struct Case {
    const char* options;
    const char* same_as;
  };
  const Case cases[] = {
      {R"("pieces": 2, "bench": true)", "--bench --pieces 2"},
      {R"("pieces": 2, "bench": false)", "--pieces 2"},
      {R"("bench": true, "seam": "I", "top_allowance": 5)", "--bench --seam I --top-allowance 5"},
      {R"("pieces": 4)", "--pieces 4"},
  };
  const std::string job = (dir_.path() / "j.pertrak-job").string();
  const std::string start = R"({"format": "pertrak-job", "version": 1, "fields": {"H": "350", "S": "0.5", )"
                            R"("A1": "500", "B1": "600", "A2": "200", "B2": "150", "A3": "80", "B3": "100"}, )"
                            R"("options": {)";
  for (const Case& c : cases) {
    std::ofstream(job) << start << c.options << "}}";
    const CliRun run = Cli("--job j.pertrak-job");
    const CliRun same = Cli(std::string(c.same_as) + " --H 350");
    ASSERT_EQ(run.status, 0) << c.options << "\n" << run.err;
    ASSERT_EQ(same.status, 0) << c.same_as;
    EXPECT_EQ(run.out, same.out) << c.options;
  }
  std::ofstream(job) << start << R"("bench": "yes"}})";
  const CliRun refused = Cli("--job j.pertrak-job");
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("option bench: give true or false"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("Углы сгибов и контрольные размеры (bench): true или false."), std::string::npos)
      << refused.err;
}

}  // namespace
}  // namespace pertrak::testing
