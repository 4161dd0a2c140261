#include "output/bench_report.h"

#include "input/shown_text.h"
#include "output/pattern_scene.h"

namespace pertrak {

std::string CheckName(const PieceLayout& layout, const CheckDimension& check) {
  return layout.names[check.a] + "–" + layout.names[check.b];
}

std::string FoldName(const PieceLayout& layout, const FoldAngle& fold) {
  // The top point first, as the lateral edges are named: M-0, M1-1.
  const std::string& a = layout.names[fold.a];
  const std::string& b = layout.names[fold.b];
  return a.find('M') != std::string::npos ? a + "-" + b : b + "-" + a;
}

std::vector<std::string> BenchNotes() {
  return {
      "Диагонали граней — линии разметки, по ним не гнуть.",
      kFoldNote,
  };
}

std::vector<std::string> PieceBenchLines(const PieceLayout& layout, const PieceBench& bench, int number) {
  const std::string piece = std::to_string(number);
  std::vector<std::string> lines = {"Сгибы детали " + piece + ":"};
  if (bench.folds.empty()) lines.push_back("сгибов нет.");
  for (const FoldAngle& fold : bench.folds) {
    lines.push_back(FoldName(layout, fold) + ": " + FoldText(fold.angle_deg) + ";");
  }
  lines.push_back("Контрольные размеры детали " + piece + " (мм), проверить до резки:");
  for (const CheckDimension& check : bench.checks) {
    lines.push_back(CheckName(layout, check) + "= " + ShownFixed(check.length, 1) + ";");
  }
  return lines;
}

std::vector<std::string> BenchLines(const ShopCalculation& shop,
                                    const std::vector<PieceBench>& bench) {
  std::vector<std::string> lines = BenchNotes();
  for (std::size_t k = 0; k < bench.size() && k < shop.pieces.size(); ++k) {
    for (std::string& line : PieceBenchLines(shop.pieces[k].layout, bench[k], static_cast<int>(k) + 1)) {
      lines.push_back(std::move(line));
    }
  }
  return lines;
}

}  // namespace pertrak
