/*
 * Converts the connector table to and from JSON and finds the file it is kept in.
 * ReadConnectorsInUse picks a path, ReadConnectorFile checks and loads it, and ParseConnectorTable
 * walks the document through ReadConnector, ReadStrip and ReadText. Reading stops at the first
 * problem, which travels up as an English and a Russian message and gains its place in the table
 * and then the file's name on the way. A result's table is meant for use only when ok is true.
 */
#include "export/connector_table.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "export/job_document.h"
#include "input/shown_text.h"
#include "output/file_write.h"

namespace pertrak {
namespace {

using Json = nlohmann::ordered_json;

// A table is a few kilobytes; anything far larger is not one.
constexpr std::size_t kMaxTableBytes = 1 << 20;

Json StripJson(const ConnectorStrip& strip) {
  Json folds = Json::array();
  for (double d : strip.folds) folds.push_back(d);
  return {{"width", strip.width}, {"folds", folds}};
}

// What went wrong reading, in English and in Russian.
struct Problem {
  // The Russian text is kept without its full stop, which ParseConnectorTable adds.
  std::string english, russian;
};

// Returns nothing on success. On a problem out is left untouched; an empty string is accepted
// here.
std::optional<Problem> ReadText(const nlohmann::json& item, const char* key, std::string& out,
                                const std::string& where) {
  const auto it = item.find(key);
  if (it == item.end() || !it->is_string()) {
    return Problem{where + ": \"" + key + "\" is missing or not a text",
                   where + ": поле \"" + key + "\" не указано или записано не текстом"};
  }
  out = it->get<std::string>();
  return std::nullopt;
}

// Fills out as it goes, so after a problem it may hold a width and some of the folds. Signs, sizes
// and the order of folds are not examined here: the finished table goes to ConnectorTableProblem
// for that.
std::optional<Problem> ReadStrip(const nlohmann::json& item, const char* key, ConnectorStrip& out,
                                 const std::string& where) {
  const auto it = item.find(key);
  const Problem bad{where + ": \"" + std::string(key) + "\" is not {\"width\": mm, \"folds\": [mm, ...]}",
                    where + ": полоса \"" + std::string(key) + "\" записана не как {\"width\": мм, \"folds\": [мм, ...]}"};
  // The end test must come first, since an end iterator cannot be dereferenced.
  if (it == item.end() || !it->is_object()) return bad;
  const auto width = it->find("width");
  if (width == it->end() || !width->is_number()) return bad;
  out.width = width->get<double>();
  out.folds.clear();
  // "folds" may be left out, which reads the same as an empty list; present, it must be an array
  // of numbers.
  if (const auto folds = it->find("folds"); folds != it->end()) {
    if (!folds->is_array()) return bad;
    for (const auto& fold : *folds) {
      if (!fold.is_number()) return bad;
      out.folds.push_back(fold.get<double>());
    }
  }
  return std::nullopt;
}

// The index counts from 0 and the messages from 1. The name is read first so that later messages
// can carry it: index 0 named "drive" is "connector 1" until then and "connector 1 (drive)"
// afterwards.
std::optional<Problem> ReadConnector(const nlohmann::json& item, std::size_t index, Connector& c) {
  std::string where = "connector " + std::to_string(index + 1);
  if (!item.is_object()) return Problem{where + " is not an object", "соединение " + std::to_string(index + 1) + " записано не объектом"};
  if (auto p = ReadText(item, "name", c.name, where)) return p;
  where += " (" + EchoedText(c.name) + ")";
  if (auto p = ReadText(item, "title_ru", c.title_ru, where)) return p;
  if (auto p = ReadText(item, "title_en", c.title_en, where)) return p;
  std::string place;
  if (auto p = ReadText(item, "place", place, where)) return p;
  if (place == "seams") {
    c.place = ConnectorPlace::Seam;
  } else if (place == "ends") {
    c.place = ConnectorPlace::End;
  } else {
    return Problem{where + ": \"place\" is \"" + EchoedText(place) + "\", not \"seams\" or \"ends\"",
                   where + ": место \"place\" — «" + EchoedText(place) + "», а не \"seams\" (швы) или \"ends\" (торцы)"};
  }
  if (auto p = ReadStrip(item, "first", c.first, where)) return p;
  // The place has to be known by now: it decides whether "second" is required or refused. On an
  // end it is refused rather than ignored, so that a strip given by mistake is noticed.
  if (c.place == ConnectorPlace::Seam) {
    if (auto p = ReadStrip(item, "second", c.second, where)) return p;
  } else if (item.contains("second")) {
    return Problem{where + ": goes on ends, which have one strip; \"second\" is for seams",
                   where + ": соединение торцов имеет одну полосу; \"second\" бывает только у швов"};
  }
  return std::nullopt;
}

}  // namespace

// The names must be valid UTF-8, as dump throws on anything else.
std::string ConnectorTableDocument(const ConnectorTable& table) {
  Json connectors = Json::array();
  for (const Connector& c : table) {
    Json item = {{"name", c.name},
                 {"title_ru", c.title_ru},
                 {"title_en", c.title_en},
                 {"place", std::string(ConnectorPlaceName(c.place))},
                 {"first", StripJson(c.first)}};
    if (c.place == ConnectorPlace::Seam) item["second"] = StripJson(c.second);
    connectors.push_back(std::move(item));
  }
  // ParseConnectorTable demands this same format and version, so a change to either must be made
  // in both places.
  const Json document = {{"format", "pertrak-connectors"}, {"version", 1}, {"connectors", connectors}};
  return document.dump(2) + "\n";
}

ConnectorTableRead ParseConnectorTable(std::string_view bytes) {
  ConnectorTableRead read;
  const JsonRead json = ReadJson(bytes);
  if (!json.ok) {
    read.error = json.error;
    read.russian = json.russian;
    return read;
  }
  const nlohmann::json& root = json.value;
  // value() throws on anything but an object, hence the type test before it. The null default
  // makes a missing "format" simply unequal, and a format of another type is refused without an
  // exception.
  if (!root.is_object() || root.value("format", nlohmann::json()) != "pertrak-connectors") {
    read.error = "not a table of connectors (\"format\": \"pertrak-connectors\" is missing)";
    read.russian = "это не таблица соединений (нет \"format\": \"pertrak-connectors\").";
    return read;
  }
  // JSON numbers compare by value, so 1.0 passes as well as 1, while the text "1" does not.
  if (root.value("version", nlohmann::json()) != 1) {
    read.error = "\"version\" is not 1, the one this program reads";
    read.russian = "версия \"version\" — не 1, а эта программа читает версию 1.";
    return read;
  }
  const auto list = root.find("connectors");
  if (list == root.end() || !list->is_array()) {
    read.error = "\"connectors\" is missing or not a list";
    read.russian = "список соединений \"connectors\" не указан или записан не списком.";
    return read;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    Connector c;
    // Connectors read before the bad one remain in read.table with ok still false.
    if (const auto problem = ReadConnector((*list)[i], i, c)) {
      read.error = problem->english;
      read.russian = problem->russian + ".";
      return read;
    }
    read.table.push_back(std::move(c));
  }
  // Runs after the loop because it judges the table as a whole, not one connector at a time.
  if (const std::string why = ConnectorTableProblem(read.table); !why.empty()) {
    read.error = why;
    read.russian = "таблица соединений неверна: " + why + ".";
    read.table.clear();
    return read;
  }
  read.ok = true;
  return read;
}

std::string DefaultConnectorsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative or empty XDG_CONFIG_HOME is passed over for HOME: "conf" with HOME "/home/u" gives
  // "/home/u/.config/pertrak/connectors.json".
  if (config != nullptr && *config == '/') return std::string(config) + "/pertrak/" + kConnectorsFileName;
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return std::string(home) + "/.config/pertrak/" + kConnectorsFileName;
  return {};
}

ConnectorTableRead ReadConnectorFile(const std::string& path, bool missing_is_default) {
  ConnectorTableRead read;
  const std::string shown = ShownPath(path);
  std::error_code ec;
  // This overload reports through ec instead of throwing. A status that cannot be found out has a
  // type that is neither not_found nor regular, so it is refused below.
  const auto status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found && missing_is_default) {
    read.ok = true;
    read.table = DefaultConnectors();
    return read;
  }
  // Keeps folders, devices and pipes from being opened; opening a pipe could wait for a writer.
  // Links are followed, so a link to a regular file passes.
  if (status.type() != std::filesystem::file_type::regular) {
    const bool missing = status.type() == std::filesystem::file_type::not_found;
    read.error = shown + ": " + (missing ? SystemReason(ENOENT) : std::string("not a regular file"));
    read.russian = shown + ": " + (missing ? "такого файла нет." : "это не обычный файл.");
    return read;
  }
  // Checked before the bytes are loaded; exactly 1048576 bytes still pass. On failure file_size
  // returns the largest value of its type, so without the ec test an unreadable size would be
  // reported as a huge file.
  if (std::filesystem::file_size(path, ec) > kMaxTableBytes && !ec) {
    read.error = shown + ": not a table of connectors (larger than 1 MiB)";
    read.russian = shown + ": это не таблица соединений (больше 1 МиБ).";
    return read;
  }
  // Cleared so that an old error is not blamed on this file; if opening fails and leaves errno at
  // 0, EIO stands in.
  errno = 0;
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  if (file) {
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  if (!file && !file.eof()) {
    read.error = shown + ": " + SystemReason(errno != 0 ? errno : EIO);
    read.russian = shown + ": файл не прочитан.";
    return read;
  }
  read = ParseConnectorTable(bytes);
  if (!read.ok) {
    read.error = shown + ": " + read.error;
    read.russian = shown + ": " + read.russian;
  }
  return read;
}

ConnectorTableRead ReadConnectorsInUse(const std::string& given) {
  const std::string path = given.empty() ? DefaultConnectorsPath() : given;
  // Neither settings folder is known, so the built-in table is used with ok set and both messages
  // empty.
  if (path.empty()) return {true, DefaultConnectors(), {}, {}};
  // Only the default path may be missing; a file named by the user must exist.
  return ReadConnectorFile(path, given.empty());
}

}  // namespace pertrak
