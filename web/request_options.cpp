/*
 * Checks a request's options against a fitting, then hands the same JSON object to the job reader.
 * A table maps each accepted name to a catalogue option, and the fitting is asked about that
 * option. The caller's options are written only after both stages pass.
 */
#include "web/request_options.h"

#include "export/job_document.h"

namespace pertrak::web {

namespace {

struct OptionOf {
  std::string_view request, catalogue;
};

// The three allowances share "strips", so a fitting that takes strips admits them all.
constexpr OptionOf kOptions[] = {
    {"pieces", "pieces"},          {"seam_allowance", "strips"}, {"bottom_allowance", "strips"},
    {"top_allowance", "strips"},   {"rotate", "turn"},           {"sheet", "sheet"},
};

}  // namespace

std::string_view CatalogueOption(std::string_view request_option) {
  for (const OptionOf& o : kOptions) {
    if (o.request == request_option) return o.catalogue;
  }
  // Empty means not found, so no row may have an empty catalogue name.
  return {};
}

std::optional<ResultFailure> ReadOptions(const nlohmann::json& options, const FittingInfo& info, ShopOptions& shop) {
  if (!options.is_object()) {
    return ResultFailure{ResultFailure::Usage, "options", "give an object", "Параметры цеха записаны не объектом."};
  }
  // nlohmann::json keeps keys sorted: of several bad names, the first in key order is refused, not
  // the first sent.
  for (const auto& [name, value] : options.items()) {
    const std::string_view belongs = CatalogueOption(name);
    if (belongs.empty()) {
      // The seam, the divisions and what the sizes measure are the
      // fitting's parameters, not shop options.
      const bool parameter = info.Parameter(name) != nullptr;
      return ResultFailure{ResultFailure::Usage, name,
                           parameter ? "a parameter of " + info.id + ", not a shop option: give it among the parameters"
                                     : "not a shop option: give pieces, seam_allowance, bottom_allowance, "
                                       "top_allowance, rotate or sheet",
                           parameter ? "«" + name + "» — размер детали, а не параметр цеха: задайте его в форме детали."
                                     : "«" + name + "» — не параметр цеха."};
    }
    if (!info.Takes(belongs)) {
      return ResultFailure{ResultFailure::Usage, name, "not taken by " + info.id,
                           "Параметр цеха «" + name + "» к этой детали («" + info.title +
                               "») не применяется: уберите его."};
    }
  }
  // Reading into a local job leaves `shop` untouched on failure; on success it is replaced whole.
  Job job;
  const std::optional<OptionProblem> problem = ReadJobOptions(options, false, job);
  if (problem) return ResultFailure{ResultFailure::Usage, problem->name, "give " + problem->accepts, problem->russian};
  shop = job.options;
  return std::nullopt;
}

}  // namespace pertrak::web
