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

 private:
  void BuildLayout();
  void ShowTemplate(ExportKind kind);

  QFrame* header_band_ = nullptr;            // panelHeader
  QLabel* title_label_ = nullptr;            // lblTitle
  QLabel* description_label_ = nullptr;      // lblDescription
  QLabel* logo_label_ = nullptr;             // Image1
  QLabel* explanation_label_ = nullptr;      // lblStatus
  QComboBox* kind_combo_ = nullptr;          // comboSoort
  QLineEdit* line_template_edit_ = nullptr;  // editScript
  QPushButton* generate_button_ = nullptr;   // Button1
  QPlainTextEdit* list_memo_ = nullptr;      // memoExport
  QPushButton* copy_all_button_ = nullptr;   // Button2
  QPushButton* close_button_ = nullptr;      // btnClose

  QList<ExportRow> rows_;
  std::vector<std::string> lines_;  // the generated lines, as the list shows them
};

}  // namespace brixel
