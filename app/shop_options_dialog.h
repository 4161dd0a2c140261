// The dialog for the shop options: seam, pieces, what the sides measure,
// the allowances, the blank's turn and the sheet, as far as they apply to
// the fitting on screen.
#pragma once

#include <QDialog>

#include "input/shop_options.h"
#include "output/fitting.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

// What the dialog offers: the options the fitting takes, and its seam and
// what its sizes measure where its form has no fields of its own for them.
struct OptionsOffer {
  bool seam_and_dims = true;
  bool pieces = true, strips = true, turn = true, sheet = true;
  static OptionsOffer For(const pertrak::FittingInfo& info, bool form_has_seam_and_dims);
};

class ShopOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  // For the general transition (`general_transition`) the seam and what the
  // sizes measure are not offered: its form has its own; they are kept as
  // given.
  explicit ShopOptionsDialog(const pertrak::ShopOptions& options, QWidget* parent = nullptr,
                             bool general_transition = false);
  // Only what `offer` holds is offered; the rest is kept as given.
  ShopOptionsDialog(const pertrak::ShopOptions& options, QWidget* parent, const OptionsOffer& offer);

  // The options as the dialog's controls stand.
  pertrak::ShopOptions Options() const;

  QComboBox* seam() const { return seam_; }
  QComboBox* pieces() const { return pieces_; }
  QComboBox* dims() const { return dims_; }
  QDoubleSpinBox* seam_first() const { return seam_first_; }
  QDoubleSpinBox* seam_second() const { return seam_second_; }
  QDoubleSpinBox* bottom() const { return bottom_; }
  QDoubleSpinBox* top() const { return top_; }
  QComboBox* rotate() const { return rotate_; }
  QCheckBox* use_sheet() const { return use_sheet_; }
  QDoubleSpinBox* sheet_width() const { return sheet_width_; }
  QDoubleSpinBox* sheet_height() const { return sheet_height_; }

 private:
  QComboBox *seam_, *pieces_, *dims_, *rotate_;
  QDoubleSpinBox *seam_first_, *seam_second_, *bottom_, *top_, *sheet_width_, *sheet_height_;
  QCheckBox* use_sheet_;
  OptionsOffer offer_;
};
