// The shop options in force, as one line (in the options' language) that
// the window and the page both show beside the form, so that a worker sees what a result will
// be made with before asking for it.
#pragma once

#include <string>

#include "input/shop_options.h"

namespace pertrak {

// «Параметры цеха: 4 детали; шов I; припуски: на шов 10, по низу 10, по
// верху 8 мм», or «Параметры цеха: нет» when every option at work is at
// its default; in inches the widths and the sheet in inches («припуски: на
// шов 1/2"»).
// The general transition takes its seam and what its sizes measure from
// its own form, so with `general_transition` those two are left out (and do
// not count against «нет»).
std::string ShopOptionsLine(const ShopOptions& options, bool general_transition = false);

}  // namespace pertrak
