#include "output/card_content.h"

#include <map>

#include "input/shown_text.h"
#include "output/bench_report.h"
#include "output/marking_table.h"
#include "output/shop_report.h"

namespace pertrak {
namespace {

std::string Fixed(double v) { return ShownLength(v); }

// The job in one line: the eight dimensions and the options.
std::string JobLine(const FieldTexts& texts, const ShopOptions& o, const std::string& title) {
  std::string parts;
  for (Field f : {Field::H, Field::S, Field::A1, Field::B1, Field::A2, Field::B2, Field::A3, Field::B3}) {
    if (!parts.empty()) parts += ", ";
    parts += std::string(FieldName(f)) + " " + TextOf(texts, f);
  }
  return title + ". Размеры, мм: " + parts + ". Шов " + CutName(o.seam) + ", деталей " +
         std::to_string(o.pieces) + ", размеры сечений: " + std::string(DimsMeasureName(o.dims)) +
         "; припуски: шов " + Fixed(o.seam_first) + " и " + Fixed(o.seam_second) + ", низ " + Fixed(o.bottom) +
         ", верх " + Fixed(o.top) + ".";
}

// The piece alone, its names numbered in the order they are struck.
PatternScene PieceScene(const ShopCalculation& shop, const std::vector<PieceBench>& all, std::size_t k,
                        const std::map<std::string, int>& steps) {
  ShopCalculation one = shop;
  one.pieces = {shop.pieces[k]};
  const std::vector<PieceBench> bench = {all[k]};
  PatternScene scene = MakeShopScene(one, &bench, false);
  for (SceneLabel& label : scene.labels) {
    if (label.kind == LabelKind::Caption) label.text = "#" + std::to_string(k + 1);
    if (label.kind != LabelKind::Point) continue;
    const auto step = steps.find(label.text);
    if (step != steps.end()) label.text = std::to_string(step->second) + "·" + label.text;
  }
  scene.blanks.clear();
  return scene;
}

}  // namespace

CardPlan MakeCardPlan(const FieldTexts& texts, const ShopCalculation& shop,
                      const std::vector<PieceBench>& bench, const std::string& title) {
  CardPlan plan;
  plan.job_line = JobLine(texts, shop.options, title);
  const MarkingTable table = MakeMarkingTable(shop);
  const std::size_t count = shop.pieces.size();
  for (std::size_t k = 0; k < count; ++k) {
    const ShopPiece& piece = shop.pieces[k];
    CardPiece card;
    card.heading = "Pertrak — карта разметки, деталь " + std::to_string(k + 1) + " из " + std::to_string(count);
    std::map<std::string, int> steps;
    card.lines.push_back("Разметка по шагам (номер шага — у точки на чертеже):");
    int step = 0;
    for (const MarkRow& row : table.marks) {
      if (row.piece != static_cast<int>(k) + 1) continue;
      steps[row.point] = ++step;
      std::string line = std::to_string(step) + ". " + row.point + ": ";
      if (row.from1.empty()) {
        line += row.how;
      } else if (row.from2.empty()) {
        line += Fixed(row.distance1) + " мм от " + row.from1 + ", " + row.how;
      } else {
        line += Fixed(row.distance1) + " мм от " + row.from1 + " и " + Fixed(row.distance2) + " мм от " +
                row.from2 + " (" + row.how + ")";
      }
      card.lines.push_back(line);
    }
    card.lines.push_back(std::string("Сгибы (") + kFoldNote + "):");
    if (bench[k].folds.empty()) card.lines.push_back("сгибов нет.");
    for (const FoldAngle& fold : bench[k].folds) {
      card.lines.push_back(FoldName(piece.layout, fold) + ": " + FoldText(fold.angle_deg));
    }
    card.lines.push_back("Контрольные размеры до резки, мм:");
    for (const CheckDimension& check : bench[k].checks) {
      card.lines.push_back(CheckName(piece.layout, check) + " = " + ShownFixed(check.length, 1));
    }
    card.lines.push_back("Заготовка: " + Fixed(piece.G1) + " × " + Fixed(piece.G2) + " мм.");
    card.scene = PieceScene(shop, bench, k, steps);
    plan.pieces.push_back(std::move(card));
  }
  return plan;
}

}  // namespace pertrak
