/*
 * Turns the JSON of a web request into settings for a job: the language, the length unit with its
 * inch rounding, and the shop options checked against one fitting. Each reader returns nothing on
 * success, or stops at the first refusal and returns it with the name of the offending field and
 * its wording in English and Russian. Option names pass through a table that maps them to the
 * fitting's own terms before any value is read. Language, unit and rounding travel in the same
 * shop structure as the options, so reading the options has to carry them over.
 */
#include "web/request_options.h"

#include <memory>

#include "export/job_document.h"
#include "input/shown_text.h"

namespace pertrak::web {

namespace {

// Pairs an option name as the request spells it with the name that FittingInfo::Takes is asked
// about. Several request names may share one catalogue name: all six edge options map to "strips",
// so a fitting takes or refuses them together.
struct OptionOf {
  std::string_view request, catalogue;
};

constexpr OptionOf kOptions[] = {
    {"pieces", "pieces"},           {"seam_allowance", "strips"},   {"bottom_allowance", "strips"},
    {"top_allowance", "strips"},    {"seam_connector", "strips"},   {"bottom_connector", "strips"},
    {"top_connector", "strips"},    {"rotate", "turn"},             {"sheet", "sheet"},
};

// Holds the two request names that compete for one edge, a connector or a plain allowance width. A
// request may give one of them, not both.
struct EdgeOptions {
  ConnectorEdge edge;
  std::string_view connector, width;
};

constexpr EdgeOptions kEdges[] = {{ConnectorEdge::Seam, "seam_connector", "seam_allowance"},
                                  {ConnectorEdge::Bottom, "bottom_connector", "bottom_allowance"},
                                  {ConnectorEdge::Top, "top_connector", "top_allowance"}};

}  // namespace

// The match is exact, and an empty result means the name is unknown, so no row may have an empty
// catalogue name. The view returned points at a string literal and stays valid after the call.
std::string_view CatalogueOption(std::string_view request_option) {
  for (const OptionOf& o : kOptions) {
    if (o.request == request_option) return o.catalogue;
  }
  return {};
}

std::optional<ResultFailure> ReadLanguage(const nlohmann::json& request, Language& language) {
  const auto lang = request.find("lang");
  // Set before any check, so a missing "lang" means Russian and a refused one leaves Russian too,
  // not whatever the caller had there.
  language = Language::Russian;
  if (lang == request.end()) return std::nullopt;
  if (lang->is_string() && lang->get<std::string>() == "ru") return std::nullopt;
  if (lang->is_string() && lang->get<std::string>() == "en") {
    language = Language::English;
    return std::nullopt;
  }
  // The type is tested before get, which throws on a value that is not a string. A number such as
  // 5 therefore gets the wording without a quoted value.
  const std::string shown = lang->is_string() ? ShownText(lang->get<std::string>()) : std::string();
  return ResultFailure{ResultFailure::Usage, "lang",
                       lang->is_string() ? "'" + shown + "' is not a language: give ru or en" : "give ru or en",
                       lang->is_string() ? "Язык «" + shown + "» не знаком: укажите ru или en."
                                         : "Язык записан не текстом: укажите ru или en."};
}

std::optional<ResultFailure> ReadUnits(const nlohmann::json& request, LengthUnit& unit, InchRounding& rounding) {
  // Both outputs are reset first: a request with neither field gives millimetres and default
  // rounding, and a refused unit returns before "fraction" is looked at.
  unit = LengthUnit::Millimetres;
  rounding = InchRounding{};
  if (const auto units = request.find("units"); units != request.end()) {
    const std::optional<LengthUnit> named =
        units->is_string() ? LengthUnitNamed(units->get<std::string>()) : std::nullopt;
    if (!named) {
      const std::string shown = units->is_string() ? ShownText(units->get<std::string>()) : std::string();
      return ResultFailure{ResultFailure::Usage, "units",
                           units->is_string() ? "'" + shown + "' is not a unit: give mm or in" : "give mm or in",
                           units->is_string() ? "Единицы «" + shown + "» не знакомы: укажите mm или in."
                                              : "Единицы записаны не текстом: укажите mm или in."};
    }
    unit = *named;
  }
  if (const auto fraction = request.find("fraction"); fraction != request.end()) {
    // ReadFraction answers with the accepted forms when it refuses and with an empty text when it
    // succeeds. A value that is not text goes in as "", so the list of forms still comes from the
    // same reader.
    const std::string accepts =
        fraction->is_string() ? ReadFraction(fraction->get<std::string>(), rounding) : ReadFraction("", rounding);
    if (!accepts.empty()) {
      const std::string shown = fraction->is_string() ? ShownText(fraction->get<std::string>()) : std::string();
      return ResultFailure{ResultFailure::Usage, "fraction",
                           fraction->is_string() ? "'" + shown + "' is not accepted: give " + accepts
                                                 : "give " + accepts + " as a text",
                           "Точность дюймов: укажите 8, 16, 32, 64 (до 1/8\" ... 1/64\") или decimal."};
    }
  }
  return std::nullopt;
}

std::optional<ResultFailure> ReadOptions(const nlohmann::json& options, const FittingInfo& info, ShopOptions& shop,
                                         const ConnectorTable& table) {
  if (!options.is_object()) {
    return ResultFailure{ResultFailure::Usage, "options", "give an object", "Параметры цеха записаны не объектом."};
  }
  // Names are checked before values. The JSON object keeps its keys sorted, so with several wrong
  // names the alphabetically first is reported, not the first one sent.
  for (const auto& [name, value] : options.items()) {
    const std::string_view belongs = CatalogueOption(name);
    if (belongs.empty()) {
      // The seam, the divisions and what the sizes measure are the
      // fitting's parameters, not shop options.
      const bool parameter = info.Parameter(name) != nullptr;
      // The option names in this text are written out by hand, so a new row in kOptions needs its
      // name added here as well.
      return ResultFailure{ResultFailure::Usage, name,
                           parameter ? "a parameter of " + info.id + ", not a shop option: give it among the parameters"
                                     : "not a shop option: give pieces, seam_allowance, bottom_allowance, "
                                       "top_allowance, seam_connector, bottom_connector, top_connector, rotate "
                                       "or sheet",
                           parameter ? "«" + name + "» — размер детали, а не параметр цеха: задайте его в форме детали."
                                     : "«" + name + "» — не параметр цеха."};
    }
    // For example, "bottom_allowance" becomes "strips"; if the fitting does not take strips, the
    // refusal still names "bottom_allowance", the word the client sent.
    if (!info.Takes(belongs)) {
      return ResultFailure{ResultFailure::Usage, name, "not taken by " + info.id,
                           "Параметр цеха «" + name + "» к этой детали («" + info.title +
                               "») не применяется: уберите его."};
    }
  }
  // Presence alone counts here, whatever the values: "top_connector" with "top_allowance" is
  // refused, while "top_connector" with "seam_allowance" passes because the edges differ.
  for (const EdgeOptions& e : kEdges) {
    if (options.contains(e.connector) && options.contains(e.width)) {
      return ResultFailure{ResultFailure::Usage, std::string(e.connector),
                           "give " + std::string(e.connector) + " or " + std::string(e.width) + ", not both",
                           "Соединение и ширина припуска для одной кромки заданы вместе: укажите что-то одно."};
    }
  }
  // Values are read into a scratch job, so a refusal up to this point leaves the caller's shop
  // untouched.
  Job job;
  const std::optional<OptionProblem> problem = ReadJobOptions(options, false, job);
  if (problem) return ResultFailure{ResultFailure::Usage, problem->name, "give " + problem->accepts, problem->russian};
  // The assignment below replaces the whole structure, so these three are saved and put back;
  // without that, the language and units already in shop would be lost.
  const Language language = shop.language;
  const LengthUnit unit = shop.unit;
  const InchRounding rounding = shop.rounding;
  shop = job.options;
  shop.language = language;
  shop.unit = unit;
  shop.rounding = rounding;
  // Connector names can be checked only here, where the table is at hand. By now shop already
  // holds the new options, so a caller must not go on using it after this refusal.
  if (const auto unread = ReadChosenConnectors(shop.connectors, table)) {
    return ResultFailure{ResultFailure::Usage, std::string(ConnectorOptionName(unread->edge)), "give " + unread->accepts,
                         "«" + ShownText(unread->name) + "» не подходит. " +
                             ConnectorRefusalRussian(unread->edge, table) + "."};
  }
  if (shop.connectors.Any()) {
    ApplyConnectors(shop);
    // The shop gets its own shared copy of the table, so it does not depend on how long the
    // caller's table lives. With no connector chosen the copy is skipped.
    shop.connectors.table = std::make_shared<const ConnectorTable>(table);
  }
  return std::nullopt;
}

}  // namespace pertrak::web
