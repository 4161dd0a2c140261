// Reading jobs that are damaged or hostile: every one is refused with a
// short message in printable UTF-8, never a crash, whether read by
// ParseJob or by pertrak-cli --job.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/job_document.h"
#include "input/shown_text.h"
#include "tests/cli_fixture.h"
#include "tests/cyrillic_text.h"

namespace pertrak {
namespace {

using testing::HasCyrillic;

// A JSON member without outer braces, spliced into a document by JobText. It is complete, so a
// refusal comes from what a case adds and not from an absent field.
const std::string kFields =
    R"("fields": {"H": "300", "S": "0.5", "A1": "400", "B1": "500", "A2": "200", "B2": "250", "A3": "20", "B3": "10"})";
const std::string kGeneralFields =
    R"("fields": {"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40", "H": "400", "S": "1"})";

// Writes open and close the same number of times around inner: two levels of "[" around "1" give
// [[1]]. It loops instead of recursing, so 100,000 levels cost no stack here.
std::string Nested(int levels, const std::string& open, const std::string& inner, const std::string& close) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += open;
  text += inner;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// The version goes in unquoted, so a case can pass a number, a list or broken JSON. The rest
// follows the fields directly and must bring its own leading comma.
std::string JobText(const std::string& version, const std::string& rest = "") {
  return R"({"format": "pertrak-job", "version": )" + version + ", " + kFields + rest + "}";
}

// Options must be a complete JSON value, braces included, unlike the rest argument of JobText.
std::string GeneralJob(const std::string& options) {
  return R"({"format": "pertrak-job", "version": 2, "fitting": "general", )" + kGeneralFields +
         R"(, "options": )" + options + "}";
}

// Adds no separator and trims none: a list made from "1," needs a last item of its own before the
// bracket closes.
std::string Repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

// The label goes into the failure trace in place of the document, which may be a million bytes
// long.
struct Hostile {
  const char* what;
  std::string document;
  std::string says;  // a part of the message
};

// Gathers text the JSON reader refuses (numbers beyond a double, deep nesting, bytes that are not
// UTF-8) and text that parses but names an unsupported version, fitting, parameter or option. The
// ParseJob test and the command line test both walk this list, so a new entry is tried both ways.
// Quoted input is cut at 40 bytes: the long list shows its bracket, nineteen "1," and one more 1,
// which is 1 + 38 + 1 = 40, before the dots.
std::vector<Hostile> HostileJobs() {
  return {
      {"version 1e400", JobText("1e400"), "number overflow parsing '1e400'"},
      {"version -1e400", JobText("-1e400"), "number overflow parsing '-1e400'"},
      {"an option of 1e400", JobText("1", R"(, "options": {"bottom_allowance": 1e400})"), "parsing '1e400'"},
      {"an option of -1e400", JobText("1", R"(, "options": {"sheet": [1250, -1e400]})"), "parsing '-1e400'"},
      {"a general option of 1e400", GeneralJob(R"({"seam_deg": 1e400})"), "parsing '1e400'"},
      {"version nested 100,000 deep", JobText(Nested(100000, "[", "1", "]")), "nested more than 64 levels deep"},
      {"version nested 30,000 deep", JobText(Nested(30000, "[", "", "]")), "nested more than 64 levels deep"},
      {"an option nested 100,000 deep", JobText("1", R"(, "options": {"seam": )" + Nested(100000, "[", "", "]") + "}"),
       "nested more than 64 levels deep"},
      {"options nested 100,000 deep in objects", JobText("1", R"(, "options": )" + Nested(100000, R"({"a": )", "1", "}")),
       "nested more than 64 levels deep"},
      {"a general option nested 100,000 deep", GeneralJob(R"({"divisions": )" + Nested(100000, "[", "24", "]") + "}"),
       "nested more than 64 levels deep"},
      {"byte 0xFF as the version", R"({"format": "pertrak-job", "version": )" "\xff" "}", "last read: '\"version\": \\xff'"},
      {"byte 0xFF in a text", R"({"format": "pertrak-job", "version": "1)" "\xff" "\"}", "last read: '\"1\\xff'"},
      {"escape and control characters", "{\"format\": \x1b[31m}", "last read: '\"format\": <U+001B>'"},
      {"an unterminated text of a million letters", JobText("\"" + std::string(1000000, 'x')),
       "last read: '\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...'"},
      {"a long list as the version", JobText("[" + Repeated("1,", 100000) + "1]"),
       "job version [[" + Repeated("1,", 19) + "1...] is not supported"},
      {"a long text as the version", JobText("\"" + std::string(200000, 'v') + "\xd0\xb9\""),
       "job version [\"vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv...] is not supported"},
      // Version 3: what it names is quoted back cut and escaped.
      {"a fitting of a million letters",
       R"({"format": "pertrak-job", "version": 3, "parameters": {}, "fitting": ")" + std::string(1000000, 'f') + "\"}",
       "fitting \"ffffffffffffffffffffffffffffffffffffffff...\" is not one"},
      {"a fitting with escapes and control characters",
       R"({"format": "pertrak-job", "version": 3, "parameters": {}, "fitting": "\u001b[31m\u007f"})",
       "fitting \"\\x1b[31m\\x7f\" is not one"},
      {"a parameter named by a million letters",
       R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {")" + std::string(1000000, 'p') +
           R"(": "1"}})",
       "parameter pppppppppppppppppppppppppppppppppppppppp... is not one of fitting rect"},
      {"an option named by a control character",
       R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {}, "options": {"\u0007": 1}})",
       "option \\x07 is not an option of a job"},
      {"a parameter nested 100,000 deep",
       R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {"H": )" +
           Nested(100000, "[", "", "]") + "}}",
       "nested more than 64 levels deep"},
      {"a parameter of 1e400",
       R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {"H": 1e400}})",
       "parsing '1e400'"},
      {"a list of 100,000 parameters",
       R"({"format": "pertrak-job", "version": 3, "fitting": "transition", "parameters": )" "[" +
           Repeated("\"H\",", 100000) + "\"H\"]}",
       "\"parameters\" is missing or not an object"},
  };
}

TEST(JobReadingTest, HostileDocumentsAreRefusedWithAShortPrintableMessage) {
  for (const Hostile& h : HostileJobs()) {
    SCOPED_TRACE(h.what);
    const JobRead read = ParseJob(h.document);
    EXPECT_FALSE(read.ok);
    // Output is cut to 300 bytes, so a message that wrongly echoes its input does not flood the
    // log.
    EXPECT_NE(read.error.find(h.says), std::string::npos) << read.error.substr(0, 300);
    EXPECT_LT(read.error.size(), 300u) << read.error.substr(0, 300);
    // Printable UTF-8: nothing for ShownPath to escape.
    EXPECT_EQ(ShownPath(read.error), read.error);
    // The same, short, in Russian for the window and the page: "текст не
    // является ...", "версия задания [...] не поддерживается".
    EXPECT_TRUE(HasCyrillic(read.russian)) << read.russian.substr(0, 300);
    // The size counts bytes, and a Cyrillic letter takes two in UTF-8, so the Russian line has
    // room for about half as many letters as the English one.
    EXPECT_LT(read.russian.size(), 300u) << read.russian.substr(0, 300);
    EXPECT_EQ(ShownPath(read.russian), read.russian);
  }
}

// The depth is the bound and nothing else: as deep as it allows is read,
// one level more is not, and what a job needs is far within it.
TEST(JobReadingTest, NestingIsBoundedAtItsLimitOnly) {
  struct Case {
    std::string text;
    bool ok;
  };
  // Arrays and objects count alike, and a plain value inside adds no level. With a limit of 64, 63
  // objects around [1] make 64 levels and are read, while 64 objects around it make 65 and are
  // refused.
  const Case cases[] = {
      {Nested(kMaxJsonDepth, "[", "", "]"), true},
      {Nested(kMaxJsonDepth + 1, "[", "", "]"), false},
      {Nested(kMaxJsonDepth - 1, R"({"a": )", "[1]", "}"), true},
      {Nested(kMaxJsonDepth, R"({"a": )", "[1]", "}"), false},
      {Nested(kMaxJsonDepth, "[", "1", "]") + " ", true},
  };
  for (const Case& c : cases) {
    const JsonRead read = ReadJson(c.text);
    EXPECT_EQ(read.ok, c.ok) << c.text.substr(0, 80) << " " << read.error;
    if (!c.ok) EXPECT_EQ(read.error, "JSON nested more than 64 levels deep");
  }
  // Sets sections and a sheet so that the round trip below also covers values a default Job does
  // not have.
  Job general;
  general.bottom = "600x500r50";
  general.top = "d300";
  general.options.sheet = SheetSize{1250, 2500};
  for (const Job& job : {Job(), general}) {
    const JobRead read = ParseJob(JobDocument(job));
    ASSERT_TRUE(read.ok) << read.error;
    // Compares the documents instead of the jobs: a written value that reading drops or alters
    // shows up when the job is written again.
    EXPECT_EQ(JobDocument(read.job), JobDocument(job));
  }
}

TEST(JobReadingTest, EchoedTextIsCutAndEscaped) {
  // The limit is 40 bytes, not letters: a two-byte letter and 39 x make 41, so one x goes. With
  // the letter last, a cut at 40 would split it, so the whole letter goes and 39 x remain. Bytes
  // that form no valid letter are escaped singly: \xc3 needs a continuation byte, but the "("
  // after it is plain text and stays.
  const struct {
    std::string text, shown;
  } cases[] = {
      {"d300", "d300"},
      {"\xff", "\\xff"},
      {"a\tb\x1b[0m\x7f", "a\\x09b\\x1b[0m\\x7f"},
      {std::string(41, 'x'), std::string(40, 'x') + "..."},
      {std::string(40, 'x'), std::string(40, 'x')},
      // Cut at a letter's start, never inside it.
      {"\xd0\xb9" + std::string(39, 'x'), "\xd0\xb9" + std::string(38, 'x') + "..."},
      {std::string(39, 'x') + "\xd0\xb9", std::string(39, 'x') + "..."},
      {"\xc3\x28\xe2\x82", "\\xc3(\\xe2\\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(EchoedText(c.text), c.shown) << c.text;
}

// Every shop option a job or the page may refuse says what it accepts in
// Russian, naming the option as the options dialog does.
TEST(JobReadingTest, ShopOptionRefusalsHaveARussianLine) {
  struct Case {
    const char* options;
    // Passed on to ReadJobOptions, which words some refusals by it: a bad seam begins with "Шов: "
    // for a rectangular job and "Шов общего перехода" for a general one.
    bool general;
    const char* name;
    const char* russian;  // the start of the Russian line
  };
  // Besides wrong types these cover wrong counts and ranges: a sheet needs exactly two sizes,
  // neither of them zero, and an allowance may not be negative.
  const Case cases[] = {
      {R"({"sheet": "abc"})", false, "sheet", "Лист: "},
      {R"({"sheet": [1250, 0]})", false, "sheet", "Лист: "},
      {R"({"sheet": [1250, 2500, 1]})", true, "sheet", "Лист: "},
      {R"({"pieces": 3})", false, "pieces", "Деталей: "},
      {R"({"pieces": "two"})", true, "pieces", "Деталей: "},
      {R"({"seam": "4-M4"})", false, "seam", "Шов: "},
      {R"({"seam": "2-M2"})", true, "seam", "Шов общего перехода"},
      {R"({"seam_deg": "north"})", true, "seam_deg", "Шов: "},
      {R"({"divisions": 1000})", true, "divisions", "Делений на оборот: "},
      {R"({"dims": "middle"})", false, "dims", "Размеры сечений: "},
      {R"({"seam_allowance": [-1, 2]})", false, "seam_allowance", "Припуск на шов: "},
      {R"({"seam_allowance": 5})", true, "seam_allowance", "Припуск на шов: "},
      {R"({"bottom_allowance": -1})", false, "bottom_allowance", "Припуск по низу: "},
      {R"({"top_allowance": "x"})", true, "top_allowance", "Припуск по верху: "},
      {R"({"rotate": "left"})", false, "rotate", "Заготовка: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // A new job for each case, so nothing read from one set of options carries over to the next.
    Job job;
    const auto problem = ReadJobOptions(nlohmann::json::parse(c.options), c.general, job);
    // Must stop the test here: the lines below dereference the problem.
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->name, c.name);
    EXPECT_FALSE(HasCyrillic(problem->accepts)) << problem->accepts;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the whole line.
    EXPECT_EQ(problem->russian.rfind(c.russian, 0), 0u) << problem->russian;
    EXPECT_TRUE(problem->russian.ends_with('.')) << problem->russian;
  }
}

// A job that cannot be opened says why in Russian too, as the window and
// the page show it.
TEST(JobReadingTest, JobRefusalsHaveARussianLine) {
  // Complete fields, so that the cases using them are refused for their version, fitting or
  // options.
  const std::string fields = R"("fields": {"H": "300", "S": "0.5", "A1": "400", "B1": "500", "A2": "200",)"
                             R"( "B2": "250", "A3": "20", "B3": "10"})";
  struct Case {
    std::string document;
    const char* russian;  // a part of the Russian line
  };
  // Goes from text that is not JSON, through format, version and fitting, to single fields,
  // parameters and options. With just H given, S is the field reported. A bad option is wrapped:
  // the job line names the option, then continues with the Russian line from ReadJobOptions, as in
  // "параметр sheet не читается. Лист: ".
  const Case cases[] = {
      {"{", "не является документом JSON"},
      {R"({"format": "other"})", "не задание Pertrak"},
      {R"({"format": "pertrak-job", "version": 9, )" + fields + "}", "версия задания [9] не поддерживается"},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "round", )" + fields + "}", "fitting"},
      {R"({"format": "pertrak-job", "version": 1})", "fields"},
      {R"({"format": "pertrak-job", "version": 1, "options": 5, )" + fields + "}", "options"},
      {R"({"format": "pertrak-job", "version": 1, "fields": {"H": "300"}})", "поле S не указано"},
      {R"({"format": "pertrak-job", "version": 2, "fitting": "general", "fields": {"bottom": "", "top": "d3"}})",
       "нижнее сечение не задано"},
      {R"({"format": "pertrak-job", "version": 1, "options": {"sheet": [1, 2, 3]}, )" + fields + "}",
       "параметр sheet не читается. Лист: "},
      {R"({"format": "pertrak-job", "version": 3, "fitting": "widget", "parameters": {}})", "«widget»"},
      {R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {"top": "d3"}})",
       "нет параметра «top»"},
      {R"({"format": "pertrak-job", "version": 3, "fitting": "rect", "parameters": {"H": true}})",
       "параметр H записан не текстом"},
      {R"({"format": "pertrak-job", "version": 3, "fitting": "transition", "parameters": {}, "options": {"bench": true}})",
       "параметр bench к детали"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    const JobRead read = ParseJob(c.document);
    // A document that opens by mistake ends the whole test, so the cases after it are not tried in
    // that run.
    ASSERT_FALSE(read.ok);
    // The two languages stay apart: the English line may not borrow Cyrillic from the Russian one.
    EXPECT_FALSE(HasCyrillic(read.error)) << read.error;
    EXPECT_NE(read.russian.find(c.russian), std::string::npos) << read.russian;
  }
}

// pertrak-cli --job with the same documents: exit 1 with one short line
// and its line in Russian, where it ended in an uncaught exception (134)
// or a stack overflow (139).
class JobReadingCliTest : public testing::CliTest {};

TEST_F(JobReadingCliTest, HostileJobFilesAreRefusedByTheCommandLine) {
  for (const Hostile& h : HostileJobs()) {
    SCOPED_TRACE(h.what);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it. Opening truncates, so each document replaces the one
    // before, and binary mode keeps its bytes unchanged.
    std::ofstream(dir_ / "hostile.pertrak-job", std::ios::binary) << h.document;
    // The name is relative while the file lies in dir_, so the command has to run with dir_ as its
    // working directory.
    const testing::CliRun run = Cli("--job hostile.pertrak-job");
    EXPECT_EQ(run.status, 1);
    // A refusal leaves standard output empty, so a caller that pipes it gets no partial result.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(h.says), std::string::npos) << run.err.substr(0, 300);
    EXPECT_LT(run.err.size(), 600u) << run.err.substr(0, 600);
    // Two lines, each printable UTF-8, the second in Russian.
    const std::size_t end = run.err.find('\n');
    // Without a newline, end would be npos and the arithmetic below would wrap around, so the test
    // stops here.
    ASSERT_NE(end, std::string::npos);
    const std::string english = run.err.substr(0, end);
    // Takes what follows the first newline, less the final one: for "ab\ncd\n" the size is 6 and
    // end is 2, so it takes 2 bytes from position 3, "cd". If the command printed one line, this
    // is empty and the Cyrillic check below fails.
    const std::string russian = run.err.substr(end + 1, run.err.size() - end - 2);
    // Confirms that the byte dropped from the Russian line above was a newline and not part of its
    // text.
    EXPECT_EQ(run.err.back(), '\n');
    EXPECT_LT(english.size(), 300u) << english.substr(0, 300);
    EXPECT_EQ(ShownPath(english), english);
    EXPECT_EQ(ShownPath(russian), russian);
    EXPECT_TRUE(HasCyrillic(russian)) << russian.substr(0, 300);
  }
}

}  // namespace
}  // namespace pertrak
