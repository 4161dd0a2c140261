/*
 * Prepares the texts of message boxes, shows the boxes and turns exceptions from handlers into
 * them. RunHandler catches what a handler throws, WithRussianLine adds a second line where one is
 * needed, and the box methods add a closing point to errors and make line breaks just before
 * showing. Texts are looked up when they are asked for, so they follow the language in force.
 */
#include "app/message_boxes.h"

#include <QCoreApplication>
#include <algorithm>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <exception>

#include "app/window_language.h"
#include "input/errors.h"

// "/opt/PERTRAK.test.exe" gives "Pertrak": the name is cut at its first point, then the letters
// after the first are made small. A name that begins with a point gives an empty title.
QString ApplicationTitle(const QString& executable_path) {
  QString name = QFileInfo(executable_path).fileName();
  const qsizetype point = name.indexOf('.');
  if (point >= 0) name.truncate(point);
  if (name.isEmpty()) return name;
  return name.left(1) + name.mid(1).toLower();
}

QString ScreenText(const QString& message) {
  QString text = message;
  // Each '\r' becomes a line break of its own, so "\r\n" would show as two.
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QString ErrorBoxText(const QString& message) {
  // Adds a point after a character whose code is above that of '.', such as a letter, a digit or
  // '?'; '!' and ')' are below it and stay as they are. A text that already ends in a point is
  // unchanged, so Error may apply this again.
  if (!message.isEmpty() && message.back().unicode() > u'.') {
    return message + QLatin1Char('.');
  }
  return message;
}

bool HasCyrillic(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c.script() == QChar::Script_Cyrillic;
  });
}

QString WithRussianLine(const QString& message, const QString& russian) {
  const bool english = WindowLanguage() == pertrak::Language::English;
  // "Bad value" with "Неверно" gives "Bad value.\rНеверно". In English the given Russian line is
  // passed over, and a message without Cyrillic gets the general line below.
  if (!russian.isEmpty() && !english) return ErrorBoxText(message) + QLatin1Char('\r') + russian;
  if (HasCyrillic(message)) return message;
  return ErrorBoxText(message) + QLatin1Char('\r') +
         QCoreApplication::translate("MessageBoxes", "Действие не выполнено: причина названа выше.");
}

QString FailureBoxText(const std::string& field, const std::string& message, const std::string& russian) {
  if (WindowLanguage() != pertrak::Language::English) {
    return WithRussianLine(QString::fromStdString(message), QString::fromStdString(russian));
  }
  QString name = QString::fromStdString(field);
  // In English, "--height" and "too small" give "height: too small."; in the other case above the
  // field's name is not used.
  if (name.startsWith(QLatin1String("--"))) name.remove(0, 2);
  const QString text = QString::fromStdString(message);
  return ErrorBoxText(name.isEmpty() ? text : name + QStringLiteral(": ") + text);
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

SaveAnswer QtMessageBoxes::AskSave(const QString& message) {
  QMessageBox box(QMessageBox::Question, ApplicationTitle(QCoreApplication::applicationFilePath()),
                  ScreenText(message), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                  parent_);
  box.setDefaultButton(QMessageBox::Save);
  box.button(QMessageBox::Save)->setText(QCoreApplication::translate("MessageBoxes", "Сохранить"));
  box.button(QMessageBox::Discard)->setText(QCoreApplication::translate("MessageBoxes", "Не сохранять"));
  box.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("MessageBoxes", "Отмена"));
  switch (box.exec()) {
    case QMessageBox::Save: return SaveAnswer::Save;
    case QMessageBox::Discard: return SaveAnswer::Discard;
    // Esc and the box's close button count as Cancel, so leaving the box without a choice neither
    // saves nor discards.
    default: return SaveAnswer::Cancel;
  }
}

// The first catch that fits is taken, so the specific types stand before std::exception.
// SilentAbort ends the handler without a box, and nothing thrown by the body gets past the last
// catch.
void RunHandler(MessageBoxes& boxes, const std::function<void()>& body) {
  try {
    body();
  } catch (const SilentAbort&) {
  } catch (const pertrak::Error& e) {
    boxes.Error(WithRussianLine(QString::fromUtf8(e.what()), QString::fromUtf8(e.russian())));
  } catch (const std::exception& e) {
    boxes.Error(WithRussianLine(QString::fromUtf8(e.what())));
  } catch (...) {
    boxes.Error(QCoreApplication::translate("MessageBoxes", "Непредвиденная ошибка."));
  }
}

QString NoSettingsFileTip() {
  return QCoreApplication::translate("MessageBoxes",
      "Расчет недоступен: в текущей папке нет файла Kiv_ini.txt.\n"
      "Его первая строка — режим объектной привязки AutoCAD, который\n"
      "восстанавливают файлы развертки (например, 4133). Создайте файл\n"
      "и запустите программу снова.");
}

// The '\r' between the lines becomes a line break in ScreenText, so this text is meant for a box;
// the tip above carries real line breaks.
QString NoSettingsFileText() {
  return QCoreApplication::translate("MessageBoxes",
      "Не найден файл Kiv_ini.txt!\r"
      "Еще раз прочтите пункт 4а)\r"
      "описания работы программы.");
}
