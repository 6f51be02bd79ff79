// Small helpers of the UI tests: photo files in temporary folders and the main window
// opened on the scripted dialog service.
#include "support/UiTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"

namespace brixel::test {

// Only the extensions png and bmp choose another format; any other name gets JPEG data. A failed
// save ends the whole test program through qFatal instead of failing one test.
void WritePhoto(const QString& path, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  const QString suffix = QFileInfo(path).suffix().toLower();
  const char* format = "JPG";
  if (suffix == QLatin1String("png")) format = "PNG";
  if (suffix == QLatin1String("bmp")) format = "BMP";
  if (!image.save(path, format)) qFatal("cannot write test photo %s", qPrintable(path));
}

// A short write counts as a failure, just as a failed open does.
void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write %s", qPrintable(path));
}

// An empty file and an unreadable one both give an empty array.
QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SettingsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Brixel");
}

QString SettingsFile() { return SettingsFolder() + QStringLiteral("/brixel.crp"); }

// Removes the whole folder, not just the settings file.
void RemoveSettings() { QDir(SettingsFolder()).removeRecursively(); }

// The dialogs member is declared before form, so it exists before the window gets its reference
// and outlives it on destruction. An unexposed window only warns.
std::unique_ptr<OpenedForm> OpenForm(const QStringList& arguments) {
  auto opened = std::make_unique<OpenedForm>();
  opened->form = std::make_unique<TFormMain>(opened->dialogs, arguments);
  opened->form->show();
  if (!QTest::qWaitForWindowExposed(opened->form.get())) qWarning("main window not exposed");
  return opened;
}

void FormInFolder::Open() {
  dir_ = std::make_unique<QTemporaryDir>();
  // On failure QVERIFY returns here, leaving opened_ null, so Close() then does nothing.
  QVERIFY(dir_->isValid());
  opened_ = OpenForm();
}

void FormInFolder::Close() {
  if (!opened_) return;
  // Read before the reset, since opened_ owns the dialogs; the check comes last so a failure still
  // closes and removes everything.
  const QString unspent = opened_->dialogs.Unspent();
  opened_.reset();
  dir_.reset();
  QVERIFY2(unspent.isEmpty(), qPrintable(unspent));
}

void BrowseTo(TFormMain& form, const QString& folder, const QStringList& names) {
  Control<ShellFolderTree>(form, "VirtualExplorerTree1")->SelectFolder(folder);
  // The list is set only when selecting in the tree did not already move it there, compared by
  // absolute path.
  if (Control<ShellItemList>(form, "VirtualEel1")->Folder() != QFileInfo(folder).absoluteFilePath()) Control<ShellItemList>(form, "VirtualEel1")->SetFolder(folder);
  Control<ShellItemList>(form, "VirtualEel1")->SelectNames(names);
}

QStringList ColumnTexts(const QTreeWidget* list, int column) {
  QStringList texts;
  // Only top-level rows are read.
  for (int i = 0; i < list->topLevelItemCount(); ++i) texts.push_back(list->topLevelItem(i)->text(column));
  return texts;
}

}  // namespace brixel::test
