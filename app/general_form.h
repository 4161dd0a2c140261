// The form of the general transition, in the place of the rectangular
// fitting's form: each section's kind and sizes, the shifts, the height and
// the sheet, the seam's direction, the marking divisions and what the sizes
// measure; its schematic in plan and elevation, drawn from the typed
// values as they change; the Calculate and New buttons; the report.
#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "export/job_document.h"
#include "geometry/general_transition.h"
#include "input/input_check.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class FieldEdit;
class GeneralSchematic;

class GeneralForm : public QWidget {
  Q_OBJECT

 public:
  explicit GeneralForm(QWidget* parent = nullptr);

  // A section's kind and sizes.
  struct SectionFields {
    QComboBox* kind = nullptr;
    FieldEdit* size[3] = {};  // A (or D), B, R
    QLabel* label[3] = {};
  };

  // The sections as texts ("600x500r50", "d300"), as jobs and file names
  // keep them.
  std::string BottomText() const;
  std::string TopText() const;
  // A3, B3, H and S as typed (the other fields empty).
  pertrak::FieldTexts NumberTexts() const;
  // The form read: the input (pieces, strips, turn and sheet left at their
  // defaults), or, in Russian, the first thing wrong with it, and its field.
  struct Reading {
    std::optional<pertrak::GeneralInput> input;
    QString error;
    QWidget* field = nullptr;
    QString field_name;  // the field in a few words: "A3", "низ, A", "шов"
  };
  Reading Read() const;
  // The job the form holds: the sections and A3, B3, H and S as typed, the
  // seam, the divisions and the measure (270° and 24 while unreadable).
  void FillJob(pertrak::Job& job) const;
  // Every parameter of the form by its name in the catalogue, as typed.
  pertrak::ParameterTexts Texts() const;
  // Fills the form: the sections' texts, A3, B3, H, S, the seam, the
  // divisions and the measure.
  void Fill(const std::string& bottom, const std::string& top, const pertrak::FieldTexts& numbers,
            double seam_deg, int divisions, pertrak::DimsMeasure dims);
  // Locks the fields while a result is shown, or opens them again.
  void SetCalculated(bool calculated);

  QPushButton* calculate_button() const { return calculate_; }
  QPushButton* new_button() const { return new_; }
  QPlainTextEdit* report() const { return report_; }
  GeneralSchematic* schematic() const { return schematic_; }
  const SectionFields& bottom() const { return sections_[0]; }
  const SectionFields& top() const { return sections_[1]; }
  FieldEdit* number_field(int k) const { return numbers_[k]; }  // A3, B3, H, S
  FieldEdit* seam_field() const { return seam_; }
  FieldEdit* divisions_field() const { return divisions_; }
  QComboBox* dims_box() const { return dims_; }

 signals:
  void Changed();

 private:
  void BuildSection(int index, const QString& title, int top);
  void KindChanged(int index);
  void UpdateSchematic();
  // The field in a few words ("A3", "низ, A"); a section's size as a
  // refusal names it ("Нижнее сечение, поле «A, мм»").
  QString ShortName(const QWidget* field) const;
  QString Title(const QWidget* field) const;

  SectionFields sections_[2];
  FieldEdit* numbers_[4] = {};
  FieldEdit* seam_ = nullptr;
  FieldEdit* divisions_ = nullptr;
  QComboBox* dims_ = nullptr;
  QPushButton* calculate_ = nullptr;
  QPushButton* new_ = nullptr;
  QPlainTextEdit* report_ = nullptr;
  GeneralSchematic* schematic_ = nullptr;
};
