// The result's files: the dialogs that name them, the writers, the page
// limit and the printer.
#include "app/result_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <stdexcept>
#include <utility>

#include "app/message_boxes.h"
#include "app/window_dialogs.h"
#include "export/dxf_export.h"
#include "output/svg_export.h"

namespace {

// The template's plan over the page limit, in Russian; empty within it.
QString PageLimitText(const pertrak::TilePlan& plan) {
  // Empty text means the plan is within the limit; SavePdf and Print both test for that rather
  // than look at the plan again.
  if (plan.within_limit) return {};
  return QCoreApplication::translate("ResultFiles", "Шаблон 1:1 занял бы не менее %1 страниц A4, больше предела в %2 "
                        "страниц. Сохраните развертку в DXF или SVG.")
      .arg(QString::fromStdString(pertrak::PageCount(plan.pages)))
      .arg(static_cast<int>(pertrak::kDefaultMaxPages));
}

}  // namespace

// Only the file's own name is shown, not the folders above it. The two texts go to one arg call,
// which fills both places in a single pass: with chained calls a file named "a%2.dxf" would have
// the reason put into its name.
QString NotWrittenText(const QString& path, const pertrak::WriteResult& written) {
  return QCoreApplication::translate("ResultFiles", "Файл «%1» не записан: %2")
      .arg(QFileInfo(path).fileName(), QString::fromStdString(written.reason));
}

// The source's functions are kept, not their answers, so each command asks for the result as it
// stands when the user gives it. The boxes and dialogs are held by reference and must outlive this
// object.
ResultFiles::ResultFiles(QWidget* window, MessageBoxes& boxes, WindowDialogs& dialogs, ResultSource source)
    : window_(window), boxes_(boxes), dialogs_(dialogs), source_(std::move(source)) {}

// An empty return means no name was chosen, and callers must stop there. Only a name with no
// suffix at all is completed: "part" becomes "part.dxf", while "part.1" already has the suffix "1"
// and stays as typed.
QString ResultFiles::AskSaveName(const QString& caption, const QString& extension, const QString& filter) {
  QString name = QString::fromStdString(source_.name());
  QString path =
      dialogs_.SaveFileName(window_, caption, QDir::current().filePath(name + extension), filter);
  // A name without an extension gets the format's, so that the file shows
  // up where the open dialog looks for it.
  if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) path += extension;
  return path;
}

void ResultFiles::Save(const QString& caption, const QString& extension, const QString& filter,
                       const std::function<pertrak::WriteResult(const std::string&)>& write) {
  RunHandler(boxes_, [&] {
    // Asked before anything else, since the source's other functions may read straight from the
    // result and need one to exist.
    if (!source_.has()) return;
    const QString path = AskSaveName(caption, extension, filter);
    if (path.isEmpty()) return;
    // The writers take a byte string, so the name is first put into the encoding the platform uses
    // for file names. A writer can fail in two ways: a result that is not ok is told below, an
    // exception is left to RunHandler.
    const pertrak::WriteResult written = write(QFile::encodeName(path).toStdString());
    if (!written.ok) boxes_.Error(NotWrittenText(path, written));
  });
}

void ResultFiles::SaveDxf() {
  Save(QCoreApplication::translate("ResultFiles", "Сохранить развертку в DXF"), QStringLiteral(".dxf"), QStringLiteral("DXF (*.dxf)"),
       [this](const std::string& path) { return pertrak::WriteDxf(path, source_.scene(), nullptr, source_.unit()); });
}

void ResultFiles::SaveSvg() {
  Save(QCoreApplication::translate("ResultFiles", "Сохранить развертку в SVG"), QStringLiteral(".svg"), QStringLiteral("SVG (*.svg)"),
       [this](const std::string& path) { return pertrak::WriteSvg(path, source_.scene(), nullptr, source_.unit()); });
}

void ResultFiles::SavePdf() {
  Save(QCoreApplication::translate("ResultFiles", "Сохранить шаблон 1:1 в PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"),
       [this](const std::string& path) {
         const pertrak::PdfContent content = source_.template_content();
         // The page limit is checked before WritePdf is called, so a refused template writes
         // nothing. The refusal is thrown because it has to leave through Save, which calls this
         // function.
         const QString refused = PageLimitText(pertrak::PlanTemplate(content, pertrak::kDefaultMaxPages));
         if (!refused.isEmpty()) throw std::runtime_error(refused.toStdString());
         return pertrak::WritePdf(path, content);
       });
}

void ResultFiles::Print() {
  RunHandler(boxes_, [this] {
    if (!source_.has()) return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, which is given this same printer to set up.
    printer.setPageLayout(pertrak::PageLayout(false));
    printer.setDocName(QStringLiteral("Pertrak ") + QString::fromStdString(source_.name()));
    bool tiled = true;
    if (!dialogs_.SetUpPrinting(window_, printer, tiled)) return;
    const pertrak::PdfContent content = source_.template_content();
    const pertrak::TilePlan plan = pertrak::PlanTemplate(content, pertrak::kDefaultMaxPages);
    const QString refused = PageLimitText(plan);
    // The limit refuses only a tiled print; with tiling turned off in the dialog, the template
    // goes on to PaintTemplate even when its plan is over the limit.
    if (tiled && !refused.isEmpty()) {
      boxes_.Error(refused);
      return;
    }
    if (!pertrak::PaintTemplate(printer, content, plan, !tiled)) {
      boxes_.Error(QCoreApplication::translate("ResultFiles", "Печать не удалась"));
    }
  });
}

// Follows the same steps as Save but does not go through it, because the form of the CSV depends
// on the filter chosen in the dialog, which Save does not hand on.
void ResultFiles::SaveMarks() {
  RunHandler(boxes_, [this] {
    if (!source_.has()) return;
    // The plain CSV, or the form a spreadsheet set to Russian opens as
    // columns of numbers; the filter chosen says which.
    const QString plain = QCoreApplication::translate("ResultFiles", "CSV: разделитель — запятая, десятичная точка (*.csv)");
    const QString russian = QCoreApplication::translate("ResultFiles", "CSV для таблиц на русском (Excel, LibreOffice): разделитель — точка с запятой, "
        "десятичная запятая (*.csv)");
    // Goes in as the plain filter and comes back as the one the user chose.
    QString chosen = plain;
    QString path = dialogs_.SaveFileNameAndFilter(
        window_, QCoreApplication::translate("ResultFiles", "Сохранить таблицу разметки"),
        QDir::current().filePath(QString::fromStdString(source_.name()) + QStringLiteral(".csv")),
        plain + QStringLiteral(";;") + russian, chosen);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".csv");
    // The choice is recognised by comparing whole filter texts, so the dialog must be given the
    // very string compared here. Any other answer gives the plain form.
    const pertrak::CsvForm form = chosen == russian ? pertrak::CsvForm::Russian : pertrak::CsvForm::Plain;
    const pertrak::WriteResult written = pertrak::WriteFileAtomically(
        QFile::encodeName(path).toStdString(), pertrak::MarkingCsv(*source_.table(), form));
    if (!written.ok) boxes_.Error(NotWrittenText(path, written));
  });
}
