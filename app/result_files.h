// The files a result on screen makes when the user asks for them: the
// drawing in DXF and SVG, the template 1:1 in PDF or on the printer, the
// marking table in CSV, and any other file written through Save; with the
// save dialogs proposing the result's name. It knows the result only
// through the functions it is given.
#pragma once

#include <QString>
#include <functional>
#include <string>

#include "export/pdf_export.h"
#include "input/length_unit.h"
#include "output/file_write.h"
#include "output/marking_table.h"
#include "output/pattern_scene.h"

class MessageBoxes;
class WindowDialogs;
class QWidget;

// What the files are made of: whether there is a result, the name its
// files get, its drawing, its template, its marking table and the unit
// its drawing's files are written in.
struct ResultSource {
  std::function<bool()> has;
  std::function<std::string()> name;
  std::function<pertrak::PatternScene()> scene;
  std::function<pertrak::PdfContent()> template_content;
  std::function<const pertrak::MarkingTable*()> table;
  std::function<pertrak::LengthUnit()> unit;
};

class ResultFiles {
 public:
  // The dialogs and boxes open over `window`.
  ResultFiles(QWidget* window, MessageBoxes& boxes, WindowDialogs& dialogs, ResultSource source);

  void SaveDxf();
  void SaveSvg();
  void SavePdf();
  void SaveMarks();
  void Print();
  // Writes the result through `write` under a name the user chooses; a
  // failure shows in the error box.
  void Save(const QString& caption, const QString& extension, const QString& filter,
            const std::function<pertrak::WriteResult(const std::string&)>& write);
  // A save dialog proposing the result's name with `extension`, which a
  // name without one gets.
  QString AskSaveName(const QString& caption, const QString& extension, const QString& filter);

 private:
  QWidget* window_;
  MessageBoxes& boxes_;
  WindowDialogs& dialogs_;
  ResultSource source_;
};

// A file the window could not write, in Russian, named by its name.
QString NotWrittenText(const QString& path, const pertrak::WriteResult& written);
