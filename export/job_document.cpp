#include "export/job_document.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "input/float_text.h"
#include "input/shown_text.h"
#include "input/number_text.h"
#include "output/fitting_catalogue.h"

namespace pertrak {
namespace {

using Json = nlohmann::json;  // keys in order, as the document has always had them

constexpr const char* kDivisionsAccepted = "a multiple of 4 from 8 to 360";

constexpr Field kFieldOrder[] = {Field::H,  Field::S,  Field::A1, Field::B1,
                                 Field::A2, Field::B2, Field::A3, Field::B3};

// A number option as its text, so that the option's own reader checks it.
std::string NumberText(const Json& value) {
  return value.is_number() ? ShortestText(value.get<double>()) : "x";
}

// A line in Russian as a sentence: with its full stop.
std::string Sentence(std::string line) {
  if (!line.empty() && line.back() != '.') line += '.';
  return line;
}

std::string TypeName(const Json& value) {
  return value.is_null() ? "null" : EchoedText(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A first pass over a JSON text that builds nothing: it stops at the
// first level nested deeper than kMaxJsonDepth, and keeps the parser's
// own error with what it last read, so that the message can quote that
// cut and escaped. The parser walks the text without recursion; what it
// builds is copied and written recursively, hence the bound before it.
class JsonScan : public nlohmann::json_sax<Json> {
 public:
  bool too_deep = false;
  std::string error;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string& last_read, const Json::exception& e) override {
    error = e.what();
    // The parser quotes the token it stopped in whole and raw: a text
    // a megabyte long, or a byte that is not UTF-8.
    if (!last_read.empty()) {
      for (const std::string quoted : {"last read: '" + last_read + "'", "parsing '" + last_read + "'"}) {
        const std::size_t at = error.find(quoted);
        if (at == std::string::npos) continue;
        const std::size_t open = quoted.find('\'') + 1;
        error.replace(at + open, last_read.size(), EchoedText(last_read));
        break;
      }
    }
    return false;
  }

 private:
  bool Enter() {
    too_deep = ++depth_ > kMaxJsonDepth;
    return !too_deep;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// The two fittings the older versions hold, by their ids in the
// catalogue, and the parameters each version-1 or version-2 field is.
constexpr const char* kRectId = "rect";
constexpr const char* kTransitionId = "transition";
constexpr Field kGeneralFields[] = {Field::A3, Field::B3, Field::H, Field::S};

// A direction as the text its parameter holds: the shortest that the
// fitting reads back as the same double. The fitting reads a number through
// a long double, so that a text of 17 digits may come back a unit in the
// last place away; a longer one, nearer, comes back exact.
std::string DegreesText(double degrees) {
  if (degrees == 0) return "0";  // -0 too, which the fitting reads as 0
  double back = 0;
  std::string text = ShortestText(degrees);
  for (int digits = 16; digits <= 24 && !(ReadDegrees(text, back) && back == degrees); ++digits) {
    text = ScientificText(degrees, digits);
  }
  return text;
}

// The parameters of `job` from the members the older versions read: the
// rectangular fitting's eight fields, seam and measure, or the general
// transition's sections, four numbers, seam, divisions and measure.
void ParametersFromOld(Job& job) {
  ParameterTexts& p = job.parameters;
  p.clear();
  if (job.IsGeneral()) {
    job.fitting = kTransitionId;
    p["bottom"] = job.bottom;
    p["top"] = job.top;
    for (Field f : kGeneralFields) p[std::string(FieldName(f))] = TextOf(job.texts, f);
    p["seam"] = DegreesText(job.seam_deg);
    p["divisions"] = std::to_string(job.divisions);
  } else {
    job.fitting = kRectId;
    for (Field f : kFieldOrder) p[std::string(FieldName(f))] = TextOf(job.texts, f);
    p["seam"] = CutName(job.options.seam);
  }
  p["dims"] = std::string(DimsMeasureName(job.options.dims));
}

// The members the older callers read, from the fitting and its
// parameters; a text that does not read leaves its member as it is (the
// fitting's own run refuses it).
void OldFromParameters(Job& job) {
  auto text = [&job](std::string_view name) {
    const auto it = job.parameters.find(name);
    return it != job.parameters.end() ? it->second : std::string();
  };
  job.bottom.clear();
  job.top.clear();
  if (job.fitting == kRectId) {
    for (Field f : kFieldOrder) TextOf(job.texts, f) = text(FieldName(f));
    ParseSeam(text("seam"), job.options.seam);
    ParseDimsMeasure(text("dims"), job.options.dims);
  } else if (job.fitting == kTransitionId) {
    job.bottom = text("bottom");
    job.top = text("top");
    for (Field f : kGeneralFields) TextOf(job.texts, f) = text(FieldName(f));
    ReadDegrees(text("seam"), job.seam_deg);
    ReadCount(text("divisions"), 8, 360, job.divisions);
    ParseDimsMeasure(text("dims"), job.options.dims);
  }
}

// Every parameter of the job's fitting that `job.parameters` leaves out,
// at its default.
void AddDefaults(Job& job) {
  if (const std::optional<Fitting> fitting = FindFitting(job.fitting)) {
    for (const FittingParameter& p : fitting->info.parameters) job.parameters.try_emplace(p.name, p.default_text);
  }
}

// The job as it is written: its fitting with every parameter. A job
// built by an older caller (no parameters, its fields or sections set)
// is taken from those.
Job Resolved(const Job& given) {
  Job job = given;
  if (job.parameters.empty() && (job.IsGeneral() || job.fitting == kRectId)) ParametersFromOld(job);
  AddDefaults(job);
  return job;
}

// The job's option names a version-3 document keeps, and the shop option
// of the catalogue each belongs to.
struct OptionKey {
  const char* key;
  const char* option;
};
constexpr OptionKey kOptionKeys[] = {{"pieces", "pieces"},          {"seam_allowance", "strips"},
                                     {"bottom_allowance", "strips"}, {"top_allowance", "strips"},
                                     {"rotate", "turn"},             {"sheet", "sheet"},
                                     {"bench", "bench"},             {"seam_connector", "strips"},
                                     {"bottom_connector", "strips"}, {"top_connector", "strips"}};

// The options version 1 keeps; its parameters are the eight fields, the
// seam by its place and the measure.
constexpr std::string_view kVersion1Options[] = {"pieces", "strips", "turn", "sheet", "bench"};

bool Version1Holds(const Job& job) {
  // Connectors by name and lengths in inches came after version 1.
  if (job.fitting != kRectId || job.options.connectors.Any() || job.options.unit != LengthUnit::Millimetres) {
    return false;
  }
  const std::optional<Fitting> fitting = FindFitting(job.fitting);
  if (!fitting) return false;
  for (const std::string& option : fitting->info.options) {
    if (std::find(std::begin(kVersion1Options), std::end(kVersion1Options), option) ==
        std::end(kVersion1Options)) {
      return false;
    }
  }
  for (const auto& [name, text] : job.parameters) {
    const bool field = std::any_of(std::begin(kFieldOrder), std::end(kFieldOrder),
                                   [&name = name](Field f) { return FieldName(f) == name; });
    if (!field && name != "seam" && name != "dims") return false;
  }
  CutPlace seam;
  DimsMeasure dims = DimsMeasure::Allowance;
  const auto text = [&job](const char* name) {
    const auto it = job.parameters.find(name);
    return it != job.parameters.end() ? it->second : std::string();
  };
  return ParseSeam(text("seam"), seam).empty() && ParseDimsMeasure(text("dims"), dims).empty();
}

// The general transition's top came level in every job before its tilts
// were parameters: a level top's job is written as it always was, and a
// job without them reads as level.
bool LevelTilt(const std::string& name, const std::string& text) {
  return (name == "tilt-a" || name == "tilt-b") && text == "0";
}

Json Version3Document(const Job& job) {
  Json parameters = Json::object();
  for (const auto& [name, text] : job.parameters) {
    if (job.fitting == kTransitionId && LevelTilt(name, text)) continue;
    parameters[name] = text;
  }
  const std::optional<Fitting> fitting = FindFitting(job.fitting);
  const auto takes = [&fitting](const char* option) { return fitting && fitting->info.Takes(option); };
  const ShopOptions& o = job.options;
  Json options = Json::object();
  if (takes("pieces")) options["pieces"] = o.pieces;
  if (takes("strips")) {
    options["seam_allowance"] = {o.seam_first, o.seam_second};
    options["bottom_allowance"] = o.bottom;
    options["top_allowance"] = o.top;
    // The connectors by name, beside the widths they gave when saved.
    for (const auto& [key, chosen] : {std::pair{"seam_connector", &o.connectors.seam},
                                      std::pair{"bottom_connector", &o.connectors.bottom},
                                      std::pair{"top_connector", &o.connectors.top}}) {
      if (*chosen) options[key] = (*chosen)->name;
    }
  }
  if (takes("turn")) options["rotate"] = o.rotate == BlankTurn::Best ? "best" : "none";
  if (takes("sheet") && o.sheet) options["sheet"] = {o.sheet->width, o.sheet->height};
  if (takes("bench") && job.bench) options["bench"] = true;
  Json root = {{"format", "pertrak-job"}, {"version", 3},          {"fitting", job.fitting},
               {"parameters", parameters}, {"options", options}};
  // The texts were typed in inches: they are kept as typed, with the unit
  // and the rounding they print to (the options' widths are millimetres).
  if (o.unit != LengthUnit::Millimetres) {
    root["units"] = std::string(LengthUnitCode(o.unit));
    root["fraction"] = FractionName(o.rounding);
  }
  return root;
}

// The catalogue's fittings' ids, as a refusal lists them.
std::string FittingIds() {
  std::string ids;
  for (const Fitting& f : FittingCatalogue()) ids += (ids.empty() ? "" : ", ") + f.info.id;
  return ids;
}

// Reads a version-3 document's fitting, parameters and options into
// `job`; false, with the refusal in `error` and `russian`, at the first
// thing wrong.
bool ReadVersion3(const Json& root, Job& job, std::string& error, std::string& russian) {
  const auto refuse = [&](std::string english, std::string in_russian) {
    error = std::move(english);
    russian = std::move(in_russian);
  };
  const Json id = root.value("fitting", Json());
  if (!id.is_string()) {
    refuse("\"fitting\" is missing or not a text", "вид детали \"fitting\" не указан или записан не текстом.");
    return false;
  }
  const std::optional<Fitting> fitting = FindFitting(id.get<std::string>());
  if (!fitting) {
    const std::string shown = EchoedText(id.get<std::string>());
    refuse("fitting \"" + shown + "\" is not one this program lays out (" + FittingIds() + ")",
           "вид детали «" + shown + "» программе не известен (известны: " + FittingIds() + ").");
    return false;
  }
  const FittingInfo& info = fitting->info;
  job.fitting = info.id;
  if (!root.contains("parameters") || !root["parameters"].is_object()) {
    refuse("\"parameters\" is missing or not an object",
           "параметры детали \"parameters\" не указаны или записаны не объектом.");
    return false;
  }
  for (const auto& [name, text] : root["parameters"].items()) {
    const std::string shown = EchoedText(name);
    if (info.Parameter(name) == nullptr) {
      refuse("parameter " + shown + " is not one of fitting " + info.id,
             "у детали «" + info.title + "» нет параметра «" + shown + "».");
      return false;
    }
    if (!text.is_string()) {
      refuse("parameter " + shown + " is not a text", "параметр " + shown + " записан не текстом.");
      return false;
    }
    job.parameters[name] = text.get<std::string>();
  }
  AddDefaults(job);
  const Json options = root.value("options", Json::object());
  if (!options.is_object()) {
    refuse("\"options\" is not an object", "параметры \"options\" записаны не объектом.");
    return false;
  }
  for (const auto& [name, value] : options.items()) {
    const std::string shown = EchoedText(name);
    const auto key = std::find_if(std::begin(kOptionKeys), std::end(kOptionKeys),
                                  [&name = name](const OptionKey& k) { return name == k.key; });
    if (key == std::end(kOptionKeys)) {
      if (info.Parameter(name) != nullptr) {
        refuse("option " + shown + ": it is a parameter of fitting " + info.id + ", kept in \"parameters\"",
               shown + " — параметр детали, его место в \"parameters\", а не в \"options\".");
      } else {
        refuse("option " + shown + " is not an option of a job", "параметра «" + shown + "» в задании нет.");
      }
      return false;
    }
    if (!info.Takes(key->option)) {
      refuse("option " + shown + ": fitting " + info.id + " does not take it",
             "параметр " + shown + " к детали «" + info.title + "» не относится.");
      return false;
    }
  }
  if (const auto problem = ReadJobOptions(options, false, job)) {
    refuse("option " + problem->name + ": give " + problem->accepts,
           "параметр " + problem->name + " не читается. " + problem->russian);
    return false;
  }
  const Json units = root.value("units", Json("mm"));
  const std::optional<LengthUnit> unit = units.is_string() ? LengthUnitNamed(units.get<std::string>()) : std::nullopt;
  if (!unit) {
    refuse("\"units\" is neither \"mm\" nor \"in\"", "единицы \"units\" не \"mm\" и не \"in\".");
    return false;
  }
  job.options.unit = *unit;
  if (root.contains("fraction")) {
    const Json fraction = root["fraction"];
    const std::string accepts =
        fraction.is_string() ? ReadFraction(fraction.get<std::string>(), job.options.rounding) : "a text";
    if (!accepts.empty()) {
      refuse("\"fraction\": give " + accepts,
             "точность дюймов \"fraction\": 8, 16, 32, 64 (до 1/8\" ... 1/64\") или decimal.");
      return false;
    }
  }
  OldFromParameters(job);
  return true;
}

}  // namespace

std::string EchoedText(std::string_view text) {
  // ShownText cuts and marks the cut and writes control characters as
  // \xHH; what is left that is not UTF-8 ShownPath writes so.
  return ShownPath(ShownText(text));
}

JsonRead ReadJson(std::string_view text) {
  JsonRead read;
  JsonScan scan;
  if (!Json::sax_parse(text, &scan)) {
    read.error = scan.too_deep ? "JSON nested more than " + std::to_string(kMaxJsonDepth) + " levels deep"
                               : "not a JSON document (" + scan.error + ")";
    read.russian = scan.too_deep ? "вложенность JSON глубже " + std::to_string(kMaxJsonDepth) + " уровней."
                                 : std::string("текст не является документом JSON.");
    return read;
  }
  try {
    read.value = Json::parse(text);
  } catch (const Json::exception& e) {
    // The scan meets every error the parser can; this is only a guard.
    read.error = "not a JSON document (error " + std::to_string(e.id) + ")";
    read.russian = "текст не является документом JSON.";
    return read;
  }
  read.ok = true;
  return read;
}

Json JobFields(const Job& job) {
  Json fields = Json::object();
  if (job.IsGeneral()) {
    fields = {{"bottom", job.bottom}, {"top", job.top}};
    for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) fields[std::string(FieldName(f))] = TextOf(job.texts, f);
  } else {
    for (Field f : kFieldOrder) fields[std::string(FieldName(f))] = TextOf(job.texts, f);
  }
  return fields;
}

Json JobOptions(const Job& job) {
  const ShopOptions& o = job.options;
  Json options = job.IsGeneral() ? Json{{"seam_deg", job.seam_deg}, {"divisions", job.divisions}}
                                 : Json{{"seam", CutName(o.seam)}};
  options["pieces"] = o.pieces;
  options["dims"] = std::string(DimsMeasureName(o.dims));
  options["seam_allowance"] = {o.seam_first, o.seam_second};
  options["bottom_allowance"] = o.bottom;
  options["top_allowance"] = o.top;
  options["rotate"] = o.rotate == BlankTurn::Best ? "best" : "none";
  if (o.sheet) options["sheet"] = {o.sheet->width, o.sheet->height};
  if (job.bench && !job.IsGeneral()) options["bench"] = true;
  return options;
}

Job MakeJob(const std::string& fitting, const ParameterTexts& parameters, const ShopOptions& options,
            bool bench) {
  Job job;
  job.fitting = fitting;
  job.parameters = parameters;
  job.options = options;
  job.bench = bench;
  AddDefaults(job);
  OldFromParameters(job);
  return job;
}

std::string JobDocument(const Job& given) {
  Job job = Resolved(given);
  if (!Version1Holds(job)) return Version3Document(job).dump(4) + "\n";
  OldFromParameters(job);
  Json root = {{"format", "pertrak-job"}, {"version", job.IsGeneral() ? 2 : 1}, {"fields", JobFields(job)},
               {"options", JobOptions(job)}};
  if (job.IsGeneral()) root["fitting"] = "general";
  return root.dump(4) + "\n";
}

std::optional<OptionProblem> ReadJobOptions(const Json& options, bool general, Job& job) {
  ShopOptions& o = job.options;
  if (general) o.dims = DimsMeasure::Outside;
  std::optional<OptionProblem> problem;
  auto option = [&](const char* name, auto parse) {
    if (!options.contains(name) || problem) return;
    const std::string accepts = parse(options[name]);
    if (!accepts.empty()) problem = OptionProblem{name, accepts, Sentence(OptionRefusalRussian(name))};
  };
  auto string = [](const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
  if (general) {
    // A number, or a text read as every front end reads a direction.
    option("seam_deg", [&](const Json& v) {
      double degrees = 0;
      if (v.is_string() ? !ReadDegrees(v.get<std::string>(), degrees)
                        : !v.is_number() || !std::isfinite(degrees = v.get<double>())) {
        return std::string("a direction in degrees");
      }
      job.seam_deg = degrees;
      return std::string();
    });
    // A count, as every front end reads one, from a number or a text;
    // whether it is one the walk takes is the transition's own check.
    option("divisions", [&](const Json& v) {
      const std::string text = v.is_string() ? v.get<std::string>() : NumberText(v);
      return ReadCount(text, 8, 360, job.divisions).empty() ? std::string()
                                                            : std::string(kDivisionsAccepted);
    });
    // A seam by its place is the rectangular fitting's.
    option("seam", [](const Json&) { return std::string("seam_deg, the seam's direction in degrees"); });
    if (problem && problem->name == "seam") {
      problem->russian = "Шов общего перехода задаётся направлением в градусах (seam_deg), а не местом.";
    }
  } else {
    option("seam", [&](const Json& v) { return ParseSeam(string(v), o.seam); });
    option("bench", [&](const Json& v) {
      if (!v.is_boolean()) return std::string("true or false");
      job.bench = v.get<bool>();
      return std::string();
    });
    if (problem && problem->name == "bench") {
      problem->russian = "Углы сгибов и контрольные размеры (bench): true или false.";
    }
  }
  option("pieces", [&](const Json& v) { return ParsePieces(NumberText(v), o.pieces); });
  option("dims", [&](const Json& v) { return ParseDimsMeasure(string(v), o.dims); });
  option("seam_allowance", [&](const Json& v) {
    if (!v.is_array() || v.size() != 2) return std::string("[A, B]");
    return ParseSeamAllowance(NumberText(v[0]) + "," + NumberText(v[1]), o.seam_first, o.seam_second);
  });
  option("bottom_allowance", [&](const Json& v) { return ParseWidth(NumberText(v), o.bottom); });
  option("top_allowance", [&](const Json& v) { return ParseWidth(NumberText(v), o.top); });
  option("rotate", [&](const Json& v) { return ParseBlankTurn(string(v), o.rotate); });
  // A connector by its name alone: the table it is read from is the one
  // of the program that runs the job.
  for (const auto& [key, chosen] : {std::pair{"seam_connector", &o.connectors.seam},
                                    std::pair{"bottom_connector", &o.connectors.bottom},
                                    std::pair{"top_connector", &o.connectors.top}}) {
    option(key, [&, chosen = chosen](const Json& v) {
      if (!v.is_string() || v.get<std::string>().empty()) return std::string("a connector's name, as a text");
      *chosen = Connector{.name = v.get<std::string>()};
      return std::string();
    });
    if (problem && problem->name == key) problem->russian = "Соединение указывается названием, текстом.";
  }
  option("sheet", [&](const Json& v) {
    SheetSize size;
    const std::string accepts = v.is_array() && v.size() == 2
                                    ? ParseSheet(NumberText(v[0]) + "x" + NumberText(v[1]), size)
                                    : std::string("[W, H]");
    if (accepts.empty()) o.sheet = size;
    return accepts;
  });
  return problem;
}

JobRead ParseJob(const std::string& bytes) {
  JobRead read;
  // What is wrong, in English and in Russian.
  auto refuse = [&read](std::string english, std::string russian) {
    read.error = std::move(english);
    read.russian = std::move(russian);
  };
  JsonRead json = ReadJson(bytes);
  if (!json.ok) {
    refuse(json.error, json.russian);
    return read;
  }
  const Json& root = json.value;
  if (!root.is_object() || root.value("format", Json()) != "pertrak-job") {
    refuse("not a Pertrak job (no \"format\": \"pertrak-job\")",
           "это не задание Pertrak (нет \"format\": \"pertrak-job\").");
    return read;
  }
  const Json version = root.value("version", Json());
  const double number = version.is_number() ? version.get<double>() : 0;
  if (number != 1 && number != 2 && number != 3) {
    refuse("job version [" + TypeName(version) + "] is not supported (this program reads versions 1, 2 and 3)",
           "версия задания [" + TypeName(version) + "] не поддерживается (программа читает версии 1, 2 и 3).");
    return read;
  }
  if (number == 3) {
    read.ok = ReadVersion3(root, read.job, read.error, read.russian);
    return read;
  }
  const Json fitting = number == 1 ? Json("rectangular") : root.value("fitting", Json());
  if (fitting != "rectangular" && fitting != "general") {
    refuse("\"fitting\" is missing or is neither \"rectangular\" nor \"general\"",
           "вид перехода \"fitting\" не указан или не \"rectangular\" и не \"general\".");
    return read;
  }
  const bool general = fitting == "general";
  if (!root.contains("fields") || !root["fields"].is_object()) {
    refuse("\"fields\" is missing or not an object", "размеры \"fields\" не указаны или записаны не объектом.");
    return read;
  }
  if (root.contains("options") && !root["options"].is_object()) {
    refuse("\"options\" is not an object", "параметры \"options\" записаны не объектом.");
    return read;
  }
  const Json& fields = root["fields"];
  auto text = [&](std::string_view name, std::string& out) {
    const auto it = fields.find(std::string(name));
    if (it == fields.end() || !it->is_string()) {
      refuse("field " + std::string(name) + " is missing or not a text",
             "поле " + std::string(name) + " не указано или записано не текстом.");
      return false;
    }
    out = it->get<std::string>();
    CommasToPoints(out);
    return true;
  };
  if (general) {
    if (!text("bottom", read.job.bottom) || !text("top", read.job.top)) return read;
    for (const auto& [name, section] : {std::pair{"bottom", &read.job.bottom}, std::pair{"top", &read.job.top}}) {
      if (section->empty()) {
        refuse(std::string("field ") + name + ": no section",
               std::string(name == std::string("bottom") ? "нижнее" : "верхнее") + " сечение не задано.");
        return read;
      }
    }
    for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) {
      if (!text(FieldName(f), TextOf(read.job.texts, f))) return read;
    }
  } else {
    for (Field f : kFieldOrder) {
      if (!text(FieldName(f), TextOf(read.job.texts, f))) return read;
    }
  }
  if (const auto problem = ReadJobOptions(root.value("options", Json::object()), general, read.job)) {
    refuse("option " + problem->name + ": give " + problem->accepts,
           "параметр " + problem->name + " не читается. " + problem->russian);
  } else if (const int d = read.job.divisions; general && !(d >= 8 && d <= 360 && d % 4 == 0)) {
    refuse(std::string("option divisions: give ") + kDivisionsAccepted,
           "параметр divisions не читается. " + Sentence(OptionRefusalRussian("divisions")));
  }
  read.ok = read.error.empty();
  if (read.ok) ParametersFromOld(read.job);
  return read;
}

}  // namespace pertrak
