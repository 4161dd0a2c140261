// The web page's entry into the core: one request as JSON text in, one
// answer as JSON text out, on the page's one thread. The module knows no
// fitting by name: it walks the core's catalogue.
//
// {"action": "catalogue"} answers the catalogue (export/catalogue_json.h).
// Request: {"fitting": ID, "parameters": {"H": "300", ...},
//           "options": {"pieces": 2, ...the shop options a job keeps},
//           "bench": false, "checks": false}
// Answer:  {"ok": true, "lines": [...the report as printed],
//           "result": {...as pertrak-cli --json}, "scene": {...},
//           "table": {...}, "solid": {...the piece in space, web/solid.h},
//           "shop_line": "Параметры цеха: ..."}
// With "files": true in the request, also "name" (the files' name),
// "svg" (the document), "script" ({"name", "content"}, restoring
// "osmode", default 4133), "dxf" ({"labels": [[x, y, text]], "notes":
// [[x, y, text]]}: where the drawing's texts go, as the native DXF has
// them), "pdf" (the 1:1 template) and, where the fitting takes the bench,
// "card" (the marking card). With "result": false the answer leaves out
// "result", and with "solid": false "solid": the page reads no result,
// and asks for the piece in space only while its 3D view shows.
//      or  {"ok": false, "kind": "refused" | "usage" | "geometry",
//           "field": "B1", "message": "...", "detail": "...in Russian"}
// {"action": "place_names", ...a request, "view": [x0, y0, x1, y1],
// "name_height": mm} answers {"ok": true, "places": [[x, y, width,
// height] or null, ...by label]}: the names placed again for the part of
// the drawing the page's view shows, the height the page writes them at
// that zoom, a crowded name left out (null); the result's drawing is kept
// from its request, so a zoom does not work the fitting out again.
// {"action": "schematic", "fitting", "parameters", "room": [w, h]}: the
// fitting's schematic from its texts as typed, fitted to the room.
// Jobs: {"action": "write_job", ...a request} answers {"ok": true, "text":
// the .pertrak-job document}; {"action": "read_job", "text": "..."}
// answers {"ok": true, "fitting", "parameters", "options"} as a request
// has them, or what is wrong with the document.
// Connectors: a request's options may name them (seam_connector,
// bottom_connector, top_connector) from the table given as the request's
// "connectors" (the table's document as text) or else the built-in one;
// {"action": "connectors", "text"?: "..."} answers {"ok": true, "text":
// the table's document, "connectors": [{"name", "title", "place"}]} for
// the given table or the built-in one, or what is wrong with it.
// Language: every request may say "lang": "ru" (the default) or "en"; in
// English the report, the files, the catalogue's titles, labels, bounds
// and choices and the connectors' titles are told in English, and a
// refusal's "message" is the one to show ("detail" stays Russian).
// {"action": "say", "texts": [text or [template, value, ...], ...]}
// answers {"ok": true, "texts": [...]}: the page's own texts from the
// core's catalogue (input/english/page.inc) in the request's language, a
// template with its "{}" filled from its values as SayWith fills them.
// Units: every request may say "units": "mm" (the default) or "in", and
// "fraction": "8", "16" (the default), "32", "64" or "decimal". In inches
// the fitting's lengths and sections are read as typed in inches, the
// report, the table and the drawings print them to the fraction, the
// catalogue's labels say the unit, a job keeps it, and the SVG, the DXF
// and the script are drawn in decimal inches; the scene and the JSON stay
// in millimetres, and so do the shop options' widths and sheet.
// {"action": "texts_in", "fitting", "parameters", "from", "to"} answers
// {"ok": true, "parameters": {...}}: the texts typed in unit "from"
// written in unit "to" for the same piece (output/parameter_text.h); a
// text that does not read stays as typed. {"action": "lengths_in",
// "texts", "from", "to"} does the same for the shop options' widths and
// sheet. In a request, a strip's width may be a text, read in the
// request's unit (the page sends its widths so in inches), and the sheet
// is a text read in it.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <cstring>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "export/catalogue_json.h"
#include "export/connector_table.h"
#include "export/job_document.h"
#include "export/result_json.h"
#include "input/inch_options.h"
#include "input/language.h"
#include "input/say.h"
#include "input/shop_options.h"
#include "input/shown_text.h"
#include "output/card_content.h"
#include "output/dxf_text.h"
#include "output/fitting_catalogue.h"
#include "output/scene_fit.h"
#include "output/label_placement.h"
#include "output/marking_table.h"
#include "output/parameter_text.h"
#include "output/scene_units.h"
#include "output/script_file.h"
#include "output/shop_line.h"
#include "output/svg_export.h"
#include "output/template_content.h"
#include "web/request_options.h"
#include "web/solid.h"

namespace {

using Json = nlohmann::ordered_json;

// What a request is answered with: a tree of values, or the text of one
// written without the tree (a worked-out fitting's).
struct Reply {
  Reply(Json value) : tree(std::move(value)) {}
  explicit Reply(std::string written) : text(std::move(written)) {}
  Json tree;
  std::string text;
};

Json FailureJson(const pertrak::ResultFailure& f) {
  const char* kind = f.kind == pertrak::ResultFailure::Refused ? "refused"
                     : f.kind == pertrak::ResultFailure::Usage ? "usage"
                                                               : "geometry";
  return {{"ok", false}, {"kind", kind}, {"field", f.field}, {"message", f.message}, {"detail", f.detail}};
}

Json Failure(const char* kind, const char* field, const std::string& message) {
  return {{"ok", false}, {"kind", kind}, {"field", field}, {"message", message}, {"detail", ""}};
}

// The template over the page limit, in Russian as the window says it;
// empty within the limit, and in English, where "refused" says it.
std::string PageLimitRussian(const pertrak::TilePlan& plan, pertrak::Language language) {
  if (plan.within_limit || language != pertrak::Language::Russian) return {};
  return "Шаблон 1:1 занял бы не менее " + pertrak::PageCount(plan.pages) + " страниц A4, больше предела в " +
         pertrak::PageCount(pertrak::kDefaultMaxPages) + " страниц. Сохраните развертку в DXF или SVG.";
}

Json Labels(const pertrak::PatternScene& scene, const std::vector<pertrak::PlacedLabel>& placed) {
  Json labels = Json::array();
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    labels.push_back({placed[i].centre.x, placed[i].centre.y, placed[i].width, placed[i].height, scene.labels[i].text});
  }
  return labels;
}

// The 1:1 template as the native PDF has it: its content, page plan,
// overview frame and where the names go on the overview and on the tiles.
Json TemplateJson(const pertrak::PdfContent& content, pertrak::Language language) {
  const pertrak::TilePlan plan = pertrak::PlanTemplate(content, pertrak::kDefaultMaxPages);
  const pertrak::TileGrid& grid = plan.grid;
  Json tiles = Json::array();
  for (const pertrak::Tile& t : plan.tiles) tiles.push_back({t.row, t.column});
  const pertrak::OverviewFrame f = pertrak::OverviewOf(plan, content.scene.extent);
  // The tiles' numbers on the overview, which no name may cover.
  std::vector<pertrak::PlacedLabel> tile_numbers;
  for (const pertrak::Tile& t : plan.tiles) {
    const double x = f.origin_x + t.column * grid.step_x * f.scale + 4;
    const double y = f.origin_y + t.row * grid.step_y * f.scale + 2.5;
    tile_numbers.push_back({{(x - f.shift_x) / f.scale, -(y - f.shift_y) / f.scale}, 7 / f.scale, 3 / f.scale});
  }
  return {{"title", content.title},
          {"blank_line", content.blank_line},
          {"report", content.report_lines},
          {"report_pages", pertrak::ReportPages(content)},
          {"overview_lines", pertrak::kOverviewLines},
          {"report_page_lines", pertrak::kReportPageLines},
          {"refused", pertrak::CheckPageLimit(content, plan, pertrak::kDefaultMaxPages)},
          {"refused_ru", PageLimitRussian(plan, language)},
          {"plan", {{"landscape", grid.landscape}, {"page_width", grid.page_width}, {"page_height", grid.page_height},
                    {"tile_width", grid.tile_width}, {"tile_height", grid.tile_height}, {"step_x", grid.step_x},
                    {"step_y", grid.step_y}, {"rows", grid.rows}, {"columns", grid.columns}, {"tiles", tiles}}},
          {"overview", {{"left", f.left}, {"top", f.top}, {"width", f.width}, {"height", f.height},
                        {"scale", f.scale}, {"origin_x", f.origin_x}, {"origin_y", f.origin_y},
                        {"shift_x", f.shift_x}, {"shift_y", f.shift_y}}},
          {"overview_labels", Labels(content.scene, pertrak::PlaceLabels(content.scene, 3.0 / f.scale, tile_numbers))},
          {"tile_labels", Labels(content.scene, pertrak::PlaceLabels(content.scene, 4.0))},
          {"scene", pertrak::SceneJson(content.scene)}};
}

// The marking card as the native one lays it out: the job line; each
// piece's heading, lines, drawing (its frame, scale, the names' places,
// the step numbers and the folds' angles); and each page's rows where they
// stand.
Json CardJson(const pertrak::CardPlan& plan) {
  Json pieces = Json::array();
  for (const pertrak::CardPiece& piece : plan.pieces) {
    Json labels = Json::array();
    for (std::size_t i = 0; i < piece.scene.labels.size(); ++i) {
      const pertrak::PlacedLabel& l = piece.placed[i];
      labels.push_back({l.centre.x, l.centre.y, l.width, l.height, piece.scene.labels[i].text, l.shown});
    }
    Json folds = Json::array();
    for (const pertrak::CardFold& f : piece.folds) folds.push_back({f.at.x, f.at.y, f.along.x, f.along.y, f.text});
    pieces.push_back({{"heading", piece.heading},
                      {"lines", piece.lines},
                      {"scene", pertrak::SceneJson(piece.scene)},
                      {"numbers", piece.numbers},
                      {"folds", folds},
                      {"frame", {piece.frame_left, piece.frame_top, piece.frame_width, piece.frame_height}},
                      {"scale", piece.scale},
                      {"labels", labels}});
  }
  Json pages = Json::array();
  for (const pertrak::CardPage& page : plan.pages) {
    Json texts = Json::array();
    for (const pertrak::CardText& t : page.texts) texts.push_back({t.x, t.y, t.size, t.bold, t.text});
    pages.push_back({{"piece", page.piece}, {"drawing", page.drawing}, {"texts", texts}});
  }
  return {{"job_line", plan.job_line}, {"pieces", pieces}, {"pages", pages}};
}

// What the downloads need besides the scene.
// In inches the SVG is the native one in inches, and the DXF's lines and
// texts are given in inches ("scene", with "units" and the texts' "height"
// as the native DXF has them).
void AddFiles(Json& answer, const pertrak::PatternScene& mm_scene, const std::string& name,
              const pertrak::ScriptFile& script, pertrak::LengthUnit unit) {
  answer["name"] = name;
  answer["svg"] = pertrak::SvgDocument(mm_scene, unit);
  answer["script"] = {{"name", script.name}, {"content", script.content}};
  const bool inches = unit == pertrak::LengthUnit::Inches;
  const pertrak::PatternScene scene = pertrak::SceneIn(mm_scene, unit);
  // The names as high in inches as in millimetres, near enough: 3/16".
  const double height = inches ? 0.1875 : pertrak::kDxfTextHeight;
  Json labels = Json::array();
  const std::vector<pertrak::PlacedLabel> placed = pertrak::PlaceLabels(scene, height);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    labels.push_back({placed[i].centre.x, placed[i].centre.y, pertrak::DxfText(scene.labels[i].text)});
  }
  Json notes = Json::array();
  for (std::size_t i = 0; i < scene.notes.size(); ++i) {
    notes.push_back({scene.extent.min_x,
                     scene.extent.max_y + height * (2 + 1.6 * static_cast<double>(i)),
                     pertrak::DxfText(scene.notes[i])});
  }
  answer["dxf"] = {{"labels", labels}, {"notes", notes}, {"units", std::string(pertrak::LengthUnitCode(unit))},
                   {"height", height}};
  if (inches) answer["dxf"]["scene"] = pertrak::SceneJson(scene);
}

// A job as a request has it: its fitting, every parameter's text, the
// shop options its fitting takes, and whether it keeps the bench's
// figures; or what is wrong with it.
Json ReadJob(const std::string& text) {
  const pertrak::JobRead read = pertrak::ParseJob(text);
  if (!read.ok) return FailureJson({pertrak::ResultFailure::Usage, "job", read.error, read.russian});
  const pertrak::Job& job = read.job;
  const std::optional<pertrak::Fitting> fitting = pertrak::FindFitting(job.fitting);
  if (!fitting) return Failure("usage", "job", "a job of a fitting the catalogue does not hold");
  Json parameters = Json::object();
  for (const auto& [name, value] : job.parameters) parameters[name] = value;
  const pertrak::ShopOptions& o = job.options;
  const Json all = {{"pieces", o.pieces},
                    {"seam_allowance", {o.seam_first, o.seam_second}},
                    {"bottom_allowance", o.bottom},
                    {"top_allowance", o.top},
                    {"rotate", o.rotate == pertrak::BlankTurn::Best ? "best" : "none"}};
  Json options = Json::object();
  for (const auto& [name, value] : all.items()) {
    if (fitting->info.Takes(pertrak::web::CatalogueOption(name))) options[name] = value;
  }
  if (o.sheet && fitting->info.Takes("sheet")) options["sheet"] = {o.sheet->width, o.sheet->height};
  // The unit its texts were typed in, and the fraction as a request says it.
  const std::string fraction = o.rounding.denominator == 0 ? "decimal" : std::to_string(o.rounding.denominator);
  return {{"ok", true}, {"fitting", job.fitting}, {"parameters", parameters}, {"options", options},
          {"bench", job.bench && fitting->info.Takes("bench")},
          {"units", std::string(pertrak::LengthUnitCode(o.unit))}, {"fraction", fraction}};
}

// The job of a request as its document, and the name its file takes: the
// result's, or, while the texts do not calculate, the texts of the sizes
// joined by x.
Json WriteJob(const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts, const pertrak::ShopOptions& shop,
              bool bench) {
  if (const auto unknown = pertrak::UnknownParameter(fitting.info, texts)) {
    return FailureJson({pertrak::ResultFailure::Usage, *unknown, "not a parameter of " + fitting.info.id,
                        "У этой детали нет параметра «" + *unknown + "»."});
  }
  const bool with_bench = bench && fitting.info.Takes("bench");
  pertrak::RunFlags flags;
  flags.bench = with_bench;
  std::string name = fitting.run(texts, shop, flags).name;
  if (name.empty()) {
    for (const pertrak::FittingParameter& p : fitting.info.parameters) {
      if (p.kind != pertrak::ParameterKind::Length && p.kind != pertrak::ParameterKind::Section) continue;
      name += (name.empty() ? "" : "x") + pertrak::TextOrDefault(fitting.info, texts, p.name);
    }
  }
  return {{"ok", true},
          {"name", name},
          {"text", pertrak::JobDocument(pertrak::MakeJob(fitting.info.id, texts, shop, with_bench))}};
}

// The parameters' texts of a request: every member a text.
std::optional<pertrak::ResultFailure> ReadTexts(const nlohmann::json& request, pertrak::ParameterTexts& texts) {
  const nlohmann::json parameters = request.value("parameters", nlohmann::json::object());
  if (!parameters.is_object()) {
    return pertrak::ResultFailure{pertrak::ResultFailure::Usage, "parameters", "give an object of texts",
                                  "Размеры детали записаны не объектом."};
  }
  for (const auto& [name, value] : parameters.items()) {
    if (!value.is_string()) {
      return pertrak::ResultFailure{pertrak::ResultFailure::Usage, name, "give a text",
                                    "Значение «" + name + "» записано не текстом."};
    }
    texts[name] = value.get<std::string>();
  }
  return std::nullopt;
}

// The fitting's schematic from its texts as typed, fitted to a room
// `room` = [width, height] pixels with names `text_px` high (as the
// window fits its schematic): the scene, the box shown (the lines and the
// names) and each name's box [x, y, width, height, text]; or the first
// text that does not read.
Json SchematicJson(const nlohmann::json& request, const pertrak::Fitting& fitting,
                   const pertrak::ParameterTexts& texts, const pertrak::ShopOptions& shop) {
  if (!fitting.schematic) return Failure("usage", "fitting", "a fitting that draws its schematic");
  pertrak::ResultFailure why;
  const std::optional<pertrak::PatternScene> scene = fitting.schematic(texts, shop, why);
  if (!scene) return FailureJson(why);
  const nlohmann::json room = request.value("room", nlohmann::json::array({320, 220}));
  const double room_width = room.is_array() && room.size() == 2 && room[0].is_number() ? room[0].get<double>() : 320;
  const double room_height = room.is_array() && room.size() == 2 && room[1].is_number() ? room[1].get<double>() : 220;
  const double text_px = 12, margin = 6;
  const std::optional<pertrak::SceneFit> fit =
      pertrak::FitSceneWithNames(*scene, room_width - 2 * margin, room_height - 2 * margin, text_px);
  if (!fit) return Failure("usage", "room", "a room of some pixels");
  const pertrak::Extent& around = fit->around;
  const double pad = margin / fit->scale;
  return {{"ok", true},
          {"scene", pertrak::SceneJson(*scene)},
          {"box", {around.min_x - pad, around.min_y - pad, around.max_x + pad, around.max_y + pad}},
          {"labels", Labels(*scene, fit->placed)}};
}

// A request's units "from" and "to" (mm or in), or what is wrong with
// them.
std::optional<Json> ReadFromTo(const nlohmann::json& request, pertrak::LengthUnit& from, pertrak::LengthUnit& to) {
  for (const auto& [key, unit] : {std::pair<const char*, pertrak::LengthUnit*>{"from", &from}, {"to", &to}}) {
    const auto given = request.find(key);
    const std::optional<pertrak::LengthUnit> named =
        given != request.end() && given->is_string() ? pertrak::LengthUnitNamed(given->get<std::string>())
                                                     : std::nullopt;
    if (!named) return Failure("usage", key, "give mm or in");
    *unit = *named;
  }
  return std::nullopt;
}

// The texts of a "texts_in" request written again in its unit "to" from
// its unit "from", for the same piece.
Json TextsIn(const nlohmann::json& request, const pertrak::Fitting& fitting, pertrak::ParameterTexts texts) {
  pertrak::LengthUnit from = pertrak::LengthUnit::Millimetres, to = pertrak::LengthUnit::Millimetres;
  if (auto wrong = ReadFromTo(request, from, to)) return *wrong;
  if (const auto unknown = pertrak::UnknownParameter(fitting.info, texts)) {
    return FailureJson({pertrak::ResultFailure::Usage, *unknown, "not a parameter of " + fitting.info.id,
                        "У этой детали нет параметра «" + *unknown + "»."});
  }
  pertrak::ParameterTextsIn(fitting.info, texts, from, to);
  Json parameters = Json::object();
  for (const auto& [name, text] : texts) parameters[name] = text;
  return {{"ok", true}, {"parameters", parameters}};
}

// A shop option's text that does not read in the unit, refused as the
// command line refuses it: `field` names it, `option` its Russian line.
pertrak::ResultFailure OptionRefused(const std::string& field, std::string_view option, const std::string& typed,
                                     const std::string& accepts, pertrak::LengthUnit unit) {
  const std::string shown = pertrak::ShownText(typed);
  return {pertrak::ResultFailure::Usage, field, "'" + shown + "' is not accepted: give " + accepts,
          "«" + shown + "» не подходит. " + pertrak::OptionRefusalRussianIn(unit, option) + "."};
}

// The sheet as the page sends it, typed ("1250x2500", or "48x96" in
// inches), read as the command line reads --sheet and refused in its words.
std::optional<pertrak::ResultFailure> ReadTypedSheet(nlohmann::json& options, pertrak::LengthUnit unit) {
  if (!options.is_object() || !options.contains("sheet") || !options["sheet"].is_string()) return std::nullopt;
  const std::string typed = options["sheet"].get<std::string>();
  pertrak::SheetSize sheet;
  const std::string accepts = pertrak::ParseSheetIn(unit, typed, sheet);
  if (!accepts.empty()) return OptionRefused("--sheet", "sheet", typed, accepts, unit);
  options["sheet"] = {sheet.width, sheet.height};
  return std::nullopt;
}

// A strip's width as the page sends it in inches, typed ("3/8"), read in
// the unit and kept in millimetres; a number is taken as it is (the
// millimetres a job and the page in millimetres send).
std::optional<pertrak::ResultFailure> ReadTypedWidth(nlohmann::json& width, const std::string& option,
                                                     pertrak::LengthUnit unit) {
  if (!width.is_string()) return std::nullopt;
  const std::string typed = width.get<std::string>();
  double mm = 0;
  const std::string accepts = pertrak::ParseWidthIn(unit, typed, mm);
  if (!accepts.empty()) return OptionRefused(option, option, typed, accepts, unit);
  width = mm;
  return std::nullopt;
}

std::optional<pertrak::ResultFailure> ReadTypedWidths(nlohmann::json& options, pertrak::LengthUnit unit) {
  if (!options.is_object()) return std::nullopt;
  for (const char* name : {"bottom_allowance", "top_allowance"}) {
    if (!options.contains(name)) continue;
    if (auto why = ReadTypedWidth(options[name], name, unit)) return why;
  }
  if (options.contains("seam_allowance") && options["seam_allowance"].is_array()) {
    for (nlohmann::json& width : options["seam_allowance"]) {
      if (auto why = ReadTypedWidth(width, "seam_allowance", unit)) return why;
    }
  }
  return std::nullopt;
}

// {"action": "lengths_in", "texts": {name: text}, "from", "to"}: each
// text, a width or (under "sheet") a sheet WxH, typed in `from`, written
// in `to` as a form writes a length; one that does not read in `from`
// stays as it was typed.
Json LengthsIn(const nlohmann::json& request) {
  pertrak::LengthUnit from = pertrak::LengthUnit::Millimetres, to = pertrak::LengthUnit::Millimetres;
  if (auto wrong = ReadFromTo(request, from, to)) return *wrong;
  const auto texts = request.find("texts");
  if (texts == request.end() || !texts->is_object()) return Failure("usage", "texts", "give an object of texts");
  Json out = Json::object();
  for (const auto& [name, value] : texts->items()) {
    if (!value.is_string()) return Failure("usage", name.c_str(), "give a text");
    std::string text = value.get<std::string>();
    if (name == "sheet") {
      pertrak::SheetSize sheet;
      const std::string why = pertrak::ParseSheetIn(from, text, sheet);
      if (why.empty() && from != to) {
        text = pertrak::LengthTyped(sheet.width, to) + "x" + pertrak::LengthTyped(sheet.height, to);
      }
    } else {
      double mm = 0;
      const std::string why = pertrak::ParseWidthIn(from, text, mm);
      if (why.empty() && from != to) text = pertrak::LengthTyped(mm, to);
    }
    out[name] = text;
  }
  return {{"ok", true}, {"texts", out}};
}

Reply WorkOut(const nlohmann::json& request, const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts,
              const pertrak::ShopOptions& shop, const std::string& shop_line);
Json PlaceNames(const nlohmann::json& request, const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts,
                const pertrak::ShopOptions& shop);

// The connectors' table `request` gives as the text under `key`, or the
// built-in one; a refusal names the table ("connectors").
std::optional<pertrak::ResultFailure> TableOf(const nlohmann::json& request, const char* key,
                                              pertrak::ConnectorTable& table) {
  const auto given = request.find(key);
  if (given == request.end()) {
    table = pertrak::DefaultConnectors();
    return std::nullopt;
  }
  if (!given->is_string()) {
    return pertrak::ResultFailure{pertrak::ResultFailure::Usage, "connectors", "give the table's document as text",
                                  "Таблица соединений передана не текстом."};
  }
  const pertrak::ConnectorTableRead read = pertrak::ParseConnectorTable(given->get<std::string>());
  if (!read.ok) return pertrak::ResultFailure{pertrak::ResultFailure::Usage, "connectors", read.error, read.russian};
  table = read.table;
  return std::nullopt;
}

Json ConnectorsJson(const nlohmann::json& request, pertrak::Language language) {
  pertrak::ConnectorTable table;
  if (auto why = TableOf(request, "text", table)) return FailureJson(*why);
  Json list = Json::array();
  for (const pertrak::Connector& c : table) {
    list.push_back({{"name", c.name},
                    {"title", pertrak::ConnectorTitle(c, language)},
                    {"place", pertrak::ConnectorPlaceName(c.place)}});
  }
  return {{"ok", true}, {"text", pertrak::ConnectorTableDocument(table)}, {"connectors", std::move(list)}};
}

// The catalogue with its fittings' titles, the parameters' labels, what
// they measure, their bounds and the choices' meanings in `language`, the
// lengths' labels and the bounds' sizes in `unit` ("H, in", "at most
// 3937\""); the names, kinds, defaults (in
// millimetres) and choices as typed stay as they are.
Json CatalogueIn(pertrak::Language language, pertrak::LengthUnit unit) {
  const std::vector<pertrak::Fitting> fittings = pertrak::FittingCatalogue();
  Json catalogue = pertrak::CatalogueJson(fittings);
  pertrak::ShopOptions shop;
  shop.language = language;
  shop.unit = unit;
  for (std::size_t k = 0; k < fittings.size() && k < catalogue["fittings"].size(); ++k) {
    Json& parameters = catalogue["fittings"][k]["parameters"];
    for (std::size_t i = 0; i < fittings[k].info.parameters.size() && i < parameters.size(); ++i) {
      parameters[i]["label"] = pertrak::ParameterLabel(fittings[k].info.parameters[i], shop);
      parameters[i]["bounds"] = pertrak::ParameterBounds(fittings[k].info.parameters[i], shop);
    }
  }
  if (language == pertrak::Language::Russian) return catalogue;
  const auto say = [language](Json& text) {
    if (text.is_string()) text = std::string(pertrak::Say(language, text.get<std::string>()));
  };
  for (Json& f : catalogue["fittings"]) {
    say(f["title"]);
    say(f["solid_title"]);
    for (Json& p : f["parameters"]) {
      say(p["measures"]);
      if (p.contains("choice_labels")) {
        for (Json& label : p["choice_labels"]) say(label);
      }
    }
  }
  return catalogue;
}

// The page's texts in `language`: each a text, or a template and the
// values for its holes (at most four).
Json SayJson(const nlohmann::json& request, pertrak::Language language) {
  const auto texts = request.find("texts");
  if (texts == request.end() || !texts->is_array()) return Failure("usage", "texts", "give an array of texts");
  Json out = Json::array();
  for (const nlohmann::json& t : *texts) {
    if (t.is_string()) {
      out.push_back(std::string(pertrak::Say(language, t.get<std::string>())));
      continue;
    }
    const bool texts_only =
        t.is_array() && std::all_of(t.begin(), t.end(), [](const nlohmann::json& v) { return v.is_string(); });
    if (!texts_only || t.empty() || t.size() > 5) {
      return Failure("usage", "texts", "give each a text, or a template and at most four texts for its holes");
    }
    std::vector<std::string> v;
    for (const nlohmann::json& value : t) v.push_back(value.get<std::string>());
    const std::string_view pattern = v[0];
    switch (v.size()) {
      case 1: out.push_back(pertrak::SayWith(language, pattern, {})); break;
      case 2: out.push_back(pertrak::SayWith(language, pattern, {v[1]})); break;
      case 3: out.push_back(pertrak::SayWith(language, pattern, {v[1], v[2]})); break;
      case 4: out.push_back(pertrak::SayWith(language, pattern, {v[1], v[2], v[3]})); break;
      default: out.push_back(pertrak::SayWith(language, pattern, {v[1], v[2], v[3], v[4]})); break;
    }
  }
  return {{"ok", true}, {"texts", std::move(out)}};
}

Reply Answer(const nlohmann::json& request) {
  const std::string action = request.value("action", std::string("work_out"));
  pertrak::Language language = pertrak::Language::Russian;
  if (const auto why = pertrak::web::ReadLanguage(request, language)) return FailureJson(*why);
  pertrak::LengthUnit unit = pertrak::LengthUnit::Millimetres;
  pertrak::InchRounding rounding;
  if (const auto why = pertrak::web::ReadUnits(request, unit, rounding)) return FailureJson(*why);
  if (action == "catalogue") return CatalogueIn(language, unit);
  if (action == "say") return SayJson(request, language);
  if (action == "connectors") return ConnectorsJson(request, language);
  if (action == "read_job") return ReadJob(request.value("text", std::string()));
  if (action == "lengths_in") return LengthsIn(request);
  const std::string id = request.value("fitting", std::string());
  const std::optional<pertrak::Fitting> fitting = pertrak::FindFitting(id);
  if (!fitting) {
    return FailureJson({pertrak::ResultFailure::Usage, "fitting",
                        "'" + pertrak::ShownText(id) + "' is not a fitting: see the catalogue",
                        "Такой детали нет в перечне: «" + pertrak::ShownText(id) + "»."});
  }
  pertrak::ParameterTexts texts;
  if (const auto why = ReadTexts(request, texts)) return FailureJson(*why);
  pertrak::ShopOptions shop;
  shop.language = language;
  shop.unit = unit;
  shop.rounding = rounding;
  if (action == "schematic") return SchematicJson(request, *fitting, texts, shop);
  if (action == "texts_in") return TextsIn(request, *fitting, texts);
  nlohmann::json options = request.value("options", nlohmann::json::object());
  if (auto why = ReadTypedWidths(options, unit)) return FailureJson(*why);
  if (auto why = ReadTypedSheet(options, unit)) return FailureJson(*why);
  pertrak::ConnectorTable table;
  if (auto why = TableOf(request, "connectors", table)) return FailureJson(*why);
  if (auto why = pertrak::web::ReadOptions(options, fitting->info, shop, table)) return FailureJson(*why);
  const auto bench = request.find("bench");
  const bool with_bench = bench != request.end() && bench->is_boolean() && bench->get<bool>();
  if (action == "write_job") return WriteJob(*fitting, texts, shop, with_bench);
  if (action == "place_names") return PlaceNames(request, *fitting, texts, shop);
  // Every answer after the options are read says which are in force; the
  // seam and what the sizes measure are the fitting's parameters, on its
  // form.
  return WorkOut(request, *fitting, texts, shop, pertrak::ShopOptionsLine(shop, true));
}

// The marking table with its columns titled in the table's language.
Json TableIn(const pertrak::MarkingTable& table) {
  Json out = pertrak::TableJson(table);
  Json columns = Json::array();
  for (const char* title : pertrak::MarkColumns(table.language)) columns.push_back(title);
  out["columns"] = std::move(columns);
  return out;
}

bool Overlap(const pertrak::PlacedLabel& a, const pertrak::PlacedLabel& b) {
  return std::fabs(a.centre.x - b.centre.x) * 2 < a.width + b.width &&
         std::fabs(a.centre.y - b.centre.y) * 2 < a.height + b.height;
}

// What the page's view of one result keeps between its placements of the
// names: the drawing, and the boxes of the texts placed once for the
// fitted view (the captions, by label, and the blanks' sizes and the
// notes), which stay where they are at any zoom.
struct PageScene {
  std::string key;
  pertrak::PatternScene scene;
  std::vector<std::optional<pertrak::PlacedLabel>> captions;  // by label; empty for the rest
  std::vector<pertrak::PlacedLabel> fixed;                     // the sizes and notes shown
};

// The last few results the page has shown, the newest first: a zoom
// places the names of one of them again without working the fitting out.
std::deque<PageScene>& PageScenes() {
  static std::deque<PageScene> kept;
  return kept;
}
constexpr std::size_t kKeptScenes = 8;

// What makes a result's drawing: the request without what only says
// what to do with it.
std::string SceneKey(const nlohmann::json& request) {
  nlohmann::json key = request;
  for (const char* name : {"action", "files", "osmode", "room", "view", "name_height", "result", "solid"}) {
    key.erase(name);
  }
  return key.dump();
}

// The page's pattern view, fitted, as the core places its texts
// (PageFrame), with each blank's size under it as the window shows them:
// its box, each name's box [x, y, width, height], each size shown [x, y,
// width, height, text] and each line of the notes so. The sizes are as
// high as the names; in millimetres they say the unit, which in inches
// they carry. The page places its texts once, for the fitted view, where
// a crowded drawing (an elbow's gores nested close) leaves a name no
// place clear of a size: that size is left out and the names placed
// again without it, so that no size is written over a name.
Json PatternViewJson(const pertrak::PatternScene& full, const pertrak::ShopOptions& shop, const std::string& key) {
  pertrak::ViewFrame frame = pertrak::PageFrame(full);
  frame.sizes_and_notes = true;
  if (shop.unit == pertrak::LengthUnit::Millimetres) {
    frame.size_suffix = " " + std::string(pertrak::Say(shop.language, "мм"));
  }
  frame.note_width = 0.9 * (frame.bounds.max_x - frame.bounds.min_x);
  pertrak::PatternScene scene = full;
  pertrak::ViewLabels placed = pertrak::PlaceInView(scene, frame);
  for (;;) {
    std::vector<pertrak::SceneBlank> kept;
    for (std::size_t i = 0; i < placed.sizes.size(); ++i) {
      const bool crowded = std::any_of(placed.names.begin(), placed.names.end(), [&](const pertrak::PlacedLabel& n) {
        return n.shown && Overlap(n, placed.sizes[i].box);
      });
      if (!crowded) kept.push_back(scene.blanks[i]);
    }
    if (kept.size() == scene.blanks.size()) break;
    scene.blanks = std::move(kept);
    placed = pertrak::PlaceInView(scene, frame);
  }
  Json places = Json::array();
  for (const pertrak::PlacedLabel& l : placed.names) places.push_back({l.centre.x, l.centre.y, l.width, l.height});
  const auto texts = [](const std::vector<pertrak::ViewText>& list) {
    Json out = Json::array();
    for (const pertrak::ViewText& t : list) {
      if (t.box.shown) out.push_back({t.box.centre.x, t.box.centre.y, t.box.width, t.box.height, t.text});
    }
    return out;
  };
  PageScene kept{key, full, {}, {}};
  kept.captions.resize(full.labels.size());
  for (std::size_t i = 0; i < full.labels.size(); ++i) {
    if (full.labels[i].kind == pertrak::LabelKind::Caption && placed.names[i].shown) kept.captions[i] = placed.names[i];
  }
  for (const auto* list : {&placed.sizes, &placed.notes}) {
    for (const pertrak::ViewText& t : *list) {
      if (t.box.shown) kept.fixed.push_back(t.box);
    }
  }
  auto& scenes = PageScenes();
  std::erase_if(scenes, [&key](const PageScene& s) { return s.key == key; });
  scenes.push_front(std::move(kept));
  if (scenes.size() > kKeptScenes) scenes.pop_back();
  const pertrak::Extent& b = frame.bounds;
  return {{"box", {b.min_x, b.min_y, b.max_x, b.max_y}},
          {"places", places},
          {"sizes", texts(placed.sizes)},
          {"notes", texts(placed.notes)}};
}

// The result of a request whose options are read: the piece and its
// files, and last the line of the options in force; or what is wrong.
Reply WorkOut(const nlohmann::json& request, const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts,
              const pertrak::ShopOptions& shop, const std::string& shop_line) {
  // A failure says the options in force too.
  const auto failed = [&shop_line](const pertrak::ResultFailure& f) {
    Json answer = FailureJson(f);
    answer["shop_line"] = shop_line;
    return Reply(std::move(answer));
  };
  const bool files = request.value("files", false);
  const bool with_result = request.value("result", true);
  const bool with_solid = request.value("solid", true);
  const std::string osmode = request.value("osmode", std::string("4133"));
  for (const char c : osmode) {
    if (static_cast<unsigned char>(c) < 0x20) {
      return failed({pertrak::ResultFailure::Usage, "osmode", "one line without control characters", ""});
    }
  }
  pertrak::RunFlags flags;
  flags.bench = request.value("bench", false);
  flags.checks = request.value("checks", false);
  const pertrak::FittingResult r = fitting.run(texts, shop, flags);
  if (r.failure) return failed(*r.failure);
  // Written without a tree of values: an elbow's answer runs to most of
  // a megabyte.
  pertrak::JsonText out(pertrak::JsonLayout::Compact);
  out.OpenObject();
  out.Key("ok");
  out.Boolean(true);
  out.Key("lines");
  out.OpenArray();
  for (const std::string& line : r.lines) out.String(line);
  out.Close();
  if (with_result) {
    out.Key("result");
    pertrak::WriteFittingJson(out, r, std::nullopt);
  }
  out.Key("scene");
  out.OpenObject();
  pertrak::WriteSceneJson(out, r.scene);
  out.Key("view");
  out.Tree(PatternViewJson(r.scene, shop, SceneKey(request)));
  out.Close();
  out.Key("table");
  out.Tree(TableIn(r.table));
  if (with_solid) {
    out.Key("solid");
    pertrak::web::WriteSolidJson(out, r.solid);
  }
  if (files) {
    Json more = Json::object();
    AddFiles(more, r.scene, r.name, r.script(osmode), shop.unit);
    more["pdf"] = TemplateJson(r.template_content(), shop.language);
    if (r.card) more["card"] = CardJson(r.card());
    for (const auto& [key, value] : more.items()) {
      out.Key(key);
      out.Tree(value);
    }
  }
  out.Key("shop_line");
  out.String(shop_line);
  out.Close();
  return Reply(out.Take());
}

// The points' names and the folds' angles placed for the part of the
// drawing the page's view shows, "view" [x0, y0, x1, y1] in pattern
// millimetres (Y up), at "name_height" millimetres: the height the page
// writes them at whatever the zoom. The captions, the blanks' sizes and
// the notes keep their places from the fitted view, and a name that finds
// no place clear of them and of the names before it is left out (null):
// zoomed in, it has room. A result no longer kept is worked out again.
Json PlaceNames(const nlohmann::json& request, const pertrak::Fitting& fitting, const pertrak::ParameterTexts& texts,
                const pertrak::ShopOptions& shop) {
  const auto view = request.find("view");
  const auto height = request.find("name_height");
  const auto finite = [](const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
  if (view == request.end() || !view->is_array() || view->size() != 4 ||
      !std::all_of(view->begin(), view->end(), finite) || (*view)[2].get<double>() <= (*view)[0].get<double>() ||
      (*view)[3].get<double>() <= (*view)[1].get<double>()) {
    return Failure("usage", "view", "four numbers x0, y0, x1, y1 with x1 > x0 and y1 > y0");
  }
  if (height == request.end() || !finite(*height) || height->get<double>() <= 0) {
    return Failure("usage", "name_height", "a height above 0");
  }
  const std::string key = SceneKey(request);
  auto& scenes = PageScenes();
  auto found = std::find_if(scenes.begin(), scenes.end(), [&key](const PageScene& s) { return s.key == key; });
  if (found == scenes.end()) {
    pertrak::RunFlags flags;
    flags.bench = request.value("bench", false);
    flags.checks = request.value("checks", false);
    const pertrak::FittingResult r = fitting.run(texts, shop, flags);
    if (r.failure) return FailureJson(*r.failure);
    PatternViewJson(r.scene, shop, key);
    found = scenes.begin();
  }
  const PageScene& kept = *found;
  pertrak::ViewFrame frame;
  frame.bounds = {(*view)[0].get<double>(), (*view)[2].get<double>(), (*view)[1].get<double>(),
                  (*view)[3].get<double>()};
  frame.name_height = height->get<double>();
  frame.sizes_and_notes = false;
  frame.leave_out_crowded = true;
  frame.reserved = kept.fixed;
  // The captions are placed already: what they cover is kept clear, and
  // the names alone are placed.
  pertrak::PatternScene scene = kept.scene;
  scene.labels.clear();
  std::vector<std::size_t> from;
  for (std::size_t i = 0; i < kept.scene.labels.size(); ++i) {
    if (kept.scene.labels[i].kind == pertrak::LabelKind::Caption) {
      if (kept.captions[i]) frame.reserved.push_back(*kept.captions[i]);
      continue;
    }
    scene.labels.push_back(kept.scene.labels[i]);
    from.push_back(i);
  }
  const pertrak::ViewLabels placed = pertrak::PlaceInView(scene, frame);
  Json places(kept.scene.labels.size(), nullptr);
  for (std::size_t i = 0; i < kept.scene.labels.size(); ++i) {
    if (const auto& c = kept.captions[i]) places[i] = {c->centre.x, c->centre.y, c->width, c->height};
  }
  for (std::size_t j = 0; j < from.size(); ++j) {
    const pertrak::PlacedLabel& l = placed.names[j];
    if (l.shown) places[from[j]] = {l.centre.x, l.centre.y, l.width, l.height};
  }
  return {{"ok", true}, {"places", std::move(places)}};
}

char* Copy(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

// The answer to `request`, which the caller frees with pertrak_free.
// Every request is answered: one that is not JSON, is nested too deep or
// makes anything throw gets an error answer, never an exception out of
// the module. The page calls it as _pertrak_work_out (module_guard.js),
// which answers a trap as well.
EMSCRIPTEN_KEEPALIVE char* pertrak_answer(const char* request) {
  std::string text;
  try {
    Reply answer = Json();
    try {
      const pertrak::JsonRead read = pertrak::ReadJson(request != nullptr ? request : "");
      answer = read.ok ? Answer(read.value) : Failure("usage", "request", read.error);
    } catch (const nlohmann::json::exception& e) {
      // A member of the wrong type: the message names the type, never
      // the value.
      answer = Failure("usage", "request", e.what());
    } catch (const std::bad_alloc&) {
      answer = Failure("geometry", "", "out of memory");
    } catch (const std::exception& e) {
      answer = Failure("geometry", "", e.what());
    } catch (...) {
      answer = Failure("geometry", "", "the calculation failed");
    }
    // Whatever text an answer carries, it is written as UTF-8.
    text = !answer.text.empty() ? std::move(answer.text)
                                : answer.tree.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (...) {
    text = R"({"ok":false,"kind":"geometry","field":"","message":"out of memory","detail":""})";
  }
  return Copy(text);
}

EMSCRIPTEN_KEEPALIVE void pertrak_free(char* text) { std::free(text); }

}  // extern "C"
