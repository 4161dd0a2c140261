// What the window shows, in one place: the fitting chosen from the
// catalogue and, for every fitting, its own texts and its own result (or
// why there is none); the shop options; whether the bench's figures are
// shown and drawn; the open job and whether it has unsaved changes. The
// forms, the views, the tables, the status bar, the menus and the exports
// read it and follow its signals; none of them needs another.
#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "export/job_document.h"
#include "input/shop_options.h"
#include "output/fitting.h"

class FittingDocument : public QObject {
  Q_OBJECT

 public:
  // The fittings of FittingCatalogue(), the first one chosen.
  explicit FittingDocument(QObject* parent = nullptr);
  explicit FittingDocument(std::vector<pertrak::Fitting> catalogue, QObject* parent = nullptr);
  ~FittingDocument() override;

  const std::vector<pertrak::Fitting>& Catalogue() const { return catalogue_; }
  int CurrentIndex() const { return current_; }
  const pertrak::Fitting& Current() const { return catalogue_[current_]; }
  const pertrak::FittingInfo& Info() const { return Current().info; }
  // Chooses the fitting at `index`: its own texts and result come back,
  // the result remade when the options or the bench's view changed since
  // it was made.
  void SetFitting(int index);
  // The index of the fitting `id` in the catalogue, or -1.
  int IndexOf(std::string_view id) const;

  // The current fitting's texts: every parameter of it.
  const pertrak::ParameterTexts& Texts() const { return TextsOf(current_); }
  const pertrak::ParameterTexts& TextsOf(int index) const { return sheets_[index].texts; }
  // Takes the texts given (a parameter left out keeps its text); a result
  // made of other texts goes.
  void SetTexts(const pertrak::ParameterTexts& texts);

  const pertrak::ShopOptions& Options() const { return options_; }
  // The options in force; the current fitting's result is remade with
  // them (or goes, with its failure kept, where they give none).
  void SetOptions(const pertrak::ShopOptions& options);
  bool Bench() const { return flags_.bench; }
  bool Checks() const { return flags_.checks; }
  void SetBenchView(bool bench, bool checks);
  // What the current fitting is run with: the bench's view where it has
  // bench figures.
  pertrak::RunFlags Flags() const;

  // Makes the current fitting's result from its texts and the options.
  // True when there is a result; otherwise Failure() says why, and the
  // result shown before stays.
  bool Calculate();
  // The current fitting's result, or null.
  const pertrak::FittingResult* Result() const;
  const pertrak::FittingResult* ResultOf(int index) const;
  // Why the last Calculate (or remake) of the current fitting gave no
  // result; nothing after a result or a clear.
  const std::optional<pertrak::ResultFailure>& Failure() const { return sheets_[current_].failure; }
  // Drops the current fitting's result («Новый расчет»), or that of the
  // fitting at `index`.
  void ClearResult() { ClearResultOf(current_); }
  void ClearResultOf(int index);

  // The open job's path ("" for a new job) and whether the texts, the
  // options or the bench's choice differ from it as opened or saved.
  const QString& JobPath() const { return job_path_; }
  bool Changed() const;
  // The job the document holds now: the current fitting's.
  pertrak::Job CurrentJob() const;
  // Opens `job`: its fitting chosen, its texts and options taken, every
  // result dropped. False, changing nothing, when the catalogue has no
  // such fitting.
  bool OpenJob(const pertrak::Job& job, const QString& path);
  // The job as it now is was saved at `path`.
  void MarkSaved(const QString& path);
  // A new job: every fitting at its default texts, `options` in force, no
  // result and no file.
  void NewJob(const pertrak::ShopOptions& options);

 signals:
  void fittingChanged();
  void textsChanged();
  void resultChanged();
  void optionsChanged();
  void jobChanged();

 private:
  // A fitting's own page of the document.
  struct Sheet {
    pertrak::ParameterTexts texts;
    std::optional<pertrak::FittingResult> result;
    std::optional<pertrak::ResultFailure> failure;
    // What the result was made with.
    pertrak::ShopOptions options;
    pertrak::RunFlags flags;
  };

  pertrak::ParameterTexts DefaultTexts(int index) const;
  // Remakes the current fitting's result if it was made with other
  // options or flags; true when something changed.
  bool Refresh(bool force);
  bool Run();

  std::vector<pertrak::Fitting> catalogue_;
  std::vector<Sheet> sheets_;
  int current_ = 0;
  pertrak::ShopOptions options_;
  pertrak::RunFlags flags_;
  QString job_path_;
  std::string saved_;  // the job's document as opened or saved
};
