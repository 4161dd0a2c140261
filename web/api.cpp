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
//           "table": {...}}
//      or  {"ok": false, "kind": "refused" | "usage" | "geometry",
//           "field": "B1", "message": "...", "detail": "..."}
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "export/result_json.h"
#include "input/shop_options.h"
#include "output/piece_result.h"
#include "web/request_options.h"

namespace {

using Json = nlohmann::ordered_json;

Json FailureJson(const pertrak::ResultFailure& f) {
  const char* kind = f.kind == pertrak::ResultFailure::Refused ? "refused"
                     : f.kind == pertrak::ResultFailure::Usage ? "usage"
                                                               : "geometry";
  return {{"ok", false}, {"kind", kind}, {"field", f.field}, {"message", f.message}, {"detail", f.detail}};
}

Json Answer(const nlohmann::json& request) {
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
  const nlohmann::json options = request.value("options", nlohmann::json::object());
  pertrak::ShopOptions shop;
  pertrak::GeneralInput general;
  const bool is_general = request.value("fitting", std::string("rectangular")) == "general";
  if (const std::string wrong = pertrak::web::ReadOptions(options, is_general, shop, general); !wrong.empty()) {
    return FailureJson({pertrak::ResultFailure::Usage, "options", wrong, ""});
  }
  if (is_general) {
    const pertrak::GeneralResult r = pertrak::WorkOutGeneral(text("bottom"), text("top"), texts, general);
    if (r.failure) return FailureJson(*r.failure);
    return {{"ok", true},
            {"lines", r.report.lines},
            {"result", pertrak::GeneralJson(r.calculation, r.report)},
            {"scene", pertrak::SceneJson(r.scene)},
            {"table", pertrak::TableJson(r.Table())}};
  }
  const bool bench = request.value("bench", false);
  const pertrak::PieceResult r = pertrak::WorkOutPiece(texts, shop, bench);
  if (r.failure) return FailureJson(*r.failure);
  return {{"ok", true},
          {"lines", r.Lines()},
          {"result", pertrak::PieceJson(r)},
          {"scene", pertrak::SceneJson(r.Scene(request.value("checks", false)))},
          {"table", pertrak::TableJson(r.Table())}};
}

char* Copy(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out != nullptr) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

}  // namespace

extern "C" {

// The answer to `request`, which the caller frees with pertrak_free.
EMSCRIPTEN_KEEPALIVE char* pertrak_work_out(const char* request) {
  Json answer;
  try {
    answer = Answer(nlohmann::json::parse(request));
  } catch (const nlohmann::json::exception& e) {
    answer = {{"ok", false}, {"kind", "usage"}, {"field", "request"}, {"message", e.what()}, {"detail", ""}};
  } catch (const std::bad_alloc&) {
    answer = {{"ok", false}, {"kind", "geometry"}, {"field", ""}, {"message", "out of memory"}, {"detail", ""}};
  } catch (const std::exception& e) {
    answer = {{"ok", false}, {"kind", "geometry"}, {"field", ""}, {"message", e.what()}, {"detail", ""}};
  }
  return Copy(answer.dump());
}

EMSCRIPTEN_KEEPALIVE void pertrak_free(char* text) { std::free(text); }

}  // extern "C"
