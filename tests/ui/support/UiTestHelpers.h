// Small helpers of the UI tests: photo files in temporary folders and the main window
// opened on the scripted dialog service.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "app/TFormMain.h"
#include "common/ui/PhotoPreview.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"

namespace brixel::test {

// Writes a small JPEG (or, by the name's extension, PNG, BMP or GIF) of one colour.
void WritePhoto(const QString& path, QSize size = QSize(64, 48), QColor color = QColor(200, 80, 40));
// Writes a text file.
void WriteText(const QString& path, const QByteArray& text = "tekst");
// The bytes of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);

// The settings folder of the test's private home (ends without "/"), the settings file in
// it, and a fresh start without either.
QString SettingsFolder();
QString SettingsFile();
void RemoveSettings();

// The main window on a scripted dialog service, shown (so the start-up has run).
struct OpenedForm {
  ScriptedDialogs dialogs;
  std::unique_ptr<TFormMain> form;
};
std::unique_ptr<OpenedForm> OpenForm(const QStringList& arguments = {QStringLiteral("brixel")});

// The main window and a private temporary folder for one test function: Open() from the
// test's init(), Close() from its cleanup().
class FormInFolder {
 public:
  void Open();
  // Closes the window, removes the folder, then fails the test on a box nobody scripted
  // or a scripted answer nobody took.
  void Close();
  TFormMain& Form() { return *opened_->form; }
  ScriptedDialogs& Dialogs() { return opened_->dialogs; }
  QString Folder() const { return dir_->path(); }
  QString PathOf(const QString& name) const { return Folder() + QLatin1Char('/') + name; }

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<OpenedForm> opened_;
};

// Points the folder tree (and so the explorer list) at `folder` and selects `names` there.
void BrowseTo(TFormMain& form, const QString& folder, const QStringList& names = {});

// The texts of a list's rows in one column.
QStringList ColumnTexts(const QTreeWidget* list, int column);

}  // namespace brixel::test
