// The dialog for the shop options: seam, pieces, what the sides measure,
// the allowances or the connectors that give them, the blank's turn and
// the sheet, as far as they apply to the fitting on screen.
#pragma once

#include <QDialog>

#include "input/shop_options.h"
#include "output/fitting.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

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
  // Each edge's connector by name ("" for a width typed here), and the
  // button that edits the table they come from.
  QComboBox* seam_connector() const { return connectors_[0]; }
  QComboBox* bottom_connector() const { return connectors_[1]; }
  QComboBox* top_connector() const { return connectors_[2]; }
  QPushButton* edit_table() const { return edit_table_; }
  const pertrak::ConnectorTable& table() const { return table_; }
  // What is wrong with the settings folder's table, shown where it does not read.
  QLabel* table_problem() const { return table_problem_; }

 private:
  // The connectors of the table for each edge, the choices kept where the
  // table still has them; an edge with a connector shows its strips'
  // widths and takes no typed width.
  void FillConnectors();
  void ShowConnectorWidths();
  void EditTable();

  QComboBox *seam_, *pieces_, *dims_, *rotate_;
  QDoubleSpinBox *seam_first_, *seam_second_, *bottom_, *top_, *sheet_width_, *sheet_height_;
  QCheckBox* use_sheet_;
  QComboBox* connectors_[3];
  QPushButton* edit_table_;
  QLabel* table_problem_;
  pertrak::ConnectorTable table_;
  OptionsOffer offer_;
};
