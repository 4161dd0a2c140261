// A general transition's job keeps its top's tilts, and a level top's job
// is written as it was before the tilts were parameters: without them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "export/job_document.h"

namespace pertrak {
namespace {

ParameterTexts Piece() {
  return {{"bottom", "600x500"}, {"top", "d300"}, {"A3", "60"}, {"B3", "-40"}, {"H", "400"}};
}

TEST(JobTiltTest, TiltsComeBackFromTheDocument) {
  for (const auto& [a, b] : {std::pair{"30", "-12.5"}, std::pair{"0", "7,25"}, std::pair{"-0.5", "0"}}) {
    ParameterTexts p = Piece();
    p["tilt-a"] = a;
    p["tilt-b"] = b;
    const std::string document = JobDocument(MakeJob("transition", p, ShopOptions{}, false));
    const JobRead read = ParseJob(document);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.job.fitting, "transition");
    EXPECT_EQ(read.job.parameters.at("tilt-a"), a);
    EXPECT_EQ(read.job.parameters.at("tilt-b"), b);
    // A tilt at 0 is not written; one that is not, is.
    const auto j = nlohmann::json::parse(document);
    EXPECT_EQ(j["parameters"].contains("tilt-a"), std::string(a) != "0");
    EXPECT_EQ(j["parameters"].contains("tilt-b"), std::string(b) != "0");
  }
}

TEST(JobTiltTest, LevelTopsJobIsWrittenAsBefore) {
  ParameterTexts level = Piece();
  const std::string left_out = JobDocument(MakeJob("transition", level, ShopOptions{}, false));
  level["tilt-a"] = "0";
  level["tilt-b"] = "0";
  const std::string given = JobDocument(MakeJob("transition", level, ShopOptions{}, false));
  EXPECT_EQ(given, left_out);
  EXPECT_EQ(left_out.find("tilt"), std::string::npos) << left_out;
  // Every other parameter of the fitting is still written.
  const auto j = nlohmann::json::parse(left_out);
  for (const char* name : {"bottom", "top", "A3", "B3", "H", "S", "seam", "divisions", "dims"}) {
    EXPECT_TRUE(j["parameters"].contains(name)) << name;
  }
}

}  // namespace
}  // namespace pertrak
