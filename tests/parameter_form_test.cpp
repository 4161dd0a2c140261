// Window tests (see window_test.cpp for the application they run in): a
// fitting's form made from its parameters, and the schematic beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <set>
#include <string>

#include "app/field_edit.h"
#include "app/fitting_schematic.h"
#include "app/parameter_form.h"
#include "output/fitting_catalogue.h"

namespace {

using pertrak::Fitting;
using pertrak::FittingParameter;
using pertrak::ParameterKind;
using pertrak::ParameterTexts;

// Finds a field by its object name, "Param_" and the parameter's name, at any depth in the form;
// null when there is none.
QWidget* FieldOf(const ParameterForm& form, const std::string& name) {
  return form.findChild<QWidget*>(QStringLiteral("Param_%1").arg(QString::fromStdString(name)));
}

// The buddy is the field a label's Alt key leads to, so the label is found by that link and not by
// its text or place. Null when no label points at the field.
QLabel* LabelOf(const ParameterForm& form, const QWidget* field) {
  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (label->buddy() == field) return label;
  }
  return nullptr;
}

// The fitting whose form draws a schematic; the catalogue must hold one.
Fitting FittingWithSchematic() {
  for (const Fitting& f : pertrak::FittingCatalogue()) {
    if (f.schematic) return f;
  }
  // ADD_FAILURE is needed here because FAIL returns without a value, which a function with a
  // result can't do.
  ADD_FAILURE() << "no fitting in the catalogue draws a schematic";
  return {};
}

// A parameter of `kind` in `fitting`, or nothing.
const FittingParameter* OfKind(const Fitting& fitting, ParameterKind kind) {
  // The result points into the fitting's own parameter list, so it must not be used after that
  // fitting is gone or its list has grown.
  for (const FittingParameter& p : fitting.info.parameters) {
    if (p.kind == kind) return &p;
  }
  return nullptr;
}

// Pixels of `image` in `rows` that are not white.
int InkIn(const QImage& image, int top, int bottom) {
  int ink = 0;
  // The row at bottom is left out, so two calls sharing a border count no row twice. Partly shaded
  // edge pixels count as ink too.
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (QColor(image.pixel(x, y)) != QColor(Qt::white)) ++ink;
    }
  }
  return ink;
}

std::string Plain(const QString& label_text) {
  QString text = label_text;
  // A doubled ampersand stands for a visible one and must be set aside first, or the removal of
  // single ones would take it as well: "A&&B &C" becomes "A&B C".
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return text.toStdString();
}

TEST(ParameterForm, OneLabelledFieldForEachParameterWithItsDefaultAndBounds) {
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    SCOPED_TRACE(fitting.info.id);
    ParameterForm form(fitting);
    form.resize(860, 520);
    form.show();
    // Lets the layout run, so that the positions compared below are the ones on screen.
    QApplication::processEvents();
    EXPECT_EQ(form.Info().id, fitting.info.id);
    const ParameterTexts texts = form.Texts();
    EXPECT_EQ(texts.size(), fitting.info.parameters.size());
    int last_y = -1;
    for (const FittingParameter& p : fitting.info.parameters) {
      SCOPED_TRACE(p.name);
      QWidget* field = FieldOf(form, p.name);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(texts.at(p.name), p.default_text);
      switch (p.kind) {
        case ParameterKind::Choice: {
          auto* box = qobject_cast<QComboBox*>(field);
          ASSERT_NE(box, nullptr);
          ASSERT_EQ(box->count(), static_cast<int>(p.choices.size()));
          for (int k = 0; k < box->count(); ++k) {
            EXPECT_EQ(box->itemText(k).toStdString(), p.choice_labels.at(k));
          }
          break;
        }
        case ParameterKind::Section:
          ASSERT_NE(qobject_cast<QLineEdit*>(field), nullptr);
          EXPECT_EQ(qobject_cast<FieldEdit*>(field), nullptr);  // a section's comma is not turned as typed
          break;
        default:
          ASSERT_NE(qobject_cast<FieldEdit*>(field), nullptr);
      }
      const QLabel* label = LabelOf(form, field);
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(Plain(label->text()), p.label);
      EXPECT_EQ(field->accessibleName().toStdString(), p.label);
      const QString tip = field->toolTip();
      EXPECT_TRUE(tip.contains(QString::fromStdString(p.bounds))) << tip.toStdString();
      // The first letter may be a capital.
      EXPECT_TRUE(tip.contains(QString::fromStdString(p.measures), Qt::CaseInsensitive)) << tip.toStdString();
      // In the catalogue's order, down the form, the label beside its field.
      EXPECT_GT(field->y(), last_y);
      last_y = field->y();
      EXPECT_LT(label->geometry().right(), field->geometry().left());
      EXPECT_LT(std::abs(label->geometry().center().y() - field->geometry().center().y()), 4);
    }
    const auto* schematic = form.findChild<FittingSchematic*>();
    EXPECT_EQ(schematic != nullptr, static_cast<bool>(fitting.schematic));
  }
}

TEST(ParameterForm, EachLabelHasItsOwnAltKeyThatFocusesItsField) {
  // Letters no label may take: a second use of one in the same window would make its Alt key
  // ambiguous.
  const QString menus_and_button = QStringLiteral("фдвпср");
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    SCOPED_TRACE(fitting.info.id);
    ParameterForm form(fitting);
    form.show();
    // Keyboard focus belongs to the active window; without this focusWidget() could be null.
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    QString keys;
    int with_key = 0;
    for (const FittingParameter& p : fitting.info.parameters) {
      SCOPED_TRACE(p.name);
      QWidget* field = FieldOf(form, p.name);
      const QString text = LabelOf(form, field)->text();
      const qsizetype at = text.indexOf(QLatin1Char('&'));
      if (at < 0) {
        // None left: every letter and digit of its name (before the
        // unit) is taken.
        for (const QChar c : text.section(QLatin1Char(','), 0, 0)) {
          // At this point keys holds the letters of the labels before this one, so the form must
          // hand letters out in parameter order. Letters are compared in lower case.
          if (c.isLetterOrNumber()) EXPECT_TRUE(keys.contains(c.toLower()) || menus_and_button.contains(c.toLower()));
        }
        continue;
      }
      ASSERT_LT(at + 1, text.size());
      // The key must stand in the name, not in the unit after the comma; a label without a comma
      // may have it anywhere.
      EXPECT_LT(at, text.indexOf(QLatin1Char(',')) < 0 ? text.size() : text.indexOf(QLatin1Char(',')));
      const QChar key = text.at(at + 1).toLower();
      EXPECT_FALSE(keys.contains(key));
      EXPECT_FALSE(menus_and_button.contains(key));
      keys += key;
      ++with_key;
      // The key is sent as a char, so just Latin letters are pressed; a Cyrillic letter or a digit
      // is checked for being unshared, but its focus change is not tried.
      if (key.unicode() < 128 && key.isLetter()) {
        QTest::keyClick(&form, static_cast<char>(key.unicode()), Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), field);
      }
    }
  }
}

// Texts given, and the texts the form gives back: commas made points, a
// choice by its value, a parameter left out at its default.
TEST(ParameterForm, TextsComeBackAsGivenWithCommasMadePoints) {
  struct Case {
    ParameterKind kind;
    std::string given, back;
  };
  const Case cases[] = {
      {ParameterKind::Length, "12,5", "12.5"},
      {ParameterKind::Length, " 7 ", "7"},
      {ParameterKind::Length, "abc", "abc"},  // kept, so that the run names it
      {ParameterKind::Angle, "-22,25", "-22.25"},
      {ParameterKind::Count, "36", "36"},
      {ParameterKind::Section, "d312,5", "d312.5"},
      {ParameterKind::Section, "o600x300", "o600x300"},
  };
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    for (const Case& c : cases) {
      const FittingParameter* p = OfKind(fitting, c.kind);
      if (p == nullptr) continue;
      SCOPED_TRACE(fitting.info.id + " " + p->name + " " + c.given);
      ParameterForm form(fitting);
      QSignalSpy changed(&form, &ParameterForm::TextsChanged);
      form.SetTexts({{p->name, c.given}});
      // One call gives one signal, though it sets every field; a signal for each field would show
      // listeners a half-set form.
      EXPECT_EQ(changed.count(), 1);
      const ParameterTexts back = form.Texts();
      EXPECT_EQ(back.at(p->name), c.back);
      for (const FittingParameter& other : fitting.info.parameters) {
        if (other.name != p->name) EXPECT_EQ(back.at(other.name), other.default_text) << other.name;
      }
      // Left out the next time: its default again.
      form.SetTexts({});
      EXPECT_EQ(form.Texts().at(p->name), p->default_text);
    }
  }
}

TEST(ParameterForm, AChoiceIsSelectedByItsValue) {
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    for (const FittingParameter& p : fitting.info.parameters) {
      if (p.kind != ParameterKind::Choice) continue;
      SCOPED_TRACE(fitting.info.id + " " + p.name);
      ParameterForm form(fitting);
      auto* box = qobject_cast<QComboBox*>(FieldOf(form, p.name));
      ASSERT_NE(box, nullptr);
      for (std::size_t k = 0; k < p.choices.size(); ++k) {
        // The form takes and returns a choice's value, while the box shows the label at the same
        // place in the list.
        form.SetTexts({{p.name, p.choices[k]}});
        EXPECT_EQ(form.Texts().at(p.name), p.choices[k]);
        EXPECT_EQ(box->currentText().toStdString(), p.choice_labels[k]);
      }
      // A value the list does not hold is kept, shown as given, and goes
      // with the next value.
      form.SetTexts({{p.name, "sideways"}});
      EXPECT_EQ(form.Texts().at(p.name), "sideways");
      EXPECT_TRUE(box->currentText().contains(QStringLiteral("sideways")));
      form.SetTexts({});
      EXPECT_EQ(form.Texts().at(p.name), p.default_text);
      // The unknown value must leave no entry behind, as the indexes used below are taken to be
      // the same in the box and in the choices.
      EXPECT_EQ(box->count(), static_cast<int>(p.choices.size()));
      // Picked from the list by the worker.
      QSignalSpy changed(&form, &ParameterForm::TextsChanged);
      // Setting the current index again would emit no change, so another one is needed: 1 when the
      // box stands at 0, otherwise 0. The list must therefore have at least two choices.
      const int other = box->currentIndex() == 0 ? 1 : 0;
      box->setCurrentIndex(other);
      EXPECT_EQ(changed.count(), 1);
      EXPECT_EQ(form.Texts().at(p.name), p.choices[other]);
    }
  }
}

TEST(ParameterForm, TypingInAFieldIsSeenAtOnceWithItsCommaAPoint) {
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    for (const FittingParameter& p : fitting.info.parameters) {
      if (p.kind == ParameterKind::Choice) continue;
      SCOPED_TRACE(fitting.info.id + " " + p.name);
      ParameterForm form(fitting);
      auto* edit = qobject_cast<QLineEdit*>(FieldOf(form, p.name));
      ASSERT_NE(edit, nullptr);
      edit->clear();
      // Made after clear(), so the emptying of the field is not counted.
      QSignalSpy changed(&form, &ParameterForm::TextsChanged);
      QTest::keyClicks(edit, QStringLiteral("4,5"));
      // Three keys give at least three signals; turning the comma into a point may add one of its
      // own.
      EXPECT_GE(changed.count(), 3);
      EXPECT_EQ(form.Texts().at(p.name), "4.5");
      // Section fields are left out here: the point is required in the form's texts, not in what
      // such a field shows.
      if (p.kind != ParameterKind::Section) EXPECT_EQ(edit->text(), QStringLiteral("4.5"));  // as typed: a point
    }
  }
}

TEST(ParameterForm, EnterInAnyFieldOrTheButtonAsksForTheCalculationUnlessBusy) {
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    SCOPED_TRACE(fitting.info.id);
    ParameterForm form(fitting);
    form.show();
    QSignalSpy asked(&form, &ParameterForm::CalculateRequested);
    int expected = 0;
    for (const FittingParameter& p : fitting.info.parameters) {
      // Return is the main key and Enter the one on the number pad; Qt reports them as different
      // keys, and choice boxes must answer both too.
      for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(FieldOf(form, p.name), key);
        // The running count demands exactly one request for each press, so a doubled or missed
        // signal shows at the press that caused it.
        EXPECT_EQ(asked.count(), ++expected) << p.name;
      }
    }
    auto* button = form.findChild<QPushButton*>(QStringLiteral("ParamCalculate"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked.count(), ++expected);

    form.SetBusy(true);
    EXPECT_FALSE(button->isEnabled());
    for (const FittingParameter& p : fitting.info.parameters) QTest::keyClick(FieldOf(form, p.name), Qt::Key_Return);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked.count(), expected);
    form.SetBusy(false);
    EXPECT_TRUE(button->isEnabled());
    // Shows that the keys work again too, not just the button.
    QTest::keyClick(FieldOf(form, fitting.info.parameters.front().name), Qt::Key_Return);
    EXPECT_EQ(asked.count(), ++expected);
  }
}

TEST(ParameterForm, ARefusedFieldTakesTheFocusAndItsMarkUntilCleared) {
  for (const Fitting& fitting : pertrak::FittingCatalogue()) {
    SCOPED_TRACE(fitting.info.id);
    ParameterForm form(fitting);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    // Taken before any field is marked. The first field stands for the rest: the last loop expects
    // this same colour of each field, choice boxes included.
    const QColor plain = FieldOf(form, fitting.info.parameters.front().name)->palette().color(QPalette::Base);
    for (const FittingParameter& p : fitting.info.parameters) {
      SCOPED_TRACE(p.name);
      QWidget* field = FieldOf(form, p.name);
      form.MarkRefused(p.name);
      EXPECT_EQ(QApplication::focusWidget(), field);
      EXPECT_TRUE(field->property("refused").toBool());
      EXPECT_NE(field->palette().color(QPalette::Base), plain);
      // One field is marked at a time.
      int marked = 0;
      for (const FittingParameter& q : fitting.info.parameters) {
        // A property that was never set reads as false, so unmarked fields add 0 and the marked
        // one adds 1.
        marked += FieldOf(form, q.name)->property("refused").toBool();
      }
      EXPECT_EQ(marked, 1);
    }
    // An empty name marks nothing and clears the mark left on the last field.
    form.MarkRefused("");
    for (const FittingParameter& p : fitting.info.parameters) {
      EXPECT_FALSE(FieldOf(form, p.name)->property("refused").toBool()) << p.name;
      EXPECT_EQ(FieldOf(form, p.name)->palette().color(QPalette::Base), plain) << p.name;
    }
  }
}

TEST(FittingSchematic, DrawsFromTheDefaultsAndKeepsItsDrawingWithANoteWhileATextDoesNotRead) {
  const Fitting fitting = FittingWithSchematic();
  const FittingParameter* section = OfKind(fitting, ParameterKind::Section);
  ASSERT_NE(section, nullptr);
  ParameterForm form(fitting);
  form.resize(860, 520);
  form.show();
  QApplication::processEvents();
  auto* schematic = form.findChild<FittingSchematic*>();
  ASSERT_NE(schematic, nullptr);
  EXPECT_TRUE(schematic->current());
  EXPECT_TRUE(schematic->note().isEmpty());
  const QImage drawn = schematic->grab().toImage();
  // The bottom 40 rows are kept apart because the note is written there; the drawing and the note
  // can then be measured on their own.
  const int drawing_bottom = drawn.height() - 40;  // the note's lines below
  const int ink = InkIn(drawn, 0, drawing_bottom);
  EXPECT_GT(ink, 500);

  // Another size draws another picture.
  form.SetTexts({{section->name, "d200"}});
  const QImage other = schematic->grab().toImage();
  EXPECT_NE(other, drawn);
  // Back to the defaults before the bad text, because the schematic keeps the last drawing whose
  // texts could be read: without this step it would keep the d200 picture, and the comparison with
  // drawn would fail.
  form.SetTexts({});

  form.SetTexts({{section->name, "abc"}});
  EXPECT_FALSE(schematic->current());
  EXPECT_TRUE(schematic->note().contains(QString::fromStdString(section->label))) << schematic->note().toStdString();
  const QImage noted = schematic->grab().toImage();
  // Just the rows above the note are compared, since the note makes the whole pictures differ.
  EXPECT_EQ(noted.copy(0, 0, noted.width(), drawing_bottom), drawn.copy(0, 0, drawn.width(), drawing_bottom));
  EXPECT_GT(InkIn(noted, drawing_bottom, noted.height()), 50);  // the note is written

  // Typed right again: drawn afresh, the note gone.
  auto* edit = qobject_cast<QLineEdit*>(FieldOf(form, section->name));
  ASSERT_NE(edit, nullptr);
  // Goes through the field itself, as typing does, and not through SetTexts, so the field's own
  // change must reach the schematic.
  edit->setText(QString::fromStdString(section->default_text));
  EXPECT_TRUE(schematic->current());
  EXPECT_TRUE(schematic->note().isEmpty());
  EXPECT_EQ(schematic->grab().toImage(), drawn);
}

// The catalogue's fittings and one of twelve parameters, long labels and
// all, fit the window's client area, and a small screen's too, without
// clipping or overlapping a field.
TEST(ParameterForm, FitsTheWindowWithTwelveParameters) {
  std::vector<Fitting> fittings = pertrak::FittingCatalogue();
  Fitting twelve = FittingWithSchematic();
  // A fitting of five parameters, say, gets seven more, extra0 to extra6. The names must differ,
  // since FieldOf finds a field by its name.
  for (int k = 0; twelve.info.parameters.size() < 12; ++k) {
    // The parameter is copied before push_back, which may move the list and leave a pointer or
    // reference into it dangling. The fitting must have a length parameter to copy.
    FittingParameter p = twelve.info.parameters.front().kind == ParameterKind::Length
                             ? twelve.info.parameters.front()
                             : *OfKind(twelve, ParameterKind::Length);
    p.name = "extra" + std::to_string(k);
    p.label = "Длина прямого участка " + std::to_string(k + 1) + ", мм";
    twelve.info.parameters.push_back(p);
  }
  fittings.push_back(twelve);
  for (const Fitting& fitting : fittings) {
    SCOPED_TRACE(fitting.info.id + " " + std::to_string(fitting.info.parameters.size()));
    ParameterForm form(fitting);
    // A least size above 860 by 520 would mean that the form can't be shown whole in the smaller
    // area tried below.
    const QSize least = form.minimumSizeHint();
    EXPECT_LE(least.width(), 860);
    EXPECT_LE(least.height(), 520);
    for (const QSize size : {QSize(860, 520), QSize(1000, 560)}) {
      form.resize(size);
      form.show();
      QApplication::processEvents();
      QList<QRect> taken;
      for (const FittingParameter& p : fitting.info.parameters) {
        const QWidget* field = FieldOf(form, p.name);
        for (const QWidget* w : {field, static_cast<const QWidget*>(LabelOf(form, field))}) {
          // Mapped to the form's coordinates, so that widgets with different parents can be
          // compared.
          const QRect r(w->mapTo(&form, QPoint(0, 0)), w->size());
          EXPECT_TRUE(form.rect().contains(r)) << p.name;
          // Below its least width a label or field would have to cut its text.
          EXPECT_GE(w->width(), w->minimumSizeHint().width()) << p.name;
          // The list holds the fields and labels met so far at this size, so each new one is
          // tested against the earlier ones; rectangles that merely touch do not intersect.
          for (const QRect& t : taken) EXPECT_FALSE(t.intersects(r)) << p.name;
          taken << r;
        }
      }
      const auto* button = form.findChild<QPushButton*>(QStringLiteral("ParamCalculate"));
      EXPECT_TRUE(form.rect().contains(QRect(button->mapTo(&form, QPoint(0, 0)), button->size())));
      if (const auto* schematic = form.findChild<FittingSchematic*>()) {
        // The right edge of the first field stands for the whole column of fields, and the
        // schematic must begin beyond it.
        const int fields_right = FieldOf(form, fitting.info.parameters.front().name)->mapTo(&form, QPoint()).x() +
                                 FieldOf(form, fitting.info.parameters.front().name)->width();
        EXPECT_GT(schematic->mapTo(&form, QPoint()).x(), fields_right);
        EXPECT_GE(schematic->width(), 400);
        EXPECT_TRUE(form.rect().contains(QRect(schematic->mapTo(&form, QPoint()), schematic->size())));
      }
    }
  }
}

}  // namespace
