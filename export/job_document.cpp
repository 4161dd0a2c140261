#include "export/job_document.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "input/float_text.h"
#include "input/number_text.h"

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

std::string TypeName(const Json& value) {
  return value.is_null() ? "null" : value.dump();
}

}  // namespace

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
  return options;
}

std::string JobDocument(const Job& job) {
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
    if (!accepts.empty()) problem = OptionProblem{name, accepts};
  };
  auto string = [](const Json& v) { return v.is_string() ? v.get<std::string>() : std::string(); };
  if (general) {
    option("seam_deg", [&](const Json& v) {
      if (!v.is_number() || !std::isfinite(v.get<double>())) return std::string("a direction in degrees");
      job.seam_deg = v.get<double>();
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
  } else {
    option("seam", [&](const Json& v) { return ParseSeam(string(v), o.seam); });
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
  Json root;
  try {
    root = Json::parse(bytes);
  } catch (const Json::parse_error& e) {
    read.error = "not a JSON document (" + std::string(e.what()) + ")";
    return read;
  }
  if (!root.is_object() || root.value("format", Json()) != "pertrak-job") {
    read.error = "not a Pertrak job (no \"format\": \"pertrak-job\")";
    return read;
  }
  const Json version = root.value("version", Json());
  const double number = version.is_number() ? version.get<double>() : 0;
  if (number != 1 && number != 2) {
    read.error = "job version [" + TypeName(version) + "] is not supported (this program reads versions 1 and 2)";
    return read;
  }
  const Json fitting = number == 1 ? Json("rectangular") : root.value("fitting", Json());
  if (fitting != "rectangular" && fitting != "general") {
    read.error = "\"fitting\" is missing or is neither \"rectangular\" nor \"general\"";
    return read;
  }
  const bool general = fitting == "general";
  if (!root.contains("fields") || !root["fields"].is_object()) {
    read.error = "\"fields\" is missing or not an object";
    return read;
  }
  if (root.contains("options") && !root["options"].is_object()) {
    read.error = "\"options\" is not an object";
    return read;
  }
  const Json& fields = root["fields"];
  auto text = [&](std::string_view name, std::string& out) {
    const auto it = fields.find(std::string(name));
    if (it == fields.end() || !it->is_string()) {
      read.error = "field " + std::string(name) + " is missing or not a text";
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
        read.error = std::string("field ") + name + ": no section";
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
    read.error = "option " + problem->name + ": give " + problem->accepts;
  } else if (const int d = read.job.divisions; general && !(d >= 8 && d <= 360 && d % 4 == 0)) {
    read.error = std::string("option divisions: give ") + kDivisionsAccepted;
  }
  read.ok = read.error.empty();
  return read;
}

}  // namespace pertrak
