// Handlers of the main window for the result file rename and list export.
#include <QAction>
#include <QFileInfo>
#include <QTreeWidget>

#include "app/TFormMain.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/Dialogs.h"
#include "common/ui/QtText.h"
#include "selection/ui/PhotoRow.h"
#include "tools/ResultRename.h"
#include "tools/ui/TFormExport.h"

namespace brixel {

// Connects this group's controls and menu entries to their handlers.
void TFormMain::WireTools() {
  Bind(Bestandsnaamwijzigen2, &TFormMain::Bestandsnaamwijzigen2Click);
  Bind(Fotosexporteren1, &TFormMain::Fotosexporteren1Click);
  MarkCommandAvailable(Bestandsnaamwijzigen2);
  MarkCommandAvailable(Fotosexporteren1);
}

// ---- Rename ----------------------------------------------------------------------------------

void TFormMain::Bestandsnaamwijzigen2Click() {
  if (ResultListLocked()) return;  // an upload is walking the result list
  QTreeWidgetItem* row = CurrentPhotoRow(ListView3);
  if (row == nullptr) return;
  const QString folder = WithTrailingSlash(row->text(kColumnFolder));
  const QString old_name = QFileInfo(folder + row->text(kColumnFileName)).fileName();
  // A cancelled box answers the old name, which changes nothing.
  const QString answer =
      dialogs_.InputBox(QStringLiteral("Bestandsnaam wijzigen"), QStringLiteral("Bestandsnaam"), old_name)
          .value_or(old_name);
  const RenameDecision decision = DecideRename(ToUtf8(old_name), ToUtf8(answer));
  switch (decision.action) {
    case RenameAction::None:
      return;
    case RenameAction::Refused:
      // The name would move the file out of its folder (or is no file name at all).
      dialogs_.Warning(QStringLiteral(
          "De bestandsnaam mag geen mapscheidingsteken (/ of \\) bevatten en mag niet \".\" of \"..\" zijn."));
      return;
    case RenameAction::Rename:
      break;
  }
  // A failed rename (a file of that name exists, the file is gone) leaves file and row
  // as they were, without a message.
  if (!RenameInFolder(ToPath(folder), ToUtf8(old_name), decision.new_name)) return;
  const QString new_name = FromUtf8(decision.new_name);
  row->setText(kColumnName, new_name);
  row->setText(kColumnFileName, new_name);
}

// ---- List export -----------------------------------------------------------------------------

void TFormMain::Fotosexporteren1Click() {
  const BusyGuard busy([this](bool on) { SetBusyUnlessRunning(on); });
  QList<ExportRow> rows;
  rows.reserve(ListView3->topLevelItemCount());
  for (int i = 0; i < ListView3->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* row = ListView3->topLevelItem(i);
    rows.push_back({row->text(kColumnFolder), row->text(kColumnName)});
  }
  TFormExport form(std::move(rows), this);
  form.exec();
}

}  // namespace brixel
