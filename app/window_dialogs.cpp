#include "app/window_dialogs.h"

#include <QDialog>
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

QString QtWindowDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                      const QString& proposed, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, proposed, filter);
}

QString QtWindowDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                      const QString& filter) {
  return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

bool QtWindowDialogs::SetUpPrinting(QWidget* parent, QPrinter& printer, bool& tiled) {
  const QStringList choices = {QStringLiteral("Шаблон 1:1 по листам A4"),
                               QStringLiteral("Общий вид на одном листе")};
  bool ok = false;
  const QString choice = QInputDialog::getItem(parent, QStringLiteral("Печать"),
                                               QStringLiteral("Что напечатать:"), choices, 0,
                                               false, &ok);
  if (!ok) return false;
  tiled = choice == choices[0];
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool QtWindowDialogs::EditShopOptions(QWidget* parent, pertrak::ShopOptions& options) {
  ShopOptionsDialog dialog(options, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  options = dialog.Options();
  return true;
}

void AddDescriptionPictures(QTextDocument& document) {
  // The drawings the description shows, from the program's resources,
  // drawn for the page: an SVG needs no image plugin this way.
  static const QRegularExpression kPicture(QStringLiteral(R"(!\[[^\]]*\]\(([^)]+\.svg)\))"));
  for (const auto& match : kPicture.globalMatch(document.toMarkdown())) {
    const QString name = match.captured(1);
    QSvgRenderer renderer(QStringLiteral(":/pertrak/") + name);
    if (!renderer.isValid()) continue;
    const QSizeF size = renderer.defaultSize();
    const double width = 640;
    QImage image(QSize(static_cast<int>(width), static_cast<int>(width * size.height() / size.width())),
                 QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
  }
}

void QtWindowDialogs::ShowDescription(QWidget* parent, const QString& markdown) {
  QDialog dialog(parent);
  dialog.setWindowTitle(QStringLiteral("Описание программы"));
  dialog.resize(720, 640);
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QTextBrowser;
  text->setMarkdown(markdown);
  AddDescriptionPictures(*text->document());
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.exec();
}
