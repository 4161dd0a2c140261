// The marking card: a PDF for the bench, a page (or more) for each piece
// with the piece drawn to fit, its marks numbered in the order they are
// struck, the steps with their two points and radii, the folds with their
// angles, the check dimensions, the blank, and the job's dimensions and
// options. The same scene and painter as every other drawing.
#pragma once

#include <QPagedPaintDevice>
#include <string>
#include <vector>

#include "geometry/bench_figures.h"
#include "geometry/shop_calculation.h"
#include "input/input_check.h"
#include "output/card_content.h"
#include "output/file_write.h"

namespace pertrak {

struct CardContent {
  const FieldTexts& texts;
  const ShopCalculation& shop;
  const std::vector<PieceBench>& bench;
  std::string title;
};

// Paints the card on `device` from its first page; false when the device
// cannot be painted on.
bool PaintMarkingCard(QPagedPaintDevice& device, const CardContent& card);

// The same from a card already laid out (a fitting's result's card()).
bool PaintMarkingCard(QPagedPaintDevice& device, const CardPlan& plan);

WriteResult WriteMarkingCard(const std::string& path, const CardContent& card,
                             const TemporaryFileWatch* watch = nullptr);
WriteResult WriteMarkingCard(const std::string& path, const CardPlan& plan, const std::string& title,
                             const TemporaryFileWatch* watch = nullptr);

}  // namespace pertrak
