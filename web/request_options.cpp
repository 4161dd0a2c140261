#include "web/request_options.h"

#include <cmath>

#include "input/float_text.h"

namespace pertrak::web {
namespace {

// A number as its shortest text, so that the option's own reader checks it.
std::string NumberText(const nlohmann::json& v) { return v.is_number() ? ShortestText(v.get<double>()) : "x"; }

}  // namespace

std::string ReadOptions(const nlohmann::json& options, bool is_general, ShopOptions& shop,
                        GeneralInput& general) {
  if (!options.is_object()) return "options: give an object";
  if (is_general) shop.dims = DimsMeasure::Outside;
  std::string wrong;
  auto option = [&](const char* name, auto parse) {
    if (!wrong.empty() || !options.contains(name)) return;
    const std::string accepts = parse(options[name]);
    if (!accepts.empty()) wrong = std::string(name) + ": give " + accepts;
  };
  auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : std::string("?"); };
  if (is_general) {
    option("seam_deg", [&](const nlohmann::json& v) {
      if (!v.is_number() || !std::isfinite(v.get<double>())) return std::string("a direction in degrees");
      general.seam_deg = v.get<double>();
      return std::string();
    });
    option("divisions", [&](const nlohmann::json& v) {
      if (!v.is_number_integer()) return std::string("a multiple of 4 from 8 to 360");
      general.divisions = v.get<int>();
      return std::string();
    });
  } else {
    option("seam", [&](const nlohmann::json& v) { return ParseSeam(text(v), shop.seam); });
  }
  option("pieces", [&](const nlohmann::json& v) { return ParsePieces(NumberText(v), shop.pieces); });
  option("dims", [&](const nlohmann::json& v) { return ParseDimsMeasure(text(v), shop.dims); });
  option("seam_allowance", [&](const nlohmann::json& v) {
    if (!v.is_array() || v.size() != 2) return std::string("[A, B]");
    return ParseSeamAllowance(NumberText(v[0]) + "," + NumberText(v[1]), shop.seam_first, shop.seam_second);
  });
  option("bottom_allowance", [&](const nlohmann::json& v) { return ParseWidth(NumberText(v), shop.bottom); });
  option("top_allowance", [&](const nlohmann::json& v) { return ParseWidth(NumberText(v), shop.top); });
  option("rotate", [&](const nlohmann::json& v) { return ParseBlankTurn(text(v), shop.rotate); });
  option("sheet", [&](const nlohmann::json& v) {
    if (v.is_null()) {
      shop.sheet.reset();
      return std::string();
    }
    SheetSize size;
    const std::string accepts = v.is_array() && v.size() == 2
                                    ? ParseSheet(NumberText(v[0]) + "x" + NumberText(v[1]), size)
                                    : std::string("[W, H]");
    if (accepts.empty()) shop.sheet = size;
    return accepts;
  });
  general.dims = shop.dims;
  TakeCutting(general, shop);
  return wrong;
}

}  // namespace pertrak::web
