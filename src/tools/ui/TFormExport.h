// The list export window: one line per result photo from a template, for a web page or
// a list, copied to the clipboard. A fresh window for every use.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <string>
#include <vector>

#include "tools/ListExport.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace brixel {

// One row of the result list as the export reads it.
struct ExportRow {
  QString folder;     // the folder column
  QString file_name;  // the caption
};

class TFormExport : public QDialog {
  Q_OBJECT

 public:
  // `rows` are the result list's rows in list order, checked or not.
  TFormExport(QList<ExportRow> rows, QWidget* owner);

  void FormCreate();
  void comboSoortClick();  // a kind chosen by the user
  void Button1Click();     // "OK": generate the list
  void Button2Click();     // "Alles kopieeren"
  void btnCloseClick();    // "Sluiten"

  QFrame* panelHeader = nullptr;
  QLabel* lblTitle = nullptr;
  QLabel* lblDescription = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* lblStatus = nullptr;
  QComboBox* comboSoort = nullptr;
  QLineEdit* editScript = nullptr;
  QPushButton* Button1 = nullptr;
  QPlainTextEdit* memoExport = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* btnClose = nullptr;

 private:
  void BuildLayout();
  void ShowTemplate(ExportKind kind);

  QList<ExportRow> rows_;
  std::vector<std::string> lines_;  // the generated lines, as memoExport shows them
};

}  // namespace brixel
