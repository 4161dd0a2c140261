#include "app/message_boxes.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <exception>

QString ApplicationTitle(const QString& executable_path) {
  QString name = QFileInfo(executable_path).fileName();
  const qsizetype point = name.indexOf('.');
  if (point >= 0) name.truncate(point);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ScreenText(const QString& message) {
  QString text = message;
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') {
    return message + QLatin1Char('.');
  }
  return message;
}

void QtMessageBoxes::Information(const QString& message) {
  QMessageBox box(QMessageBox::NoIcon,
                  ApplicationTitle(QCoreApplication::applicationFilePath()),
                  ScreenText(message), QMessageBox::Ok, parent_);
  box.exec();
}

void QtMessageBoxes::Error(const QString& message) {
  QMessageBox box(QMessageBox::Critical,
                  ApplicationTitle(QCoreApplication::applicationFilePath()),
                  ScreenText(ErrorBoxText(message)), QMessageBox::Ok, parent_);
  box.exec();
}

void RunHandler(MessageBoxes& boxes, const std::function<void()>& body) {
  try {
    body();
  } catch (const SilentAbort&) {
  } catch (const std::exception& e) {
    boxes.Error(QString::fromUtf8(e.what()));
  } catch (...) {
    boxes.Error(QStringLiteral("Unexpected failure"));
  }
}
