// Small helpers of the UI tests: photo files in temporary folders and the main window
// opened on the scripted dialog service.
#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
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
#include "support/ScriptedDialogs.h"

namespace brixel::test {

// Writes a small JPEG (or, by the name's extension, PNG, BMP or GIF) of one colour.
void WritePhoto(const QString& path, QSize size = QSize(64, 48), QColor color = QColor(200, 80, 40));
// Writes a text file.
void WriteText(const QString& path, const QByteArray& text = "tekst");

// The main window on a scripted dialog service, shown (so the start-up has run).
struct OpenedForm {
  ScriptedDialogs dialogs;
  std::unique_ptr<TFormMain> form;
};
std::unique_ptr<OpenedForm> OpenForm(const QStringList& arguments = {QStringLiteral("brixel")});

// Points the folder tree (and so the explorer list) at `folder` and selects `names` there.
void BrowseTo(TFormMain& form, const QString& folder, const QStringList& names = {});

// The texts of a list's rows in one column.
QStringList ColumnTexts(const QTreeWidget* list, int column);

}  // namespace brixel::test
