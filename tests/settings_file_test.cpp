/*
 * Checks how the first line of the settings file is taken from raw bytes, and how the file itself
 * is read. The table covers the line rules in memory. The second test goes through a missing file,
 * ordinary files and a folder under one and the same path, so its steps depend on their order.
 */
#include "input/settings_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pertrak {
namespace {

struct LineCase {
  std::string bytes;
  std::string line;
};

// Prints a failing case as byte numbers, since control bytes would not show. Going through
// unsigned char gives 239 for 0xEF instead of a negative number.
std::ostream& operator<<(std::ostream& os, const LineCase& c) {
  os << "bytes:";
  for (unsigned char ch : c.bytes) os << ' ' << static_cast<int>(ch);
  return os;
}

class FirstSettingsLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(FirstSettingsLineTest, TakesTheFirstLine) {
  EXPECT_EQ(FirstSettingsLine(GetParam().bytes), GetParam().line);
}

// A line feed or 0x1A ends the line, carriage returns are dropped wherever they stand, and at most
// ten characters are kept. Spaces, a byte order mark and a zero byte stay. Split literals stop a
// hex escape from swallowing the digits after it, and the explicit length 3 carries the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Table, FirstSettingsLineTest,
    ::testing::Values(LineCase{"35\r\n4133\r\n", "35"},
                      LineCase{"4133", "4133"},
                      LineCase{"", ""},
                      LineCase{"\r\nsecond", ""},
                      LineCase{"\nsecond", ""},
                      LineCase{"3\r5\n", "35"},
                      LineCase{"3\r\r5", "35"},
                      LineCase{"12\x1a" "34", "12"},
                      LineCase{"123456789012345", "1234567890"},
                      LineCase{" 7 \t", " 7 \t"},
                      LineCase{"\xEF\xBB\xBF" "175", "\xEF\xBB\xBF" "175"},
                      LineCase{std::string("1\0" "2", 3), std::string("1\0" "2", 3)}));

TEST(ReadSettingsFileTest, FoundMissingAndUnreadable) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("pertrak-settings-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "Kiv_ini.txt").string();

  SettingsRead missing = ReadSettingsFile(file);
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.osmode, "");

  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // read.
  std::ofstream(file, std::ios::binary) << "4133\r\nrest";
  SettingsRead read = ReadSettingsFile(file);
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.osmode, "4133");

  // A long first line of lone carriage returns is still read to its end.
  std::ofstream(file, std::ios::binary) << std::string(1000, '\r') << "42\n";
  // The dropped carriage returns do not count towards the ten characters.
  EXPECT_EQ(ReadSettingsFile(file).osmode, "42");

  fs::remove(file);
  fs::create_directory(file);  // a folder of that name: found, but empty
  read = ReadSettingsFile(file);
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.osmode, "");
  // The checks above do not stop the test when they fail, so this cleanup is still reached.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace pertrak
