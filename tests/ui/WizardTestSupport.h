// Helpers of the wizard, conversion-run and result-list tests: a selection of photos made
// by the test, the way into step 2, the end of a run, and the texts the run showed.
#pragma once

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTreeWidget>

#include "app/TFormMain.h"
#include "common/ui/TFormProgress.h"
#include "common/ui/PhotoRow.h"
#include "selection/ui/SelectionPage.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestHelpers.h"

namespace brixel::test {

// Adds photo rows for the files at `paths` to the selection list, as step 1 would.
inline void SelectPhotos(TFormMain& form, const QStringList& paths) {
  for (const QString& path : paths) {
    const QFileInfo info(path);
    AddPhotoRow(Control<QTreeWidget>(form, "ListView1"), info.fileName(), QStringLiteral("1,0 kB"), info.absolutePath(), form.Selection().RowIcon());
  }
  form.Selection().UpdateStatusText();
}

// From step 1 (with a selection) to step 2.
inline void GoToStep2(TFormMain& form) { Control<QPushButton>(form, "btnNext")->click(); }

// Waits, handling events, until the conversion run under way has ended; true when it has.
inline bool WaitForRunEnd(TFormMain& form, int timeout_ms = 120000) {
  if (!form.IsConverting()) return true;
  QSignalSpy finished(&form, &TFormMain::ConversionFinished);
  return finished.wait(timeout_ms) || !form.IsConverting();
}

// The texts of the message boxes shown, in order.
inline QStringList MessageTexts(const ScriptedDialogs& dialogs) {
  QStringList texts;
  for (const DialogCall& call : dialogs.Calls()) {
    if (call.kind == QLatin1String("message")) texts.push_back(call.text);
  }
  return texts;
}

// The lines of the newest progress window's log.
inline QStringList LogLines(const TFormMain& form) {
  if (form.ProgressWindow() == nullptr) return {};
  const QString text = Control<QPlainTextEdit>(*form.ProgressWindow(), "memoLog")->toPlainText();
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

// The files of a list's rows, in list order.
inline QStringList RowPaths(const QTreeWidget* list) {
  QStringList paths;
  for (int i = 0; i < list->topLevelItemCount(); ++i) paths.push_back(PhotoRowPath(list->topLevelItem(i)));
  return paths;
}

}  // namespace brixel::test
