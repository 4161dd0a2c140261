#include "export/job_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "export/posix_file.h"
#include "input/shown_text.h"

namespace pertrak {
namespace {

constexpr Field kFieldOrder[] = {Field::H,  Field::S,  Field::A1, Field::B1,
                                 Field::A2, Field::B2, Field::A3, Field::B3};

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<int>(text.size())); }

// A number option as its text, so that the option's own reader checks it.
std::string NumberText(const QJsonValue& value) {
  return value.isDouble() ? QString::number(value.toDouble(), 'g', 17).toStdString() : "x";
}

}  // namespace

std::string JobDocument(const Job& job) {
  QJsonObject fields;
  const ShopOptions& o = job.options;
  QJsonObject options;
  if (job.IsGeneral()) {
    fields = {{"bottom", Q(job.bottom)}, {"top", Q(job.top)}};
    for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) fields[Q(FieldName(f))] = Q(TextOf(job.texts, f));
    options = {{"seam_deg", job.seam_deg}, {"divisions", job.divisions}};
  } else {
    for (Field f : kFieldOrder) fields[Q(FieldName(f))] = Q(TextOf(job.texts, f));
    options = {{"seam", Q(CutName(o.seam))}};
  }
  const QJsonObject shared{
      {"pieces", o.pieces},
      {"dims", Q(DimsMeasureName(o.dims))},
      {"seam_allowance", QJsonArray{o.seam_first, o.seam_second}},
      {"bottom_allowance", o.bottom},
      {"top_allowance", o.top},
      {"rotate", o.rotate == BlankTurn::Best ? "best" : "none"},
  };
  for (auto it = shared.begin(); it != shared.end(); ++it) options[it.key()] = it.value();
  if (o.sheet) options["sheet"] = QJsonArray{o.sheet->width, o.sheet->height};
  QJsonObject root{{"format", "pertrak-job"},
                   {"version", job.IsGeneral() ? 2 : 1},
                   {"fields", fields},
                   {"options", options}};
  if (job.IsGeneral()) root["fitting"] = "general";
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

JobRead ParseJob(const std::string& bytes) {
  JobRead read;
  QJsonParseError parse_error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parse_error);
  if (document.isNull()) {
    read.error = "not a JSON document (" + parse_error.errorString().toStdString() +
                 " at byte " + std::to_string(parse_error.offset) + ")";
    return read;
  }
  const QJsonObject root = document.object();
  if (!document.isObject() || root["format"].toString() != "pertrak-job") {
    read.error = "not a Pertrak job (no \"format\": \"pertrak-job\")";
    return read;
  }
  const double version = root["version"].isDouble() ? root["version"].toDouble() : 0;
  if (version != 1 && version != 2) {
    read.error = "job version " + QJsonDocument(QJsonArray{root["version"]}).toJson(QJsonDocument::Compact).toStdString() +
                 " is not supported (this program reads versions 1 and 2)";
    return read;
  }
  const QString fitting = version == 1 ? "rectangular" : root["fitting"].toString();
  if (fitting != "rectangular" && fitting != "general") {
    read.error = "\"fitting\" is missing or is neither \"rectangular\" nor \"general\"";
    return read;
  }
  const bool general = fitting == "general";
  if (!root["fields"].isObject()) {
    read.error = "\"fields\" is missing or not an object";
    return read;
  }
  if (root.contains("options") && !root["options"].isObject()) {
    read.error = "\"options\" is not an object";
    return read;
  }
  const QJsonObject fields = root["fields"].toObject();
  auto text = [&](std::string_view name, std::string& out) {
    const QJsonValue value = fields[Q(name)];
    if (!value.isString()) {
      read.error = "field " + std::string(name) + " is missing or not a text";
      return false;
    }
    out = value.toString().toStdString();
    CommasToPoints(out);
    return true;
  };
  if (general) {
    if (!text("bottom", read.job.bottom) || !text("top", read.job.top)) return read;
    for (Field f : {Field::A3, Field::B3, Field::H, Field::S}) {
      if (!text(FieldName(f), TextOf(read.job.texts, f))) return read;
    }
  } else {
    for (Field f : kFieldOrder) {
      if (!text(FieldName(f), TextOf(read.job.texts, f))) return read;
    }
  }
  const QJsonObject options = root["options"].toObject();
  ShopOptions& o = read.job.options;
  if (general) o.dims = DimsMeasure::Outside;
  auto option = [&](const char* name, auto parse) {
    if (!options.contains(name) || !read.error.empty()) return;
    const std::string accepts = parse(options[name]);
    if (!accepts.empty()) read.error = "option " + std::string(name) + ": give " + accepts;
  };
  if (general) {
    option("seam_deg", [&](const QJsonValue& v) {
      if (!v.isDouble() || !std::isfinite(v.toDouble())) return std::string("a direction in degrees");
      read.job.seam_deg = v.toDouble();
      return std::string();
    });
    option("divisions", [&](const QJsonValue& v) {
      const double d = v.isDouble() ? v.toDouble() : 0;
      if (!(d >= 8 && d <= 360 && std::fmod(d, 4) == 0)) return std::string("a multiple of 4 from 8 to 360");
      read.job.divisions = static_cast<int>(d);
      return std::string();
    });
  } else {
    option("seam", [&](const QJsonValue& v) { return ParseSeam(v.toString().toStdString(), o.seam); });
  }
  option("pieces", [&](const QJsonValue& v) { return ParsePieces(NumberText(v), o.pieces); });
  option("dims", [&](const QJsonValue& v) {
    return ParseDimsMeasure(v.toString().toStdString(), o.dims);
  });
  option("seam_allowance", [&](const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 2) return std::string("[A, B]");
    return ParseSeamAllowance(NumberText(a[0]) + "," + NumberText(a[1]), o.seam_first,
                              o.seam_second);
  });
  option("bottom_allowance", [&](const QJsonValue& v) { return ParseWidth(NumberText(v), o.bottom); });
  option("top_allowance", [&](const QJsonValue& v) { return ParseWidth(NumberText(v), o.top); });
  option("rotate", [&](const QJsonValue& v) {
    return ParseBlankTurn(v.toString().toStdString(), o.rotate);
  });
  option("sheet", [&](const QJsonValue& v) {
    const QJsonArray a = v.toArray();
    SheetSize size;
    const std::string accepts =
        v.isArray() && a.size() == 2 ? ParseSheet(NumberText(a[0]) + "x" + NumberText(a[1]), size)
                                     : std::string("[W, H]");
    if (accepts.empty()) o.sheet = size;
    return accepts;
  });
  read.ok = read.error.empty();
  return read;
}

JobRead ReadJobFile(const std::string& path) {
  JobRead read;
  // A job is a few hundred bytes; anything far larger is not one.
  constexpr std::size_t kMaxJobBytes = 1 << 20;
  const SmallFile file = ReadSmallRegularFile(path, kMaxJobBytes);
  if (!file.ok) {
    read.error = ShownPath(path) + ": " + file.error;
    return read;
  }
  if (file.bytes.size() > kMaxJobBytes) {
    read.error = ShownPath(path) + ": not a Pertrak job (larger than 1 MiB)";
    return read;
  }
  read = ParseJob(file.bytes);
  if (!read.ok) read.error = ShownPath(path) + ": " + read.error;
  return read;
}

WriteResult WriteJobFile(const std::string& path, const Job& job) {
  return WriteFileAtomically(path, JobDocument(job));
}

}  // namespace pertrak
