// A job: a fitting of the catalogue, its parameters' texts and the shop
// options, kept in a small JSON document (".pertrak-job") with a version
// field. Version 3 holds any fitting of the catalogue:
//   {"format": "pertrak-job", "version": 3, "fitting": "transition",
//    "parameters": {"bottom": "600x500", "top": "d300", "seam": "270", ...},
//    "options": {"pieces": 1, "seam_allowance": [0, 0], "bottom_allowance": 0,
//                "top_allowance": 0, "rotate": "none", "sheet": [1250, 2500]}}
// "parameters" holds texts, each a parameter of the fitting; one left out
// takes its default. "options" holds only the options the fitting takes
// ("pieces"; "strips": seam_allowance, bottom_allowance, top_allowance,
// and the connectors by name seam_connector, bottom_connector,
// top_connector, written only when chosen; "turn": rotate; "sheet";
// "bench"), each of which may be left out.
// Older versions, still read:
//   {"format": "pertrak-job", "version": 1,
//    "fields": {"H": "300", "S": "0.5", ...},
//    "options": {"seam": "2-M2", "pieces": 1, "dims": "allowance",
//                "seam_allowance": [0, 0], "bottom_allowance": 0,
//                "top_allowance": 0, "rotate": "none", "sheet": [1250, 2500],
//                "bench": true}}
// is the rectangular fitting: "options" and each of its members may be left
// out, and "bench" (the fold angles and checks in the report) is written
// only when true. A rectangular job is still saved so, byte for byte, when
// version 1 holds all of it.
//   {"format": "pertrak-job", "version": 2, "fitting": "general",
//    "fields": {"bottom": "600x500", "top": "d300", "A3": "60", "B3": "-40",
//               "H": "400", "S": "0.5"},
//    "options": {"seam_deg": 270, "divisions": 24, "pieces": 1,
//                "dims": "outside", ...the same strips, turn and sheet}}
// is the general transition; version 2 with "fitting": "rectangular" holds
// what version 1 does.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "input/input_check.h"
#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak {

inline constexpr const char* kJobExtension = ".pertrak-job";
inline constexpr int kJobVersion = 3;  // the newest read and written

struct Job {
  std::string fitting = "rect";  // an id of FittingCatalogue()
  // The fitting's parameters' texts by name; after a read every parameter
  // of the fitting is here, those the document left out at their default.
  ParameterTexts parameters;
  // The shop options: pieces, strips, turn and sheet. (Its seam and dims
  // are parameters of the fittings that have them.)
  ShopOptions options;
  bool bench = false;  // fold angles and checks, for a fitting that takes "bench"

  // The same job as the callers not yet moved to fitting and parameters
  // read it, filled by every read and by MakeJob. A job whose parameters
  // are empty is written from these when its sections are set (the
  // general transition) or its fitting is the rectangular one.
  FieldTexts texts;  // the eight fields; A3, B3, H and S also the general transition's
  // The general transition's sections as typed; both empty for the
  // rectangular fitting. options.seam and options.dims are the
  // rectangular fitting's seam and either fitting's measure.
  std::string bottom, top;
  double seam_deg = 270;
  int divisions = 24;
  bool IsGeneral() const { return !bottom.empty() || !top.empty(); }
};

// A job of the fitting `fitting` (an id of the catalogue): its parameters
// as given, each left out at its default; the options and the bench as
// given. The members the older callers read are filled too.
Job MakeJob(const std::string& fitting, const ParameterTexts& parameters, const ShopOptions& options,
            bool bench);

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

// The job's document: version 1 for a rectangular job that version 1
// holds whole (its seam and measure names it knows, options it keeps), as
// it has always been written; version 3 for every other.
std::string JobDocument(const Job& job);

// A job's "fields" and "options" as a version-1 or version-2 document has
// them, from the older members (for the callers not yet moved).
nlohmann::json JobFields(const Job& job);
nlohmann::json JobOptions(const Job& job);

// Reads a version-1 or version-2 job's (or a web request's) "options" into
// `job` (version 3's too, once its names are checked): its shop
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
