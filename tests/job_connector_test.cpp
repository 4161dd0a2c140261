// Connectors in the files that keep them: a job keeps the names beside
// the widths they gave, and reads back the same; a job without them is
// written as before; the table's own file reads back as written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "export/connector_table.h"
#include "export/job_document.h"

namespace pertrak {
namespace {

ShopOptions WithConnectors() {
  ShopOptions o;
  const ConnectorTable table = DefaultConnectors();
  EXPECT_EQ(ParseConnector("snap-lock", ConnectorEdge::Seam, table, o.connectors.seam), "");
  EXPECT_EQ(ParseConnector("flange", ConnectorEdge::Top, table, o.connectors.top), "");
  ApplyConnectors(o);
  return o;
}

TEST(JobConnectorTest, JobKeepsTheNamesBesideTheWidths) {
  for (const char* fitting : {"rect", "transition", "mitre"}) {
    SCOPED_TRACE(fitting);
    const std::string document = JobDocument(MakeJob(fitting, {}, WithConnectors(), false));
    const nlohmann::json j = nlohmann::json::parse(document);
    EXPECT_EQ(j["version"], 3);
    EXPECT_EQ(j["options"]["seam_connector"], "snap-lock");
    EXPECT_EQ(j["options"]["top_connector"], "flange");
    EXPECT_FALSE(j["options"].contains("bottom_connector"));
    EXPECT_EQ(j["options"]["seam_allowance"], nlohmann::json::array({16.0, 13.0}));
    EXPECT_EQ(j["options"]["top_allowance"], 35.0);
    const JobRead read = ParseJob(document);
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_TRUE(read.job.options.connectors.seam);
    EXPECT_EQ(read.job.options.connectors.seam->name, "snap-lock");
    ASSERT_TRUE(read.job.options.connectors.top);
    EXPECT_EQ(read.job.options.connectors.top->name, "flange");
    EXPECT_FALSE(read.job.options.connectors.bottom);
    EXPECT_EQ(read.job.options.seam_first, 16);
    EXPECT_EQ(read.job.options.top, 35);
    // Without names, the document of the same widths has none of them,
    // and a rectangular one is version 1 as it always was.
    ShopOptions widths = WithConnectors();
    widths.connectors = {};
    const std::string plain = JobDocument(MakeJob(fitting, {}, widths, false));
    EXPECT_EQ(plain.find("connector"), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(plain)["version"], std::string(fitting) == "rect" ? 1 : 3);
  }
}

TEST(JobConnectorTest, NameThatIsNotATextIsRefused) {
  for (const char* value : {"3", "\"\"", "[\"drive\"]"}) {
    const JobRead read = ParseJob(std::string(R"({"format": "pertrak-job", "version": 3, "fitting": "rect",
        "parameters": {}, "options": {"bottom_connector": )") + value + "}}");
    EXPECT_FALSE(read.ok) << value;
    EXPECT_EQ(read.error, "option bottom_connector: give a connector's name, as a text") << value;
    EXPECT_NE(read.russian.find("Соединение указывается названием"), std::string::npos) << read.russian;
  }
}

TEST(JobConnectorTest, TableFileReadsBackAsWritten) {
  ConnectorTable table = DefaultConnectors();
  table[0].first.folds = {7.25, 15.5};
  table[3].second = {0.5, {}};
  table.push_back({"tdc", "фланец TDC", "TDC flange", ConnectorPlace::End, {40, {12.5, 30}}, {}});
  const std::string document = ConnectorTableDocument(table);
  const ConnectorTableRead read = ParseConnectorTable(document);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.table, table);
  EXPECT_EQ(ConnectorTableDocument(read.table), document);
  const nlohmann::json j = nlohmann::json::parse(document);
  EXPECT_EQ(j["format"], "pertrak-connectors");
  EXPECT_FALSE(j["connectors"][4].contains("second"));  // drive: an end
}

}  // namespace
}  // namespace pertrak
