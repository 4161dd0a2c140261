// TForm1, the one window: eight dimension fields on the drawing of the
// piece, the Calculate, script file, new calculation and About buttons, the
// pattern pictures with the blank size, and the report.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "input/input_check.h"
#include "app/message_boxes.h"
#include "geometry/calculation.h"

namespace Ui {
class TForm1;
}
class QLineEdit;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // `boxes` shows (or, in tests, records) every box; the settings file is
  // looked up in the current directory.
  explicit TForm1(MessageBoxes& boxes, QWidget* parent = nullptr);
  ~TForm1() override;

  Ui::TForm1& ui() { return *ui_; }
  const std::string& OsmodeRestore() const { return osmode_restore_; }

  // Handlers.
  void FormActivate();
  void ButtonRaschetRazvClick();
  void ButtonFileSCRClick();
  void ButtonNewRaschetClick();
  void ButtonAboutProgramClick();
  // The key filter of the eight fields: the typed character is kept or
  // replaced by character 0.
  void EditA1KeyPress(char& key);
  void EditB1KeyPress(char& key);
  void EditA2KeyPress(char& key);
  void EditB2KeyPress(char& key);
  void EditA3KeyPress(char& key);
  void EditB3KeyPress(char& key);
  void EditHKeyPress(char& key);
  void EditSKeyPress(char& key);

  static const QString kAboutText;
  static const QString kScriptButtonCaption;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* FieldEditOf(pertrak::Field field) const;
  pertrak::FieldTexts ReadFields() const;
  void SwitchToCalculated();
  void ShowResult(const pertrak::Calculation& calculation);

  std::unique_ptr<Ui::TForm1> ui_;
  MessageBoxes& boxes_;
  bool activated_ = false;
  std::string osmode_restore_;
  // The last complete calculation and the texts it was made from.
  std::optional<pertrak::Calculation> calculation_;
  pertrak::FieldTexts calculated_texts_;
};
