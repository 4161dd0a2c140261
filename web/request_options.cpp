#include "web/request_options.h"

namespace pertrak::web {

std::optional<OptionProblem> ReadOptions(const nlohmann::json& options, bool is_general, ShopOptions& shop,
                                         GeneralInput& general) {
  if (!options.is_object()) return OptionProblem{"options", "an object", "Параметры записаны не объектом."};
  Job job;
  const std::optional<OptionProblem> problem = ReadJobOptions(options, is_general, job);
  shop = job.options;
  general.seam_deg = job.seam_deg;
  general.divisions = job.divisions;
  general.dims = shop.dims;
  TakeCutting(general, shop);
  return problem;
}

}  // namespace pertrak::web
