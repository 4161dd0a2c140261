// TForm1 at the bench: the fold angles and check dimensions shown with
// every result when asked for, and the marking card.
#include "app/fitting_document.h"
#include "app/main_window.h"
#include "app/window_settings.h"
#include "export/marking_card.h"
#include "output/script_file.h"

void TForm1::MakeBench(const pertrak::AcceptedInput& accepted) {
  bench_.clear();
  bench_shop_.reset();
  if (!bench_view_) return;
  if (!shop_) bench_shop_ = pertrak::CalculateShop(accepted, shop_options_);
  bench_ = pertrak::BenchOfShop(BenchPieces());
}

const pertrak::ShopCalculation& TForm1::BenchPieces() const {
  return shop_ ? *shop_ : *bench_shop_;
}

// The shown form's result, if it has one.
void TForm1::Recalculate() {
  if (General()) {
    // The document has remade it with the options in force already.
    if (document_->Result() != nullptr) {
      ShowDocumentResult();
    } else if (document_->Failure()) {
      const pertrak::ResultFailure why = *document_->Failure();
      GeneralNewClick();
      throw std::runtime_error(why.message + (why.detail.empty() ? "" : "\n" + why.detail));
    }
    return;
  }
  if (!calculation_) return;
  try {
    const pertrak::InputCheck check = pertrak::CheckInput(calculated_texts_);
    if (!check.accepted) throw std::runtime_error(check.failure->message);
    ShowCalculation(calculated_texts_, *check.accepted);
  } catch (...) {
    ButtonNewRaschetClick();
    throw;
  }
}

void TForm1::SetBenchView(bool bench, bool checks) {
  bench_view_ = bench;
  checks_view_ = checks;
  settings_->SetBench(bench, checks);
  menus_->SetBench(bench, checks);
  Recalculate();
}

void TForm1::SaveCardClick() {
  SaveResult(QStringLiteral("Сохранить карту разметки"), QStringLiteral(".pdf"),
             QStringLiteral("PDF (*.pdf)"), [this](const std::string& path) {
               // The card needs the bench's figures, shown or not.
               const pertrak::InputCheck check = pertrak::CheckInput(calculated_texts_);
               if (!check.accepted) throw std::runtime_error(check.failure->message);
               const pertrak::ShopCalculation pieces =
                   shop_ ? *shop_ : pertrak::CalculateShop(*check.accepted, shop_options_);
               const std::vector<pertrak::PieceBench> bench = pertrak::BenchOfShop(pieces);
               return pertrak::WriteMarkingCard(
                   path, pertrak::CardContent{calculated_texts_, pieces, bench,
                                              pertrak::PieceName(calculated_texts_)});
             });
}
