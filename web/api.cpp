// The web page's entry into the core: one request as JSON text in, one
// answer as JSON text out, on the page's one thread.
//
// Request: {"fitting": "rectangular", "fields": {"H": "300", ...},
//           "options": {...as a job's}, "bench": false, "checks": false}
//      or  {"fitting": "general", "fields": {"bottom": "600x500",
//           "top": "d300", "A3": ..., "B3": ..., "H": ..., "S": ...},
//           "options": {"seam_deg": 270, "divisions": 24, ...}}
// Answer:  {"ok": true, "lines": [...the report as printed],
//           "result": {...as pertrak-cli --json}, "scene": {...},
//           "table": {...}, "solid": {...the piece in space, web/solid.h}}
// With "files": true in the request, also "name" (the files' name),
// "svg" (the document), "script" ({"name", "content"}, restoring
// "osmode", default 4133) and "dxf" ({"labels": [[x, y, text]], "notes":
// [[x, y, text]]}: where the drawing's texts go, as the native DXF has them).
//      or  {"ok": false, "kind": "refused" | "usage" | "geometry",
//           "field": "B1", "message": "...", "detail": "..."}
// Jobs: {"action": "write_job", ...a request} answers {"ok": true, "text":
// the .pertrak-job document}; {"action": "read_job", "text": "..."}
// answers {"ok": true, "fitting", "fields", "options"} as a request has
// them, or what is wrong with the document.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "export/job_document.h"
#include "export/result_json.h"
#include "input/number_text.h"
#include "input/section.h"
#include "input/shop_options.h"
#include "input/shown_text.h"
#include "output/card_content.h"
#include "output/dxf_text.h"
#include "output/general_schematic.h"
#include "output/scene_fit.h"
#include "output/label_placement.h"
#include "output/piece_result.h"
#include "output/script_file.h"
#include "output/shop_line.h"
#include "output/svg_export.h"
#include "output/template_content.h"
#include "web/request_options.h"
#include "web/solid.h"

namespace {

using Json = nlohmann::ordered_json;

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
// empty within the limit.
std::string PageLimitRussian(const pertrak::TilePlan& plan) {
  if (plan.within_limit) return {};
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
Json TemplateJson(const pertrak::PdfContent& content) {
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
          {"refused_ru", PageLimitRussian(plan)},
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
void AddFiles(Json& answer, const pertrak::PatternScene& scene, const std::string& name,
              const pertrak::ScriptFile& script) {
  answer["name"] = name;
  answer["svg"] = pertrak::SvgDocument(scene);
  answer["script"] = {{"name", script.name}, {"content", script.content}};
  Json labels = Json::array();
  const std::vector<pertrak::PlacedLabel> placed = pertrak::PlaceLabels(scene, pertrak::kDxfTextHeight);
  for (std::size_t i = 0; i < scene.labels.size(); ++i) {
    labels.push_back({placed[i].centre.x, placed[i].centre.y, pertrak::DxfText(scene.labels[i].text)});
  }
  Json notes = Json::array();
  for (std::size_t i = 0; i < scene.notes.size(); ++i) {
    notes.push_back({scene.extent.min_x,
                     scene.extent.max_y + pertrak::kDxfTextHeight * (2 + 1.6 * static_cast<double>(i)),
                     pertrak::DxfText(scene.notes[i])});
  }
  answer["dxf"] = {{"labels", labels}, {"notes", notes}};
}

// The general transition's schematic from its texts as typed, fitted to a
// room `room` = [width, height] pixels with names `text_px` high (as the
// window fits its schematic): the scene, the box shown (the lines and
// the names) and each name's box [x, y, width, height, text]; or the
// first text that does not read.
Json SchematicJson(const nlohmann::json& request, const std::function<std::string(const char*)>& text,
                   pertrak::GeneralInput in) {
  for (const auto& [name, section] : {std::pair{"bottom", &in.bottom}, std::pair{"top", &in.top}}) {
    std::string russian;
    const std::string wrong = pertrak::ParseSection(text(name), *section, russian);
    if (!wrong.empty()) return FailureJson({pertrak::ResultFailure::Refused, name, wrong, russian});
  }
  for (const auto& [name, value] : {std::pair{"A3", &in.A3}, std::pair{"B3", &in.B3}, std::pair{"H", &in.H},
                                    std::pair{"S", &in.S}}) {
    std::string typed = text(name);
    pertrak::CommasToPoints(typed);
    try {
      *value = pertrak::ParseNumber(typed);
    } catch (const pertrak::Error& e) {
      return FailureJson({pertrak::ResultFailure::Refused, name, e.what(), e.russian()});
    }
  }
  const pertrak::PatternScene scene = pertrak::GeneralSchematicScene(in);
  const nlohmann::json room = request.value("room", nlohmann::json::array({320, 220}));
  const double room_width = room.is_array() && room.size() == 2 && room[0].is_number() ? room[0].get<double>() : 320;
  const double room_height = room.is_array() && room.size() == 2 && room[1].is_number() ? room[1].get<double>() : 220;
  const double text_px = 12, margin = 6;
  const std::optional<pertrak::SceneFit> fit =
      pertrak::FitSceneWithNames(scene, room_width - 2 * margin, room_height - 2 * margin, text_px);
  if (!fit) return Failure("usage", "room", "a room of some pixels");
  const pertrak::Extent& around = fit->around;
  const double pad = margin / fit->scale;
  return {{"ok", true},
          {"scene", pertrak::SceneJson(scene)},
          {"box", {around.min_x - pad, around.min_y - pad, around.max_x + pad, around.max_y + pad}},
          {"labels", Labels(scene, fit->placed)}};
}

// A job as a request's fitting, fields and options.
Json JobRequest(const pertrak::Job& job) {
  return {{"ok", true}, {"fitting", job.IsGeneral() ? "general" : "rectangular"},
          {"fields", pertrak::JobFields(job)}, {"options", pertrak::JobOptions(job)}};
}

Json WorkOut(const nlohmann::json& request, const pertrak::FieldTexts& texts, const pertrak::ShopOptions& shop,
             const pertrak::GeneralInput& general, bool is_general);

Json Answer(const nlohmann::json& request) {
  const std::string action = request.value("action", std::string("work_out"));
  if (action == "read_job") {
    const pertrak::JobRead read = pertrak::ParseJob(request.value("text", std::string()));
    if (!read.ok) return FailureJson({pertrak::ResultFailure::Usage, "job", read.error, read.russian});
    return JobRequest(read.job);
  }
  const nlohmann::json fields = request.value("fields", nlohmann::json::object());
  auto text = [&fields](const char* name) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  pertrak::FieldTexts texts;
  for (pertrak::Field f : {pertrak::Field::H, pertrak::Field::S, pertrak::Field::A1, pertrak::Field::B1,
                           pertrak::Field::A2, pertrak::Field::B2, pertrak::Field::A3, pertrak::Field::B3}) {
    pertrak::TextOf(texts, f) = text(std::string(pertrak::FieldName(f)).c_str());
  }
  pertrak::CommasToPoints(texts);
  nlohmann::json options = request.value("options", nlohmann::json::object());
  // The page sends the sheet as typed ("1250x2500"); it is read here as the
  // command line reads --sheet, and refused in its words.
  if (options.is_object() && options.contains("sheet") && options["sheet"].is_string()) {
    const std::string typed = options["sheet"].get<std::string>();
    pertrak::SheetSize sheet;
    const std::string accepts = pertrak::ParseSheet(typed, sheet);
    if (!accepts.empty()) {
      const std::string shown = pertrak::ShownText(typed);
      return FailureJson({pertrak::ResultFailure::Usage, "--sheet", "'" + shown + "' is not accepted: give " + accepts,
                          "«" + shown + "» не подходит. " + pertrak::OptionRefusalRussian("sheet") + "."});
    }
    options["sheet"] = {sheet.width, sheet.height};
  }
  pertrak::ShopOptions shop;
  pertrak::GeneralInput general;
  const bool is_general = request.value("fitting", std::string("rectangular")) == "general";
  if (const auto problem = pertrak::web::ReadOptions(options, is_general, shop, general)) {
    return FailureJson({pertrak::ResultFailure::Usage, problem->name, "give " + problem->accepts, problem->russian});
  }
  if (action == "schematic") return SchematicJson(request, text, general);
  if (action == "write_job") {
    pertrak::Job job;
    job.texts = texts;
    job.options = shop;
    // The bench's figures are the rectangular fitting's: a job keeps them.
    const auto bench = request.find("bench");
    job.bench = !is_general && bench != request.end() && bench->is_boolean() && bench->get<bool>();
    if (is_general) {
      job.bottom = text("bottom");
      job.top = text("top");
      job.seam_deg = general.seam_deg;
      job.divisions = general.divisions;
    }
    return {{"ok", true}, {"text", pertrak::JobDocument(job)}};
  }
  // Every answer after the options are read says which are in force.
  Json answer = WorkOut(request, texts, shop, general, is_general);
  answer["shop_line"] = pertrak::ShopOptionsLine(shop, is_general);
  return answer;
}

// The result of a request whose options are read: the piece and its
// files, or what is wrong.
Json WorkOut(const nlohmann::json& request, const pertrak::FieldTexts& texts, const pertrak::ShopOptions& shop,
             const pertrak::GeneralInput& general, bool is_general) {
  const nlohmann::json fields = request.value("fields", nlohmann::json::object());
  auto text = [&fields](const char* name) {
    const auto it = fields.find(name);
    return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  const bool files = request.value("files", false);
  const std::string osmode = request.value("osmode", std::string("4133"));
  for (const char c : osmode) {
    if (static_cast<unsigned char>(c) < 0x20) {
      return FailureJson({pertrak::ResultFailure::Usage, "osmode", "one line without control characters", ""});
    }
  }
  if (is_general) {
    // The bench's figures are worked out for the rectangular fitting only.
    if (request.value("bench", false)) {
      return FailureJson({pertrak::ResultFailure::Usage, "--bench", "not available with --bottom/--top yet",
                          "Углы сгибов и контрольные размеры пока считаются только для перехода "
                          "с прямоугольника на прямоугольник: снимите этот флажок."});
    }
    const pertrak::GeneralResult r = pertrak::WorkOutGeneral(text("bottom"), text("top"), texts, general);
    if (r.failure) return FailureJson(*r.failure);
    Json answer = {{"ok", true},
                   {"lines", r.report.lines},
                   {"result", pertrak::GeneralJson(r.calculation, r.report)},
                   {"scene", pertrak::SceneJson(r.scene)},
                   {"table", pertrak::TableJson(r.Table())},
                   {"solid", pertrak::web::SolidJson(pertrak::GeneralSolid(r.calculation))}};
    if (files) {
      const std::string name = pertrak::GeneralName(text("bottom"), text("top"), texts);
      AddFiles(answer, r.scene, name, pertrak::MakeSceneScriptFile(name, r.scene, osmode));
      answer["pdf"] = TemplateJson(pertrak::GeneralTemplateContent(r.calculation, r.report, r.scene));
    }
    return answer;
  }
  const bool bench = request.value("bench", false);
  const pertrak::PieceResult r = pertrak::WorkOutPiece(texts, shop, bench);
  if (r.failure) return FailureJson(*r.failure);
  const pertrak::PatternScene scene = r.Scene(request.value("checks", false));
  Json answer = {{"ok", true},
                 {"lines", r.Lines()},
                 {"result", pertrak::PieceJson(r)},
                 {"scene", pertrak::SceneJson(scene)},
                 {"table", pertrak::TableJson(r.Table())},
                 {"solid", pertrak::web::SolidJson(pertrak::RectangularSolid(pertrak::MeasuredDims(r.input, shop.dims), shop))}};
  if (files) {
    // The script draws lines only: the drawing without the bench's texts.
    const pertrak::ScriptFile script =
        r.shop ? pertrak::MakeSceneScriptFile(texts, r.PlainScene(), osmode)
               : pertrak::MakeScriptFile(texts, r.calculation->layout, r.calculation->model.lengths.M_0, osmode);
    AddFiles(answer, scene, pertrak::PieceName(texts), script);
    // As pertrak-cli --pdf draws it: with the bench's figures, their scene
    // and each piece's folds and checks with its piece.
    const pertrak::ShopCalculation* pdf_shop = r.shop ? &*r.shop : nullptr;
    pertrak::PdfContent content =
        r.with_bench ? pertrak::TemplateContent(*r.calculation, pdf_shop, pertrak::PieceName(texts),
                                                *r.BenchPieces(), r.bench)
                     : pertrak::TemplateContent(*r.calculation, pdf_shop, pertrak::PieceName(texts));
    if (r.with_bench) content.scene = scene;
    answer["pdf"] = TemplateJson(content);
    // The card needs the bench's figures, shown or not.
    std::optional<pertrak::ShopCalculation> pieces;
    if (!r.with_bench) pieces = r.shop ? *r.shop : pertrak::CalculateShop(r.input, shop);
    const pertrak::ShopCalculation& card_pieces = r.with_bench ? *r.BenchPieces() : *pieces;
    const std::vector<pertrak::PieceBench> bench =
        r.with_bench ? r.bench : pertrak::BenchOfShop(card_pieces);
    answer["card"] = CardJson(pertrak::MakeCardPlan(texts, card_pieces, bench, pertrak::PieceName(texts)));
  }
  return answer;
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
    Json answer;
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
    text = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
  } catch (...) {
    text = R"({"ok":false,"kind":"geometry","field":"","message":"out of memory","detail":""})";
  }
  return Copy(text);
}

EMSCRIPTEN_KEEPALIVE void pertrak_free(char* text) { std::free(text); }

}  // extern "C"
