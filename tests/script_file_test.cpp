/*
 * Checks the drawing script made from a calculation, and the file writer that puts such content on
 * disk. The script tests compare names and content in memory, down to line endings and raw bytes.
 * The writer tests each work in their own scratch folder and look at three things: the reported
 * result, the bytes in the target and the number of entries left. That count reveals a temporary
 * file left behind, after success and failure alike.
 */
#include "output/script_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "geometry/calculation.h"
#include "output/file_write.h"
#include "tests/scratch_dir.h"
#include "tests/pieces.h"

namespace pertrak {
namespace {

namespace fs = std::filesystem;


// The expected script sets _osmode to 0 before drawing and puts the passed setting back in its
// last line. The outline returns to 0,0 to close, and an empty line ends each drawing command. The
// point 0,498.5228 lies at the length M_0 on the vertical axis.
TEST(ScriptFileTest, StartUpPieceByteForByte) {
  const Calculation c = testing::CalculateTexts();
  const ScriptFile file = MakeScriptFile(FieldTexts{}, c.layout,
                                         c.model.lengths.M_0, "175");
  EXPECT_EQ(file.name, "300x0.5x500x600x200x150x80x100.scr");
  const std::string expected =
      "_osmode\r\n0\r\n_pline\r\n0,0\r\n"
      "454.7383,390.9568\r\n"
      "417.5224,889.2641\r\n"
      "98.6384,795.2534\r\n"
      "113.5111,596.1129\r\n"
      "0,498.5228\r\n"
      "-177.1717,590.6547\r\n"
      "-195.4114,739.2344\r\n"
      "-516.4051,825.7676\r\n"
      "-443.3352,230.5408\r\n"
      "0,0\r\n\r\n"
      "_line\r\n0,0\r\n0,498.5228\r\n\r\n"
      "_line\r\n113.5111,596.1129\r\n454.7383,390.9568\r\n\r\n"
      "_line\r\n-177.1717,590.6547\r\n-443.3352,230.5408\r\n\r\n"
      "_zoom\r\n_all\r\n_osmode\r\n175\r\n";
  EXPECT_EQ(file.content, expected);
}

TEST(ScriptFileTest, EdgesOfTheFormat) {
  Calculation c = testing::CalculateTexts();
  // P1 follows the origin in the outline, so it lands on the script's fifth line. At four decimals
  // -0.00004 rounds to zero.
  c.layout[PointName::P1] = {-0.00004, 12.5};
  FieldTexts texts;
  texts.H = "300.25";
  texts.S = "0.75";
  texts.A1 = "500.125";
  texts.B1 = "600.125";
  texts.A2 = "200.75";
  texts.B2 = "150.25";
  texts.A3 = "80.125";
  texts.B3 = "100.5";
  const ScriptFile file =
      MakeScriptFile(texts, c.layout, c.model.lengths.M_0, "");
  // A long name keeps every text and its ending.
  EXPECT_EQ(file.name,
            "300.25x0.75x500.125x600.125x200.75x150.25x80.125x100.5.scr");
  std::istringstream lines(file.content);
  std::string line;
  int count = 0;
  std::string fifth, last;
  while (std::getline(lines, line)) {
    ++count;
    // getline removes only the '\n', so even a blank script line still holds its '\r'. The
    // assertion also guards the call to back() below.
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\r') << "line " << count;
    if (count == 5) fifth = line;
    last = line;
  }
  EXPECT_EQ(count, 31);
  // A coordinate that rounds to zero carries no minus sign.
  EXPECT_EQ(fifth, "0.0000,12.5000\r");
  // An empty settings line gives an empty last line.
  EXPECT_EQ(last, "\r");
  EXPECT_EQ(file.content.substr(file.content.size() - 11), "_osmode\r\n\r\n");
}

TEST(ScriptFileTest, SettingsLineBytesAreWrittenAsTheyAre) {
  const Calculation c = testing::CalculateTexts();
  // These bytes are not valid UTF-8, so any conversion of the text on the way would change them.
  const std::string osmode = "\xC0\xE1 4133 \xFF";
  const ScriptFile file =
      MakeScriptFile(FieldTexts{}, c.layout, c.model.lengths.M_0, osmode);
  EXPECT_EQ(file.content.substr(file.content.size() - osmode.size() - 2),
            osmode + "\r\n");
}

class FileWriteTest : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& p) { return testing::ScratchDir::Read(p); }
  // Counts whatever is in the scratch folder, folders included, so a leftover under any name
  // shows.
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir_.path()), {}));
  }
  testing::ScratchDir dir_{"pertrak-write"};
};

TEST_F(FileWriteTest, WritingTwiceLeavesOneFileWithTheSecondContent) {
  const fs::path target = dir_ / "a.scr";
  ASSERT_TRUE(WriteFileAtomically(target, "first\r\n").ok);
  ASSERT_TRUE(WriteFileAtomically(target, "second\r\n").ok);
  EXPECT_EQ(Read(target), "second\r\n");
  EXPECT_EQ(Entries(), 1);
}

// On POSIX a rename needs write permission on the folder, not on the file it replaces. A writer
// that renames a new file into place must therefore test the target itself to refuse here.
TEST_F(FileWriteTest, ReadOnlyTargetIsLeftUnchanged) {
  const fs::path target = dir_ / "a.scr";
  ASSERT_TRUE(WriteFileAtomically(target, "old").ok);
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  const WriteResult result = WriteFileAtomically(target, "new");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Permission denied"), std::string::npos)
      << result.error;
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1);
}

// The writer does not create the missing folder, so the scratch folder stays empty.
TEST_F(FileWriteTest, MissingFolderIsReported) {
  const WriteResult result =
      WriteFileAtomically(dir_ / "no-such-folder" / "a.scr", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("No such file or directory"), std::string::npos)
      << result.error;
  EXPECT_EQ(Entries(), 0);
}

// The one entry left is the folder itself.
TEST_F(FileWriteTest, FolderOfThatNameIsReported) {
  fs::create_directory(dir_ / "a.scr");
  const WriteResult result = WriteFileAtomically(dir_ / "a.scr", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("Is a directory"), std::string::npos) << result.error;
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FileWriteTest, WriteThatRunsOutOfSpaceLeavesTheOldFile) {
  const fs::path target = dir_ / "a.scr";
  ASSERT_TRUE(WriteFileAtomically(target, "old").ok);
  // A file size limit makes the write fail part-way, as a full disk does.
  std::signal(SIGXFSZ, SIG_IGN);
  // By default SIGXFSZ ends the process at the limit; ignored, it lets the write fail with EFBIG,
  // whose text is "File too large".
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges. The
  // content of 1048576 bytes goes far past 4096.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const WriteResult result =
      WriteFileAtomically(target, std::string(1 << 20, 'x'));
  // The limit holds for the whole process, so it is restored before the checks, which may
  // themselves write output or fail.
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("File too large"), std::string::npos)
      << result.error;
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Entries(), 1);
}

}  // namespace
}  // namespace pertrak
