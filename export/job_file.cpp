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
  for (Field f : kFieldOrder) fields[Q(FieldName(f))] = Q(TextOf(job.texts, f));
  const ShopOptions& o = job.options;
  QJsonObject options{
      {"seam", Q(CutName(o.seam))},
      {"pieces", o.pieces},
      {"dims", Q(DimsMeasureName(o.dims))},
      {"seam_allowance", QJsonArray{o.seam_first, o.seam_second}},
      {"bottom_allowance", o.bottom},
      {"top_allowance", o.top},
      {"rotate", o.rotate == BlankTurn::Best ? "best" : "none"},
  };
  if (o.sheet) options["sheet"] = QJsonArray{o.sheet->width, o.sheet->height};
  const QJsonObject root{{"format", "pertrak-job"},
                         {"version", kJobVersion},
                         {"fields", fields},
                         {"options", options}};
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
  if (!root["version"].isDouble() || root["version"].toDouble() != kJobVersion) {
    read.error = "job version " + QJsonDocument(QJsonArray{root["version"]}).toJson(QJsonDocument::Compact).toStdString() +
                 " is not supported (this program reads version 1)";
    return read;
  }
  if (!root["fields"].isObject()) {
    read.error = "\"fields\" is missing or not an object";
    return read;
  }
  if (root.contains("options") && !root["options"].isObject()) {
    read.error = "\"options\" is not an object";
    return read;
  }
  const QJsonObject fields = root["fields"].toObject();
  for (Field f : kFieldOrder) {
    const QJsonValue value = fields[Q(FieldName(f))];
    if (!value.isString()) {
      read.error = "field " + std::string(FieldName(f)) + " is missing or not a text";
      return read;
    }
    TextOf(read.job.texts, f) = value.toString().toStdString();
  }
  CommasToPoints(read.job.texts);
  const QJsonObject options = root["options"].toObject();
  ShopOptions& o = read.job.options;
  auto option = [&](const char* name, auto parse) {
    if (!options.contains(name) || !read.error.empty()) return;
    const std::string accepts = parse(options[name]);
    if (!accepts.empty()) read.error = "option " + std::string(name) + ": give " + accepts;
  };
  option("seam", [&](const QJsonValue& v) { return ParseSeam(v.toString().toStdString(), o.seam); });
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
