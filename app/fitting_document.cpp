/*
 * Holds the fitting chosen, a sheet of texts and result for each fitting, and the options and
 * flags they are run with. Setters change the state, drop or remake the current result where it no
 * longer fits, and emit signals for the forms and views to follow. Run() makes results, and stores
 * with each the options and flags used, so that Refresh() can tell later whether it is out of
 * date. Other fittings' results are left alone until SetFitting() brings them back. Unsaved
 * changes are found by comparing the job's written form with the one kept in `saved_`.
 */
#include "app/fitting_document.h"

#include <utility>

#include "output/fitting_catalogue.h"

namespace {

// Decides both whether SetOptions() has anything to do and whether a stored result is out of date.
// The sheets' sizes are read only after both are known to be present or both absent.
bool SameOptions(const pertrak::ShopOptions& a, const pertrak::ShopOptions& b) {
  return a.language == b.language && a.unit == b.unit && a.rounding == b.rounding && a.seam == b.seam && a.pieces == b.pieces && a.dims == b.dims && a.seam_first == b.seam_first &&
         a.seam_second == b.seam_second && a.bottom == b.bottom && a.top == b.top && a.rotate == b.rotate &&
         a.sheet.has_value() == b.sheet.has_value() &&
         (!a.sheet || (a.sheet->width == b.sheet->width && a.sheet->height == b.sheet->height));
}

bool SameFlags(const pertrak::RunFlags& a, const pertrak::RunFlags& b) {
  return a.bench == b.bench && a.checks == b.checks;
}

}  // namespace

FittingDocument::FittingDocument(QObject* parent) : FittingDocument(pertrak::FittingCatalogue(), parent) {}

// Makes one sheet for each catalogue entry, at the same index, which the rest of the class relies
// on. The catalogue must not be empty, as the first fitting's job is written at once to serve as
// the unchanged state.
FittingDocument::FittingDocument(std::vector<pertrak::Fitting> catalogue, QObject* parent)
    : QObject(parent), catalogue_(std::move(catalogue)) {
  for (int k = 0; k < static_cast<int>(catalogue_.size()); ++k) sheets_.push_back({DefaultTexts(k)});
  saved_ = pertrak::JobDocument(CurrentJob());
}

FittingDocument::~FittingDocument() = default;

pertrak::ParameterTexts FittingDocument::DefaultTexts(int index) const {
  pertrak::ParameterTexts texts;
  for (const pertrak::FittingParameter& p : catalogue_[index].info.parameters) texts[p.name] = p.default_text;
  return texts;
}

int FittingDocument::IndexOf(std::string_view id) const {
  for (int k = 0; k < static_cast<int>(catalogue_.size()); ++k) {
    if (catalogue_[k].info.id == id) return k;
  }
  return -1;
}

void FittingDocument::SetFitting(int index) {
  // An index out of range is ignored, so the -1 of IndexOf() changes nothing.
  if (index < 0 || index >= static_cast<int>(catalogue_.size()) || index == current_) return;
  current_ = index;
  // Works on `current_`, so it follows the assignment, and comes before the signals so that
  // listeners find a result made with the options in force.
  Refresh(false);
  emit fittingChanged();
  emit textsChanged();
  emit resultChanged();
  emit jobChanged();
}

void FittingDocument::SetTexts(const pertrak::ParameterTexts& texts) {
  Sheet& sheet = sheets_[current_];
  // Merged first and compared afterwards: with a "1" and b "2" held, being given a "3" yields a
  // "3" and b "2", while being given a "1" changes nothing and emits nothing. Names the fitting
  // doesn't have are skipped.
  pertrak::ParameterTexts merged = sheet.texts;
  for (const auto& [name, text] : texts) {
    if (Info().Parameter(name) != nullptr) merged[name] = text;
  }
  if (merged == sheet.texts) return;
  sheet.texts = std::move(merged);
  // Noted before the resets, so that resultChanged() is sent only if a result or a failure went.
  const bool had = sheet.result.has_value() || sheet.failure.has_value();
  sheet.result.reset();
  sheet.failure.reset();
  emit textsChanged();
  if (had) emit resultChanged();
  emit jobChanged();
}

void FittingDocument::SetOptions(const pertrak::ShopOptions& options) {
  if (SameOptions(options, options_)) return;
  options_ = options;
  // Sent before the result is remade: a listener that reads Result() here still gets the old one,
  // and resultChanged() follows if it changes.
  emit optionsChanged();
  if (Refresh(false)) emit resultChanged();
  emit jobChanged();
}

void FittingDocument::SetBenchView(bool bench, bool checks) {
  if (bench == flags_.bench && checks == flags_.checks) return;
  flags_ = {bench, checks};
  emit optionsChanged();
  if (Refresh(false)) emit resultChanged();
  emit jobChanged();
}

pertrak::RunFlags FittingDocument::Flags() const {
  // The bench's view is the window's; a fitting without bench figures is
  // run without it.
  return Info().Takes("bench") ? flags_ : pertrak::RunFlags{};
}

// Emits nothing; the callers do. The result is built in a local first, so the sheet is untouched
// if the run throws.
bool FittingDocument::Run() {
  Sheet& sheet = sheets_[current_];
  pertrak::FittingResult result = Current().run(sheet.texts, options_, Flags());
  if (result.failure) {
    // Any earlier result is kept beside the failure: Calculate() leaves it so, while Refresh()
    // removes it.
    sheet.failure = std::move(result.failure);
    return false;
  }
  sheet.result = std::move(result);
  sheet.failure.reset();
  sheet.options = options_;
  sheet.flags = Flags();
  return true;
}

bool FittingDocument::Refresh(bool force) {
  Sheet& sheet = sheets_[current_];
  if (!sheet.result) return false;
  // Compared through Flags() and not `flags_`, so switching the bench's view doesn't rerun a
  // fitting that has no bench figures.
  if (!force && SameOptions(sheet.options, options_) && SameFlags(sheet.flags, Flags())) return false;
  // Where the options in force give no result, none is shown.
  if (!Run()) sheet.result.reset();
  return true;
}

bool FittingDocument::Calculate() {
  const bool ok = Run();
  // Sent on failure too, since Failure() has changed even where the result hasn't.
  emit resultChanged();
  return ok;
}

const pertrak::FittingResult* FittingDocument::Result() const { return ResultOf(current_); }

// The pointer goes into the sheet, so don't keep it past a call that may replace or clear the
// result.
const pertrak::FittingResult* FittingDocument::ResultOf(int index) const {
  const Sheet& sheet = sheets_[index];
  return sheet.result ? &*sheet.result : nullptr;
}

void FittingDocument::ClearResultOf(int index) {
  Sheet& sheet = sheets_[index];
  if (!sheet.result && !sheet.failure) return;
  sheet.result.reset();
  sheet.failure.reset();
  // Listeners follow the current fitting, so clearing another one's result is silent.
  if (index == current_) emit resultChanged();
}

// The `checks` flag isn't passed on, so switching it alone doesn't make the job count as changed.
pertrak::Job FittingDocument::CurrentJob() const {
  return pertrak::MakeJob(Info().id, Texts(), options_, flags_.bench && Info().Takes("bench"));
}

// Compares content and not a flag, so typing a text back to what it was makes the job unchanged
// again.
bool FittingDocument::Changed() const { return pertrak::JobDocument(CurrentJob()) != saved_; }

bool FittingDocument::OpenJob(const pertrak::Job& job, const QString& path) {
  // Looked up before anything is altered, so a refused job leaves the document as it was.
  const int index = IndexOf(job.fitting);
  if (index < 0) return false;
  // Only the texts are given, so each sheet's result and failure start empty. Parameters the job
  // leaves out keep these defaults.
  for (int k = 0; k < static_cast<int>(sheets_.size()); ++k) sheets_[k] = {DefaultTexts(k)};
  current_ = index;
  for (const auto& [name, text] : job.parameters) {
    if (Info().Parameter(name) != nullptr) sheets_[index].texts[name] = text;
  }
  options_ = job.options;
  if (Info().Takes("bench")) flags_.bench = job.bench;
  job_path_ = path;
  // Written from the document and not from `job`, so skipped names and filled-in defaults don't
  // show as unsaved changes.
  saved_ = pertrak::JobDocument(CurrentJob());
  emit fittingChanged();
  emit textsChanged();
  emit optionsChanged();
  emit resultChanged();
  emit jobChanged();
  return true;
}

// Writes no file; call it after the save has succeeded, with the state unchanged since.
void FittingDocument::MarkSaved(const QString& path) {
  job_path_ = path;
  saved_ = pertrak::JobDocument(CurrentJob());
  emit jobChanged();
}

// The fitting chosen and the bench's view stay as they are, so fittingChanged() isn't sent.
void FittingDocument::NewJob(const pertrak::ShopOptions& options) {
  for (int k = 0; k < static_cast<int>(sheets_.size()); ++k) sheets_[k] = {DefaultTexts(k)};
  options_ = options;
  job_path_.clear();
  saved_ = pertrak::JobDocument(CurrentJob());
  emit textsChanged();
  emit optionsChanged();
  emit resultChanged();
  emit jobChanged();
}
