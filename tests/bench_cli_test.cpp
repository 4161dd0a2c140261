// --bench in every output of pertrak-cli: the report's blocks, the JSON's
// bends and checks, the DXF's texts and CHECK layer, the batch column and
// the marking card.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/cli_fixture.h"

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;

TEST_F(CliTest, BenchReportAndJson) {
  const CliRun plain = Cli("");
  const CliRun run = Cli("--bench");
  ASSERT_EQ(run.status, 0) << run.err;
  // The plain report first, as it is; then the bench's lines.
  ASSERT_EQ(run.out.substr(0, plain.out.size()), plain.out);
  const std::string bench = run.out.substr(plain.out.size());
  for (const char* line : {"Диагонали граней — линии разметки, по ним не гнуть.\n",
                           "Все сгибы — ВВЕРХ, к смотрящему на чертеж; угол — от плоского листа.\n",
                           "Сгибы детали 1:\nM3-3: 80.4° ВВЕРХ;\nM-0: 63.4° ВВЕРХ;\nM1-1: 76.5° ВВЕРХ;\n",
                           "Контрольные размеры детали 1 (мм), проверить до резки:\n",
                           "\n0–M1= 606.8;\n"}) {
    EXPECT_NE(bench.find(line), std::string::npos) << line << "\n" << bench;
  }
  const auto j = nlohmann::json::parse(Cli("--bench --json").out);
  const auto plain_json = nlohmann::json::parse(Cli("--json").out);
  for (const auto& [key, value] : plain_json.items()) EXPECT_EQ(j[key], value) << key;
  EXPECT_FALSE(j.contains("options"));  // only the pieces are added
  ASSERT_EQ(j["pieces"].size(), 1u);
  const auto& bends = j["pieces"][0]["bends"];
  ASSERT_EQ(bends.size(), 3u);
  EXPECT_EQ(bends[1]["points"], nlohmann::json::array({"0", "M"}));
  EXPECT_NEAR(bends[1]["angle_deg"].get<double>(), 63.4437, 1e-4);
  EXPECT_GE(j["pieces"][0]["checks"].size(), 8u);  // both diagonals of each face at least
  // With shop options, the pieces they already have gain them.
  const auto four = nlohmann::json::parse(Cli("--bench --json --pieces 4").out);
  ASSERT_EQ(four["pieces"].size(), 4u);
  for (const auto& piece : four["pieces"]) {
    EXPECT_TRUE(piece.contains("outline"));
    EXPECT_EQ(piece["bends"].size(), 0u);  // a face a piece: nothing to fold
    EXPECT_GE(piece["checks"].size(), 2u);
  }
}

TEST_F(CliTest, BenchDrawingsBatchAndCard) {
  CliRun run = Cli("--bench --checks --dxf b.dxf --svg b.svg --card card.pdf --pieces 4");
  ASSERT_EQ(run.status, 0) << run.err;
  run = Shell(
      "/usr/bin/python3 -c \"import ezdxf; from ezdxf.lldxf.encoding import decode_dxf_unicode as "
      "u; d=ezdxf.readfile('b.dxf'); m=d.modelspace(); print(d.layers.get('CHECK').is_off(), "
      "len(m.query('LINE[layer==\\\"CHECK\\\"]')) > 8, len(d.audit().errors)); print(sorted(u(t.dxf.text) "
      "for t in m.query('TEXT') if 'ВВЕРХ' in u(t.dxf.text))[:1])\"");
  EXPECT_EQ(run.out, "True True 0\n['Все сгибы — ВВЕРХ, к смотрящему на чертеж; угол — от плоского листа.']\n")
      << run.err;
  const std::string svg = Read(dir_ / "b.svg");
  EXPECT_NE(svg.find("class=\"check\""), std::string::npos);
  EXPECT_NE(svg.find("Все сгибы — ВВЕРХ"), std::string::npos);
  run = Shell("pdfinfo card.pdf | grep Pages; pdftotext card.pdf - | grep -c 'Контрольные размеры'");
  EXPECT_EQ(run.out, "Pages:           4\n4\n") << run.err;
  run = Cli("--bench --card one.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  run = Shell("pdftotext one.pdf - | grep -E '^(M-0: 63.4° ВВЕРХ|1. 0: начало: любая точка листа)$'");
  EXPECT_EQ(run.out, "1. 0: начало: любая точка листа\nM-0: 63.4° ВВЕРХ\n") << run.err;

  const CliRun batch = Cli("--batch - --bench",
                           "H,S,A1,B1,A2,B2,A3,B3\n300,0.5,500,600,500,600,0,0\n300,0.5,x,600,200,150,80,100\n");
  EXPECT_EQ(batch.status, 1);
  EXPECT_NE(batch.out.find("mass_pattern_copper_kg,max_fold_deg,error\n"), std::string::npos);
  EXPECT_NE(batch.out.find(",90.0000,\n"), std::string::npos) << batch.out;
  EXPECT_NE(batch.out.find(",,,,,,,,,,,,A1: "), std::string::npos) << batch.out;
}

}  // namespace

namespace {

using pertrak::testing::CliRun;
using pertrak::testing::CliTest;

// The general transition from the command line: report, JSON, drawings,
// and what it does not take yet.
TEST_F(CliTest, GeneralTransitionFirstOutputs) {
  CliRun run = Cli("--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --dxf g.dxf --svg g.svg");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Переход: низ 600x500, верх d300; A3 60; B3 -40; H 400; S 0.5;");
  EXPECT_NE(run.out.find("\n(В0): В0_Н0= 408.90;\n"), std::string::npos) << run.out;
  EXPECT_NE(Read(dir_ / "g.svg").find("class=\"roll\""), std::string::npos);
  const auto j = nlohmann::json::parse(
      Cli("--bottom 600x500 --top d300 --A3 60 --B3 -40 --H 400 --json --divisions 12").out);
  EXPECT_EQ(j["engine"], "general");
  EXPECT_EQ(j["pieces"][0]["rolls"].size(), 8u);  // two inside each quarter
  EXPECT_NEAR(j["pieces"][0]["developed_area_mm2"].get<double>(), j["lateral_area_mm2"].get<double>(),
              1e-6 * j["lateral_area_mm2"].get<double>());
  EXPECT_TRUE(j["pieces"][0]["edges"].contains("bottom"));
  const auto four = nlohmann::json::parse(
      Cli("--bottom 700x500r60 --top o400x200 --A3 -80 --B3 120 --H 450 --pieces 4 --seam 30 --json").out);
  ASSERT_EQ(four["pieces"].size(), 4u);
  EXPECT_EQ(four["pieces"][3]["to_deg"], 30.0);
  const std::pair<std::string, std::string> refused[] = {
      {"--bottom 600x500 --top d300 --bottom-allowance 5",
       "--bottom-allowance: not available with --bottom/--top yet\n"},
      {"--bottom 600x500", "--bottom and --top go together\n"},
      {"--bottom 1x5 --top d300", "bottom: every side and diameter is at least 4 S\n"},
      {"--bottom 600x500 --top q3", "--top: no x between the sides; give "},
      {"--seam 45", "--seam: a direction in degrees is for --bottom/--top"},
  };
  for (const auto& [args, err] : refused) {
    run = Cli(args);
    EXPECT_NE(run.status, 0) << args;
    EXPECT_EQ(run.err.substr(0, err.size()), err) << args << "\n" << run.err;
  }
}

}  // namespace
