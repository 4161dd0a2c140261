// Every fitting the program lays out, in the order a worker meets them.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "output/fitting.h"

namespace pertrak {

std::vector<Fitting> FittingCatalogue();

// The fitting of `id`, or nothing.
std::optional<Fitting> FindFitting(std::string_view id);

}  // namespace pertrak
