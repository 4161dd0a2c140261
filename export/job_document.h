// A job: the eight field texts and the shop options, kept in a small JSON
// document (".pertrak-job") with a version field:
//   {"format": "pertrak-job", "version": 1,
//    "fields": {"H": "300", "S": "0.5", ...},
//    "options": {"seam": "2-M2", "pieces": 1, "dims": "allowance",
//                "seam_allowance": [0, 0], "bottom_allowance": 0,
//                "top_allowance": 0, "rotate": "none", "sheet": [1250, 2500],
//                "bench": true}}
// "options" and each of its members may be left out (the default); "bench"
// (the fold angles and checks in the report) is written only when true.
// A general transition is kept as version 2, which names the fitting:
//   {"format": "pertrak-job", "version": 2, "fitting": "general",
//    "fields": {"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40",
//               "H": "400", "S": "0.5"},
//    "options": {"seam_deg": 270, "divisions": 24, "pieces": 1,
//                "dims": "outside", ...the same strips, turn and sheet}}
// Version 2 with "fitting": "rectangular" holds what version 1 does;
// version 1 is the rectangular fitting, and is what such a job is saved as.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "input/input_check.h"
#include "input/shop_options.h"

namespace pertrak {

inline constexpr const char* kJobExtension = ".pertrak-job";
inline constexpr int kJobVersion = 2;  // the newest read

struct Job {
  FieldTexts texts;     // the eight fields; A3, B3, H and S also the general transition's
  ShopOptions options;  // for the general transition, dims is what its sizes measure
  // The general transition's sections as typed; both empty for the
  // rectangular fitting.
  std::string bottom, top;
  double seam_deg = 270;
  int divisions = 24;
  bool bench = false;  // the rectangular fitting's fold angles and checks
  bool IsGeneral() const { return !bottom.empty() || !top.empty(); }
};

// The deepest a job or a web request may nest: a job nests three deep
// (the document, its "options", a pair). A document nested deeper is
// refused before it is built, so that nothing copies or writes it level by
// level on the stack.
inline constexpr int kMaxJsonDepth = 64;

// A JSON text read, or what is wrong with it.
struct JsonRead {
  bool ok = false;
  nlohmann::json value;
  std::string error;
  std::string russian;  // the same in Russian
};

// Reads `text` as JSON nested at most kMaxJsonDepth deep. A malformed
// text, a number beyond a double's range and a nesting too deep are
// errors; where the error quotes what it last read, that is cut and
// escaped (EchoedText).
JsonRead ReadJson(std::string_view text);

// A text read from outside, quoted back in a message: its first 40 bytes
// (cut at a character's start, "..." marking the cut), with control
// characters and bytes that are not UTF-8 written as \xHH.
std::string EchoedText(std::string_view text);

struct JobRead {
  bool ok = false;
  Job job;
  std::string error;    // what is wrong with the file, when !ok
  std::string russian;  // the same in Russian, for the window and the page
};

std::string JobDocument(const Job& job);

// A job's "fields" and "options" as its document has them.
nlohmann::json JobFields(const Job& job);
nlohmann::json JobOptions(const Job& job);

// Reads a job's (or a web request's) "options" into `job`: its shop
// options, and the rectangular fitting's seam by name or the general
// transition's seam_deg and divisions; a member left out keeps its default.
// The first bad option's name and what it accepts, or nothing; `russian`
// is the line in Russian shown after it.
struct OptionProblem {
  std::string name, accepts, russian;
};
std::optional<OptionProblem> ReadJobOptions(const nlohmann::json& options, bool general, Job& job);
// Reads a job from its document's bytes; a damaged or foreign document
// gives the first thing wrong with it.
JobRead ParseJob(const std::string& bytes);

}  // namespace pertrak
