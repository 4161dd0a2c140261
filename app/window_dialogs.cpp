/*
 * Shows Qt's own modal dialogs for the window and prepares the drawings of the description. File
 * names, printing and options are asked for in blocking dialogs whose outcome goes back through
 * return values and reference arguments. For the description, the Markdown is laid out first, then
 * its SVG drawings are read from the resources, their small font sizes raised, and the rendered
 * images registered in the text document under the names it refers to.
 */
#include "app/window_dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

#include "app/shop_options_dialog.h"

namespace {

// The description dialog's width, the pictures' width in it (less its
// margins, the text's margins and a scroll bar) and their names' height.
constexpr int kDescriptionWidth = 720;
constexpr int kDescriptionPictureWidth = 640;
constexpr double kDescriptionNamePixels = 12;

}  // namespace

QString QtWindowDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                      const QString& proposed, const QString& filter) {
  // Qt returns a null string on cancel, which callers see as empty.
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString QtWindowDialogs::SaveFileNameAndFilter(QWidget* parent, const QString& caption,
                                               const QString& proposed, const QString& filters,
                                               QString& chosen) {
  return QFileDialog::getSaveFileName(parent, caption, proposed, filters, &chosen);
}

QString QtWindowDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                      const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool QtWindowDialogs::SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) {
  const QStringList choices = {QCoreApplication::translate("WindowDialogs", "Шаблон 1:1 по листам A4"),
                               QCoreApplication::translate("WindowDialogs", "Общий вид на одном листе")};
  bool ok = false;
  const QString choice = QInputDialog::getItem(parent, QCoreApplication::translate("WindowDialogs", "Печать"),
                                               QCoreApplication::translate("WindowDialogs", "Что напечатать:"), choices, 0,
                                               false, &ok);
  // A cancel here leaves `tiled` as it was, but a cancel in the print dialog comes after it is
  // set, so its value counts only when the result is true.
  if (!ok) return false;
  tiled = choice == choices[0];
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool QtWindowDialogs::EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) {
  // Both ways in share one dialog and one cancel rule; this one passes a default offer.
  return EditFittingShopOptions(parent, options, OptionsOffer{});
}

bool QtWindowDialogs::EditFittingShopOptions(QWidget* parent, pertrak::ShopOptions& options,
                                             const OptionsOffer& offer) {
  ShopOptionsDialog dialog(options, parent, offer);
  if (dialog.exec() != QDialog::Accepted) return false;
  // The caller's options are written only here, after acceptance, which is what keeps them
  // unchanged on cancel.
  options = dialog.Options();
  return true;
}

// Works in two passes over the font-size attributes: the first finds the largest, the second
// multiplies each by one common factor, so the names keep their relative sizes. With width 592, a
// viewBox 1184 wide and a largest size of 6, the scale is 0.5 and that name is 3 pixels high; for
// 12 pixels the factor is 4, and 6 becomes 24 while 3 becomes 12.
QByteArray ReadableNamesSvg(const QByteArray& svg, double width, double name_pixels) {
  static const QRegularExpression kViewBox(
      QStringLiteral(R"(viewBox="\s*[-0-9.eE]+[\s,]+[-0-9.eE]+[\s,]+([0-9.eE]+))"));
  // Matches bare numbers only: a size with a unit, such as "12px", is neither measured nor
  // changed.
  static const QRegularExpression kFontSize(QStringLiteral(R"re(font-size="([0-9.eE]+)")re"));
  QString text = QString::fromUtf8(svg);
  const QRegularExpressionMatch box = kViewBox.match(text);
  if (!box.hasMatch()) return svg;
  const double scale = width / box.captured(1).toDouble();  // pixels a unit
  double largest = 0;
  for (const auto& m : kFontSize.globalMatch(text)) largest = std::max(largest, m.captured(1).toDouble());
  // The first test also covers a drawing without any matching size, and keeps the division below
  // from meeting zero.
  if (largest <= 0 || largest * scale >= name_pixels) return svg;
  const double factor = name_pixels / (largest * scale);
  QString out;
  qsizetype from = 0;
  for (const auto& m : kFontSize.globalMatch(text)) {
    // Copies everything between two captured numbers as it stands, so only the digits are
    // replaced.
    out += text.mid(from, m.capturedStart(1) - from);
    out += QString::number(m.captured(1).toDouble() * factor, 'g', 6);
    from = m.capturedEnd(1);
  }
  out += text.mid(from);
  return out.toUtf8();
}

void AddDescriptionPictures(QTextDocument& document, int width) {
  // The drawings the description shows, from the program's resources,
  // drawn for the page: an SVG needs no image plugin this way. A pattern
  // at full size has names a few millimetres high: drawn a few hundred
  // pixels wide they would be specks, so they are written larger.
  static const QRegularExpression kPicture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+\.svg)\))"));
  // The names are read back from the document itself, so its Markdown must already be set.
  for (const auto& match : kPicture.globalMatch(document.toMarkdown())) {
    const QString name = match.captured(1);
    QFile file(QStringLiteral(":/pertrak/") + name);
    // A drawing that can't be opened is skipped and the rest still go in.
    if (!file.open(QIODevice::ReadOnly)) continue;
    // A margin of two names' heights keeps the larger names at the
    // drawing's edges inside the picture.
    const double margin = 2 * kDescriptionNamePixels;
    // At width 640 the margin is 24 on each side and 592 is left; a drawing of 1184 by 592 is then
    // 296 high, in an image of 344.
    const double inner = width - 2 * margin;
    QSvgRenderer renderer(ReadableNamesSvg(file.readAll(), inner, kDescriptionNamePixels));
    if (!renderer.isValid()) continue;
    const QSizeF size = renderer.defaultSize();
    const double inner_height = inner * size.height() / size.width();
    QImage image(QSize(width, static_cast<int>(std::ceil(inner_height + 2 * margin))),
                 QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before drawing.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(margin, margin, inner, inner_height));
    painter.end();
    // The key must be the same name the Markdown uses, or the text would not find the image.
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  }
}

void QtWindowDialogs::ShowDescription(QWidget* parent, const QString& markdown) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QCoreApplication::translate("WindowDialogs", "Описание программы"));
  dialog.resize(kDescriptionWidth, 640);
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QTextBrowser;
  text->setMarkdown(markdown);
  // The pictures as wide as the text's column, within the dialog and its
  // scroll bar.
  AddDescriptionPictures(*text->document(), kDescriptionPictureWidth);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // Close has the reject role, so it arrives as `rejected`; without this connection the button
  // would do nothing.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.exec();
}
