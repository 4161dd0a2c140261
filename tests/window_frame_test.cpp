// Window tests (see window_test.cpp for the application they run in).
#include <gtest/gtest.h>

#include <string>

#include "output/shop_line.h"

namespace {

// The shop options' line, as the window and the page show it.
TEST(ShopOptionsLineTest, NamesEveryOptionAtWork) {
  pertrak::ShopOptions four;
  four.pieces = 4;
  four.seam = {true, 0};
  four.seam_first = four.seam_second = 10;
  four.bottom = 10;
  four.top = 8;
  pertrak::ShopOptions uneven;
  uneven.seam_first = 12.5;
  uneven.seam_second = 5;
  uneven.dims = pertrak::DimsMeasure::Outside;
  uneven.rotate = pertrak::BlankTurn::Best;
  uneven.sheet = pertrak::SheetSize{1250, 2500.25};
  pertrak::ShopOptions seam_only;
  seam_only.seam = {false, 0};
  pertrak::ShopOptions dims_only;
  dims_only.dims = pertrak::DimsMeasure::Mean;
  const struct {
    pertrak::ShopOptions options;
    bool general;
    const char* line;
  } cases[] = {
      {{}, false, "Параметры цеха: нет"},
      {{}, true, "Параметры цеха: нет"},
      {four, false, "Параметры цеха: 4 детали; шов I; припуски: на шов 10, по низу 10, по верху 8 мм"},
      {four, true, "Параметры цеха: 4 детали; припуски: на шов 10, по низу 10, по верху 8 мм"},
      {uneven, false,
       "Параметры цеха: 1 деталь; шов 2-M2; размеры наружные; припуски: на шов 12.5 и 5 мм; "
       "заготовки в наименьшем прямоугольнике; лист 1250 × 2500.25"},
      {seam_only, false, "Параметры цеха: 1 деталь; шов 0-M"},
      // The general transition's seam and measure are its form's own.
      {seam_only, true, "Параметры цеха: нет"},
      {dims_only, true, "Параметры цеха: нет"},
      {dims_only, false, "Параметры цеха: 1 деталь; шов 2-M2; размеры по средней линии"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pertrak::ShopOptionsLine(c.options, c.general), c.line);
  }
}

}  // namespace
