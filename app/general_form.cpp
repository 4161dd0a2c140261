/*
 * Lays out at fixed positions a form for a piece between a bottom and a top section, and converts
 * between its widgets and the calculation's input. An edit of a field or list leads to
 * UpdateSchematic, which calls Read, passes the outcome to the schematic and emits Changed. Read
 * stops at the first problem and returns either a complete input or the field at fault with a
 * message. Texts and FillJob export the fields without going through Read, and Fill goes the other
 * way, from stored texts to widgets.
 */
#include "app/general_form.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>

#include "app/field_edit.h"
#include "app/general_schematic.h"
#include "input/errors.h"
#include "input/number_text.h"
#include "input/section.h"

namespace {

// The position here is the kind number used by KindChanged, SectionTextOf, Read and Fill: 0
// rectangle, 1 rounded corners, 2 circle, 3 oval. A new order needs all four changed.
const char* const kKinds[] = {"Прямоугольник", "Со скругленными углами", "Круг", "Овал"};
// Runs parallel to kMeasureOrder: the list's index picks the enum value, so both must keep one
// order.
const char* const kMeasures[] = {"наружные", "внутренние", "по средней линии", "с припуском на толщину"};
constexpr pertrak::DimsMeasure kMeasureOrder[] = {pertrak::DimsMeasure::Outside, pertrak::DimsMeasure::Inside,
                                                  pertrak::DimsMeasure::Mean, pertrak::DimsMeasure::Allowance};
// This order is also that of `numbers_`, and NumberTexts, Read and Fill rely on it by index. The
// names become part of the fields' object names as well.
const char* const kNumberNames[] = {"A3", "B3", "H", "S"};
const char* const kNumberHelp[] = {"смещение центра верха вдоль A, мм", "смещение центра верха вдоль B, мм",
                                   "высота перехода, мм", "толщина листа, мм"};

std::string Text(const QLineEdit* edit) {
  std::string text = edit->text().trimmed().toStdString();
  pertrak::CommasToPoints(text);
  return text;
}

// The field's number, or nothing when it is not one.
std::optional<double> NumberOf(const QLineEdit* edit) {
  try {
    return pertrak::ParseNumber(Text(edit));
  } catch (const pertrak::Error&) {
    return std::nullopt;
  }
}

// The field's count of divisions as every front end reads one, or nothing.
std::optional<int> DivisionsOf(const QLineEdit* edit) {
  int count = 0;
  // ReadCount returns an empty string on success, so any text from it means the count was refused.
  if (!pertrak::ReadCount(Text(edit), 8, 360, count).empty()) return std::nullopt;
  return count;
}

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int width) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, 24);
  return label;
}

}  // namespace

GeneralForm::GeneralForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GeneralForm"));
  // The sections come first, yet nothing reaches UpdateSchematic while later widgets are still
  // missing, because the lists are filled before their signals are connected.
  BuildSection(0, QStringLiteral("Нижнее сечение"), 6);
  BuildSection(1, QStringLiteral("Верхнее сечение"), 128);

  auto* place = new QGroupBox(QStringLiteral("Положение верха и лист"), this);
  place->setGeometry(6, 250, 320, 92);
  for (int k = 0; k < 4; ++k) {
    const int x = 10 + (k % 2) * 155, y = 22 + (k / 2) * 32;
    Label(place, QString::fromLatin1(kNumberNames[k]), x, y, 26);
    numbers_[k] = new FieldEdit(place);
    numbers_[k]->setObjectName(QStringLiteral("General%1").arg(QString::fromLatin1(kNumberNames[k])));
    numbers_[k]->setGeometry(x + 28, y, 110, 24);
    numbers_[k]->SetDescription(QString::fromUtf8(kNumberHelp[k]));
  }
  auto* marking = new QGroupBox(QStringLiteral("Разметка"), this);
  marking->setGeometry(6, 346, 320, 92);
  Label(marking, QStringLiteral("Шов, °"), 10, 22, 60);
  seam_ = new FieldEdit(marking);
  seam_->setObjectName(QStringLiteral("GeneralSeam"));
  seam_->setGeometry(70, 22, 68, 24);
  seam_->SetDescription(QStringLiteral("направление шва: 0° к +A, 90° к +B, 270° к −B"));
  seam_->setText(QStringLiteral("270"));
  Label(marking, QStringLiteral("Делений"), 165, 22, 60);
  divisions_ = new FieldEdit(marking);
  divisions_->setObjectName(QStringLiteral("GeneralDivisions"));
  divisions_->setGeometry(232, 22, 74, 24);
  divisions_->SetDescription(QStringLiteral("точек разметки на полный оборот кривой: кратно 4, от 8 до 360"));
  divisions_->setText(QStringLiteral("24"));
  Label(marking, QStringLiteral("Размеры"), 10, 56, 60);
  dims_ = new QComboBox(marking);
  dims_->setObjectName(QStringLiteral("GeneralDims"));
  dims_->setGeometry(70, 56, 236, 26);
  // Adding the first item moves the index from -1 to 0 and emits a change. The connection is made
  // further down, when all that UpdateSchematic uses exists.
  for (const char* name : kMeasures) dims_->addItem(QString::fromUtf8(name));

  calculate_ = new QPushButton(QStringLiteral("Рассчитать развертку"), this);
  calculate_->setObjectName(QStringLiteral("GeneralCalculate"));
  calculate_->setGeometry(6, 446, 200, 32);
  new_ = new QPushButton(QStringLiteral("Новый расчет"), this);
  new_->setObjectName(QStringLiteral("GeneralNew"));
  new_->setGeometry(212, 446, 114, 32);
  new_->setEnabled(false);

  schematic_ = new GeneralSchematic(this);
  schematic_->setGeometry(334, 6, 521, 250);
  report_ = new QPlainTextEdit(this);
  report_->setObjectName(QStringLiteral("GeneralReport"));
  report_->setReadOnly(true);
  report_->setGeometry(334, 262, 521, 245);
  report_->setPlaceholderText(QStringLiteral("Расчет появится после нажатия «Рассчитать развертку»."));

  for (FieldEdit* edit : {numbers_[0], numbers_[1], numbers_[2], numbers_[3], seam_, divisions_}) {
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateSchematic(); });
  }
  connect(dims_, &QComboBox::currentIndexChanged, this, [this] { UpdateSchematic(); });
  // Comes last because it sets off UpdateSchematic, which needs every field and the schematic. The
  // starting piece has a 600 by 500 rectangle below and a circle of 300 above.
  Fill("600x500", "d300", [] {
    pertrak::FieldTexts t;
    t.A3 = "60";
    t.B3 = "-40";
    t.H = "400";
    t.S = "0.5";
    return t;
  }(), 270, 24, pertrak::DimsMeasure::Outside);
}

void GeneralForm::BuildSection(int index, const QString& title, int top) {
  auto* group = new QGroupBox(title, this);
  group->setGeometry(6, top, 320, 118);
  SectionFields& s = sections_[index];
  s.kind = new QComboBox(group);
  s.kind->setObjectName(index == 0 ? QStringLiteral("BottomKind") : QStringLiteral("TopKind"));
  s.kind->setGeometry(10, 22, 296, 26);
  for (const char* kind : kKinds) s.kind->addItem(QString::fromUtf8(kind));
  const QString prefix = index == 0 ? QStringLiteral("Bottom") : QStringLiteral("Top");
  for (int k = 0; k < 3; ++k) {
    s.label[k] = Label(group, QString(), 10 + k * 100, 56, 90);
    s.size[k] = new FieldEdit(group);
    s.size[k]->setObjectName(prefix + QStringLiteral("Size%1").arg(k));
    s.size[k]->setGeometry(10 + k * 100, 82, 90, 24);
    connect(s.size[k], &QLineEdit::textChanged, this, [this] { UpdateSchematic(); });
  }
  // KindChanged must run before the update: Read decides which sizes count by whether they are
  // hidden.
  connect(s.kind, &QComboBox::currentIndexChanged, this, [this, index] {
    KindChanged(index);
    UpdateSchematic();
  });
  // The items were added before the connection, so the first labels and visibility have to be set
  // by hand.
  KindChanged(index);
}

// An empty name hides the label and its field, so a circle leaves only the first size. A hidden
// field keeps its text, which returns when the kind is switched back.
void GeneralForm::KindChanged(int index) {
  SectionFields& s = sections_[index];
  const int kind = s.kind->currentIndex();
  const QString names[4][3] = {{QStringLiteral("A, мм"), QStringLiteral("B, мм"), QString()},
                               {QStringLiteral("A, мм"), QStringLiteral("B, мм"), QStringLiteral("R углов, мм")},
                               {QStringLiteral("Диаметр, мм"), QString(), QString()},
                               {QStringLiteral("Длина A, мм"), QStringLiteral("Ширина B, мм"), QString()}};
  const QString where = index == 0 ? QStringLiteral("нижнего") : QStringLiteral("верхнего");
  for (int k = 0; k < 3; ++k) {
    const bool shown = !names[kind][k].isEmpty();
    s.label[k]->setText(names[kind][k]);
    s.label[k]->setVisible(shown);
    s.size[k]->setVisible(shown);
    s.size[k]->SetDescription(names[kind][k] + QStringLiteral(" ") + where + QStringLiteral(" сечения"));
  }
}

namespace {

// Writes the notation that Fill takes apart again: sizes 600, 500 and 20 give "600x500",
// "600x500r20", "d600" or "o600x500" according to the kind.
std::string SectionTextOf(const GeneralForm::SectionFields& s) {
  const std::string a = Text(s.size[0]), b = Text(s.size[1]), r = Text(s.size[2]);
  switch (s.kind->currentIndex()) {
    case 1: return a + "x" + b + "r" + r;
    case 2: return "d" + a;
    case 3: return "o" + a + "x" + b;
    default: return a + "x" + b;
  }
}

}  // namespace

std::string GeneralForm::BottomText() const { return SectionTextOf(sections_[0]); }
std::string GeneralForm::TopText() const { return SectionTextOf(sections_[1]); }

pertrak::FieldTexts GeneralForm::NumberTexts() const {
  pertrak::FieldTexts t;
  t.A3 = Text(numbers_[0]);
  t.B3 = Text(numbers_[1]);
  t.H = Text(numbers_[2]);
  t.S = Text(numbers_[3]);
  return t;
}

// Checks the bottom section, the top section, the four numbers and the seam, then the bounds of
// the whole. The input is set only at the very end, so a reading with an error has none.
GeneralForm::Reading GeneralForm::Read() const {
  Reading r;
  pertrak::GeneralInput in;
  for (int index = 0; index < 2; ++index) {
    const SectionFields& s = sections_[index];
    const QString where = index == 0 ? QStringLiteral("Нижнее сечение") : QStringLiteral("Верхнее сечение");
    for (int k = 0; k < 3; ++k) {
      // isHidden tells what KindChanged set. isVisible would also be false for every size while
      // the form itself is not on screen.
      if (s.size[k]->isHidden()) continue;
      const std::optional<double> v = NumberOf(s.size[k]);
      // Written as a negation so that a NaN is refused too; a test for `<= 0` would let it pass.
      if (!v || !(*v > 0)) {
        r.field = s.size[k];
        r.field_name = ShortName(r.field);
        r.error = Title(r.field) + QStringLiteral(": нужно число больше нуля.");
        return r;
      }
    }
    pertrak::Section& section = index == 0 ? in.bottom : in.top;
    // The sizes are known to be positive by now, so a refusal is put down to how they relate. An
    // oval marks its width B, other kinds the corner radius.
    if (!pertrak::ParseSection(SectionTextOf(s), section).empty()) {
      r.error = where + (s.kind->currentIndex() == 3
                             ? QStringLiteral(": длина овала A не меньше его ширины B.")
                             : QStringLiteral(": радиус углов не больше половины меньшей стороны."));
      r.field = s.size[s.kind->currentIndex() == 3 ? 1 : 2];
      r.field_name = ShortName(r.field);
      return r;
    }
  }
  // In the order of `numbers_`. Offsets may be negative, as the starting -40 for B3 is, so this
  // loop asks only for a number and leaves limits to FindGeneralProblem.
  double* const values[] = {&in.A3, &in.B3, &in.H, &in.S};
  for (int k = 0; k < 4; ++k) {
    const std::optional<double> v = NumberOf(numbers_[k]);
    if (!v) {
      r.error = QStringLiteral("Поле %1: нужно число.").arg(QString::fromLatin1(kNumberNames[k]));
      r.field = numbers_[k];
      r.field_name = ShortName(r.field);
      return r;
    }
    *values[k] = *v;
  }
  const std::optional<double> seam = NumberOf(seam_);
  if (!seam) {
    r.error = QStringLiteral("Шов: нужно направление в градусах.");
    r.field = seam_;
    r.field_name = ShortName(r.field);
    return r;
  }
  in.seam_deg = *seam;
  // An unreadable count becomes 0, which is outside the accepted 8 to 360, and any complaint about
  // divisions is left to the bounds check below.
  in.divisions = DivisionsOf(divisions_).value_or(0);
  // A list with nothing chosen has index -1, which is raised to 0 to stay within the table.
  in.dims = kMeasureOrder[std::max(0, dims_->currentIndex())];
  if (const auto problem = pertrak::FindGeneralProblem(in)) {
    const std::string& f = problem->field;
    // A section's bound names the size that breaks it: the smallest side
    // under a lower bound, the largest over an upper one.
    auto size_of = [&](int index) -> QWidget* {
      const SectionFields& s = sections_[index];
      const pertrak::Section& section = index == 0 ? in.bottom : in.top;
      const bool two = !s.size[1]->isHidden();
      if (!two) return s.size[0];
      // With S 0.5 the lower bound is 2. A section of 600 by 1 falls under it, and since A is not
      // the smaller side, B is marked; a refused 600 by 500 is not under it, so A, the larger, is
      // marked.
      const bool under = !(std::min(section.A, section.B) >= 4 * in.S);
      const bool a_wins = under ? section.A <= section.B : section.A >= section.B;
      return s.size[a_wins ? 0 : 1];
    };
    // A problem with any other field name has no widget here. The pointer stays null and the short
    // name below speaks of the shop's parameters instead.
    r.field = f == "S" ? numbers_[3] : f == "H" ? numbers_[2] : f == "bottom" ? size_of(0)
            : f == "top" ? size_of(1) : f == "divisions" ? divisions_ : f == "seam" ? seam_
            : f == "B3" ? numbers_[1] : f == "A3" ? numbers_[0] : nullptr;
    // The bound's text names its field and gives its value; a section's
    // names the section, and the form names the size in it too.
    QString text = QString::fromStdString(problem->russian);
    for (const QString& which : {QStringLiteral("Нижнее сечение: "), QStringLiteral("Верхнее сечение: ")}) {
      // Swaps the section's prefix for a title that also names the size. The new text goes on with
      // a comma where the prefix had a colon, so the loop's second pass cannot match it again.
      if (text.startsWith(which) && r.field != nullptr) text = Title(r.field) + QStringLiteral(": ") + text.mid(which.size());
    }
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    r.error = text;
    r.field_name = r.field != nullptr ? ShortName(r.field) : QStringLiteral("параметры цеха");
    return r;
  }
  r.input = in;
  return r;
}

// Nothing is checked here: a field that does not read goes out as text all the same.
pertrak::ParameterTexts GeneralForm::Texts() const {
  pertrak::ParameterTexts texts{{"bottom", BottomText()}, {"top", TopText()}};
  const pertrak::FieldTexts numbers = NumberTexts();
  for (pertrak::Field f : {pertrak::Field::A3, pertrak::Field::B3, pertrak::Field::H, pertrak::Field::S}) {
    texts[std::string(pertrak::FieldName(f))] = pertrak::TextOf(numbers, f);
  }
  texts["seam"] = seam_->text().toStdString();
  texts["divisions"] = divisions_->text().toStdString();
  texts["dims"] = pertrak::DimsMeasureName(kMeasureOrder[std::max(0, dims_->currentIndex())]);
  return texts;
}

void GeneralForm::FillJob(pertrak::Job& job) const {
  job.texts = NumberTexts();
  job.bottom = BottomText();
  job.top = TopText();
  const std::optional<double> seam = NumberOf(seam_);
  // The job stores a number, so a seam that is unreadable or not finite falls back to 270, and
  // unreadable divisions to 24, the values the form starts with. Of the job's options only the
  // measure is written.
  job.seam_deg = seam && std::isfinite(*seam) ? *seam : 270;
  job.divisions = DivisionsOf(divisions_).value_or(24);
  job.options.dims = kMeasureOrder[std::max(0, dims_->currentIndex())];
}

// A leading d or o gives the kind and is removed; the rest is split at x and r. "d300" gives a
// circle with "300", "o600x300" an oval, and "600x500r20" three parts, which turns a rectangle
// into one with rounded corners.
void GeneralForm::Fill(const std::string& bottom, const std::string& top, const pertrak::FieldTexts& t,
                       double seam_deg, int divisions, pertrak::DimsMeasure dims) {
  for (int index = 0; index < 2; ++index) {
    SectionFields& s = sections_[index];
    std::string text = index == 0 ? bottom : top;
    int kind = 0;
    if (!text.empty() && (text[0] == 'd' || text[0] == 'D')) {
      kind = 2;
      text.erase(0, 1);
    } else if (!text.empty() && (text[0] == 'o' || text[0] == 'O')) {
      kind = 3;
      text.erase(0, 1);
    }
    QStringList parts = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[xXrR]")));
    if (kind == 0 && parts.size() == 3) kind = 1;
    s.kind->setCurrentIndex(kind);
    // Sizes the text does not have are emptied, so none of the previous piece's values remain in a
    // hidden field.
    for (int k = 0; k < 3; ++k) s.size[k]->setText(k < parts.size() ? parts[k] : QString());
  }
  const std::string* numbers[] = {&t.A3, &t.B3, &t.H, &t.S};
  for (int k = 0; k < 4; ++k) numbers_[k]->setText(QString::fromStdString(*numbers[k]));
  // Seventeen significant digits bring any double back unchanged, and a whole value such as 270
  // still prints as "270".
  seam_->setText(QString::number(seam_deg, 'g', 17));
  divisions_->setText(QString::number(divisions));
  for (int k = 0; k < 4; ++k) {
    if (kMeasureOrder[k] == dims) dims_->setCurrentIndex(k);
  }
  // The widgets signal only real changes, so filling in the same values would otherwise emit
  // nothing. This call makes sure that Changed goes out at least once.
  UpdateSchematic();
}

// Calculate and New get opposite states, so one of them is enabled at a time, and the inputs
// cannot drift from the result while it is shown.
void GeneralForm::SetCalculated(bool calculated) {
  for (const SectionFields& s : sections_) {
    s.kind->setEnabled(!calculated);
    for (FieldEdit* edit : s.size) edit->setEnabled(!calculated);
  }
  for (QWidget* w : {static_cast<QWidget*>(numbers_[0]), static_cast<QWidget*>(numbers_[1]),
                     static_cast<QWidget*>(numbers_[2]), static_cast<QWidget*>(numbers_[3]),
                     static_cast<QWidget*>(seam_), static_cast<QWidget*>(divisions_),
                     static_cast<QWidget*>(dims_)}) {
    w->setEnabled(!calculated);
  }
  calculate_->setEnabled(!calculated);
  new_->setEnabled(calculated);
}

// Changed is emitted for texts that do not read as well; the schematic then gets no input, only
// the name of the field at fault.
void GeneralForm::UpdateSchematic() {
  const Reading r = Read();
  schematic_->SetInput(r.input, r.field_name);
  emit Changed();
}

QString GeneralForm::ShortName(const QWidget* field) const {
  for (int k = 0; k < 4; ++k) {
    if (field == numbers_[k]) return QString::fromLatin1(kNumberNames[k]);
  }
  if (field == seam_) return QStringLiteral("шов");
  if (field == divisions_) return QStringLiteral("делений");
  for (int index = 0; index < 2; ++index) {
    for (int k = 0; k < 3; ++k) {
      if (field != sections_[index].size[k]) continue;
      // Taken from the label, so the name follows the section's current kind: "A, мм" in the
      // bottom section gives "низ, A".
      QString name = sections_[index].label[k]->text();
      name.remove(QStringLiteral(", мм"));
      // The second letter decides: "A" has none and "R углов" has a space there, so both keep
      // their capital.
      if (name.size() > 1 && name[1].isLower()) name[0] = name[0].toLower();  // «Диаметр» as «диаметр»
      return (index == 0 ? QStringLiteral("низ, ") : QStringLiteral("верх, ")) + name;
    }
  }
  return {};
}

// Knows only the section sizes and returns an empty string for other fields, for which Read words
// its messages itself.
QString GeneralForm::Title(const QWidget* field) const {
  for (int index = 0; index < 2; ++index) {
    for (int k = 0; k < 3; ++k) {
      if (field != sections_[index].size[k]) continue;
      return (index == 0 ? QStringLiteral("Нижнее сечение") : QStringLiteral("Верхнее сечение")) +
             QStringLiteral(", поле «") + sections_[index].label[k]->text() + QStringLiteral("»");
    }
  }
  return {};
}
