// The shop options of a web request, named as a job's (export/job_document.h):
// pieces, the allowances (seam_allowance, bottom_allowance, top_allowance),
// rotate and sheet. Each belongs to one of the catalogue's shop options
// (pieces, strips, turn, sheet); one that the fitting does not take, or a
// name that is no shop option, is refused naming it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "input/connector.h"
#include "input/language.h"
#include "input/shop_options.h"
#include "output/fitting.h"

namespace pertrak::web {

// The catalogue's name of the shop option a request's option belongs to
// ("strips" for "bottom_allowance"), or an empty view for a name that is
// no shop option.
std::string_view CatalogueOption(std::string_view request_option);

// The language a request is answered in: its "lang", "ru" (also when
// there is none) or "en"; anything else is refused naming it.
std::optional<ResultFailure> ReadLanguage(const nlohmann::json& request, Language& language);

// The unit a request's lengths are typed in and its inches are printed
// to: its "units", "mm" (also when there is none) or "in", and its
// "fraction", "8", "16" (also when there is none), "32", "64" (or "1/8"
// ... "1/64") or "decimal"; anything else is refused naming it.
std::optional<ResultFailure> ReadUnits(const nlohmann::json& request, LengthUnit& unit, InchRounding& rounding);

// Reads `options` into `shop` for the fitting `info`, connectors by name
// (seam_connector, bottom_connector, top_connector) from `table`; the
// refusal of the first bad one, naming it, with its line in Russian, or
// nothing. A connector and a width for the same edge are refused together.
// The shop's language, unit and rounding are left as `shop` has them.
std::optional<ResultFailure> ReadOptions(const nlohmann::json& options, const FittingInfo& info, ShopOptions& shop,
                                         const ConnectorTable& table);

}  // namespace pertrak::web
