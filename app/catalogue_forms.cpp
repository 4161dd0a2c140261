// The catalogue's forms in the window.
#include "app/catalogue_forms.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/fitting_document.h"
#include "app/fitting_panel.h"
#include "app/fitting_schematic.h"
#include "app/message_boxes.h"
#include "app/parameter_form.h"
#include "app/piece_view_3d.h"
#include "app/window_frame.h"
#include "app/window_menus.h"
#include "app/window_units.h"
#include "output/parameter_text.h"

CatalogueForms::CatalogueForms(FittingDocument& document, WindowFrame& frame, WindowMenus& menus,
                               MessageBoxes& boxes, const pertrak::ShopOptions& options)
    : document_(document), frame_(frame), menus_(menus), boxes_(boxes), options_(options) {}

// A fitting counts as having a form made from the catalogue when its entry has a schematic to
// draw; nothing else is looked at.
bool CatalogueForms::Shown() const { return static_cast<bool>(document_.Current().schematic); }

// The frame's panels are indexed as the catalogue is, so the document's index finds the form. An
// entry can be null, so check Shown() or the pointer before using it.
FittingPanel* CatalogueForms::Panel() const { return frame_.panels[document_.CurrentIndex()]; }

// The document moves first, since the menus' line below reads Info() of the fitting just chosen.
// When `index` is already current the document does nothing, but the panels and the menus are
// still set.
void CatalogueForms::Choose(int index) {
  document_.SetFitting(index);
  for (int k = 0; k < static_cast<int>(frame_.panels.size()); ++k) {
    if (frame_.panels[k] == nullptr) continue;
    frame_.panels[k]->setVisible(k == index);
    frame_.panel_schematics[k]->setVisible(k == index);
  }
  menus_.SetFitting(index, document_.Info().Takes("bench"), QString::fromStdString(document_.Info().solid_title));
}

// The schematic follows whichever form changed, but the document takes the texts only when that
// form is the current one, because SetTexts writes to the current fitting.
void CatalogueForms::TextsChanged(int index) {
  FittingPanel* panel = frame_.panels[index];
  const pertrak::ParameterTexts texts = panel->form()->Texts();
  frame_.panel_schematics[index]->SetTexts(texts);
  if (index != document_.CurrentIndex()) return;
  // A result made of other texts goes with them.
  const bool had = document_.Result() != nullptr;
  // SetTexts drops the result only when a text really differs. Comparing Result() before and after
  // therefore tells a true change from a repeated one, and the report and views are cleared just
  // for the former.
  document_.SetTexts(texts);
  if (had && document_.Result() == nullptr) {
    panel->report()->clear();
    panel->SetCalculated(false);
    frame_.ClearResult();
    menus_.SetResultShown(false);
  }
}

void CatalogueForms::ShowSolid() {
  if (!Shown()) return;
  bool shown = false;
  try {
    // Runs the fitting directly and not through the document, so the preview neither replaces the
    // result nor records a failure. An exception counts as no solid, like a refusal.
    const pertrak::FittingResult r = document_.Current().run(Panel()->form()->Texts(), options_, {});
    if (!r.failure) {
      frame_.piece_view->SetSolid(r.solid);
      shown = true;
    }
  } catch (...) {
  }
  if (!shown) frame_.piece_view->SetGeneral(nullptr);
}

void CatalogueForms::Calculate() {
  // The shop options' pieces, strips, turn and sheet; the fitting's own
  // parameters are the form's. Everything is made before anything on
  // screen changes.
  FittingPanel* panel = Panel();
  // Options go in before texts, and both before Calculate(), which runs on what the document holds
  // and not on the form.
  document_.SetOptions(options_);
  document_.SetTexts(panel->form()->Texts());
  if (!document_.Calculate()) {
    // A copy, so the box and the mark below don't depend on the document keeping its failure.
    const pertrak::ResultFailure why = *document_.Failure();
    boxes_.Error(FailureBoxText(why.field, why.message, why.detail));
    std::string field = why.field;
    // A field named as a command-line option loses its dashes to match the form's name for it:
    // "--width" becomes "width".
    if (field.rfind("--", 0) == 0) field.erase(0, 2);
    panel->form()->MarkRefused(field);
    return;
  }
  panel->form()->MarkRefused(std::string());
  ShowResult();
}

// Needs a result in the document, as Result() is dereferenced unchecked; Calculate() comes here
// only after success.
void CatalogueForms::ShowResult() {
  const pertrak::FittingResult& result = *document_.Result();
  FittingPanel* panel = Panel();
  panel->report()->setPlainText(frame_.ShowResult(result));
  panel->SetCalculated(true);
  menus_.SetResultShown(true);
  // The marking card, where the fitting has one.
  menus_.actions().save_card->setEnabled(static_cast<bool>(result.card));
}

void CatalogueForms::New() {
  Clear();
  Panel()->SetCalculated(false);
  // Put back after SetCalculated(false), so that New doesn't undo a block set earlier.
  if (!blocked_.isEmpty()) Panel()->Block(blocked_);
  menus_.SetResultShown(false);
  Panel()->calculate_button()->setFocus(Qt::OtherFocusReason);
}

void CatalogueForms::ClearAll() {
  for (int k = 0; k < static_cast<int>(frame_.panels.size()); ++k) {
    // Forms without a result are passed over, so their reports are left alone. The views and the
    // menus show the current fitting alone and are cleared just for it.
    if (frame_.panels[k] == nullptr || document_.ResultOf(k) == nullptr) continue;
    document_.ClearResultOf(k);
    frame_.panels[k]->report()->clear();
    frame_.panels[k]->SetCalculated(false);
    if (k == document_.CurrentIndex()) {
      frame_.ClearResult();
      menus_.SetResultShown(false);
    }
  }
}

bool CatalogueForms::ConvertTexts(pertrak::LengthUnit from, pertrak::LengthUnit to) {
  if (from == to) return false;
  // Read before ClearAll(), which drops the result this asks about.
  const bool shown = Shown() && document_.Result() != nullptr;
  ClearAll();
  for (int k = 0; k < static_cast<int>(frame_.panels.size()); ++k) {
    if (frame_.panels[k] == nullptr) continue;
    ParameterForm* form = frame_.panels[k]->form();
    pertrak::ParameterTexts texts = form->Texts();
    pertrak::ParameterTextsIn(form->Info(), texts, from, to);
    form->SetTexts(texts);
  }
  return shown;
}

void CatalogueForms::Reset(pertrak::LengthUnit unit) {
  for (FittingPanel* panel : frame_.panels) {
    if (panel != nullptr) panel->form()->SetTexts(DefaultTextsIn(panel->form()->Info(), unit));
  }
}

// The reason is kept as well as shown, because New() has to apply it again.
void CatalogueForms::Block(const QString& why) {
  blocked_ = why;
  for (FittingPanel* panel : frame_.panels) {
    if (panel != nullptr) panel->Block(why);
  }
}

void CatalogueForms::Clear() {
  document_.ClearResult();
  Panel()->report()->clear();
  frame_.ClearResult();
}

// The texts come from the form, not from the document. The bench's view is asked for only where
// the fitting has bench figures, so the flag may be passed for any fitting.
pertrak::Job CatalogueForms::Job(bool bench_view) const {
  return pertrak::MakeJob(document_.Info().id, Panel()->form()->Texts(), options_,
                          bench_view && document_.Info().Takes("bench"));
}

std::string CatalogueForms::Name() const {
  if (document_.Result() != nullptr) return document_.Result()->name;
  // Texts that make no result name no piece: the fitting's own name.
  std::string name;
  try {
    // With no result to ask, the fitting is run just for its name. An exception leaves the name
    // empty, and the fitting's id is returned.
    name = document_.Current().run(Panel()->form()->Texts(), options_, {}).name;
  } catch (...) {
  }
  return name.empty() ? document_.Info().id : name;
}
