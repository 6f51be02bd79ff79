// The dialog service as the user sees it: Qt message boxes and dialogs with Dutch captions.
#include "app/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "common/ui/PhotoPreview.h"
#include "selection/ui/TFormMessage2.h"
#include "selection/ui/ThumbnailProxyModel.h"

namespace brixel {

QString MessageKindTitle(MessageKind kind) {
  // One title per message kind; the return after the switch is reached only for a value outside
  // the enum, and gives an empty title.
  switch (kind) {
    case MessageKind::Warning: return QCoreApplication::translate("brixel::Dialogs", "Waarschuwing");
    case MessageKind::Error: return QCoreApplication::translate("brixel::Dialogs", "Foutmelding");
    case MessageKind::Information: return QCoreApplication::translate("brixel::Dialogs", "Informatie");
    case MessageKind::Confirmation: return QCoreApplication::translate("brixel::Dialogs", "Akkoord");
  }
  return {};
}

QString MessageDisplayText(const QString& text) {
  QString shown = text;
  // The two-character pair is replaced first: with lone \r done first, "A\n\rB" would become
  // "A\n\nB", a blank line, instead of "A\nB".
  shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

namespace {

// Null when none of the program's windows is active; the dialogs then have no parent and open as
// top-level windows.
QWidget* DialogParent() { return QApplication::activeWindow(); }

QMessageBox::Icon IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Qt's own file dialog (not the desktop portal), so it speaks Dutch through Qt's
// translation and behaves the same on every desktop.
void PrepareFileDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  // Application-modal blocks every window, not only the parent, which may be null.
  dialog.setWindowModality(Qt::ApplicationModal);
}

std::optional<QString> RunFileDialog(QFileDialog& dialog) {
  // Cancel and an empty selection both give nullopt. Only the first path is returned; every file
  // mode used here selects a single entry.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.first();
}

}  // namespace

MessageResult QtDialogs::ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) {
  QMessageBox box(IconOf(kind), MessageKindTitle(kind), MessageDisplayText(text), QMessageBox::NoButton,
                  DialogParent());
  // Plain text, so a file name containing "<" or "&" is shown as written instead of being read as
  // rich text.
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = nullptr;
  QPushButton* yes = nullptr;
  QPushButton* no = nullptr;
  QPushButton* cancel = nullptr;
  // Escape picks the answer that does the least: OK, No or Cancel.
  switch (buttons) {
    case MessageButtons::Ok:
      ok = box.addButton(QCoreApplication::translate("brixel::Dialogs", "OK"), QMessageBox::AcceptRole);
      box.setEscapeButton(ok);
      break;
    case MessageButtons::YesNo:
      yes = box.addButton(QCoreApplication::translate("brixel::Dialogs", "&Ja"), QMessageBox::YesRole);
      no = box.addButton(QCoreApplication::translate("brixel::Dialogs", "&Nee"), QMessageBox::NoRole);
      box.setEscapeButton(no);
      break;
    case MessageButtons::YesNoCancel:
      yes = box.addButton(QCoreApplication::translate("brixel::Dialogs", "&Ja"), QMessageBox::YesRole);
      no = box.addButton(QCoreApplication::translate("brixel::Dialogs", "&Nee"), QMessageBox::NoRole);
      cancel = box.addButton(QCoreApplication::translate("brixel::Dialogs", "Annuleren"), QMessageBox::RejectRole);
      box.setEscapeButton(cancel);
      break;
  }
  // Enter picks OK in a single-button box and Yes otherwise.
  box.setDefaultButton(ok ? ok : yes);
  box.exec();
  // The Cancel button is never matched here: like a null clickedButton, it reaches the switch
  // below, which gives each button set's escape answer, so YesNoCancel ends as Cancel.
  QAbstractButton* clicked = box.clickedButton();
  if (clicked != nullptr && clicked == yes) return MessageResult::Yes;
  if (clicked != nullptr && clicked == no) return MessageResult::No;
  if (clicked != nullptr && clicked == ok) return MessageResult::Ok;
  switch (buttons) {
    case MessageButtons::Ok: return MessageResult::Ok;
    case MessageButtons::YesNo: return MessageResult::No;
    case MessageButtons::YesNoCancel: return MessageResult::Cancel;
  }
  return MessageResult::Cancel;
}

std::optional<QString> QtDialogs::InputBox(const QString& caption, const QString& prompt,
                                           const QString& default_text) {
  QInputDialog dialog(DialogParent());
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(default_text);
  dialog.setOkButtonText(QCoreApplication::translate("brixel::Dialogs", "OK"));
  dialog.setCancelButtonText(QCoreApplication::translate("brixel::Dialogs", "Annuleren"));
  // A long file name must be readable whole: the box grows with its text, up to most of
  // the screen. The extra letters leave room for the frame, the margins and some typing.
  const QFontMetrics metrics(dialog.font());
  // Example: a 600 px name with 7 px average letters asks for 670; on a screen 1280 wide the cap
  // is 1152, so 670 stays. The box is never made narrower than its size hint.
  int wanted = metrics.horizontalAdvance(default_text) + metrics.averageCharWidth() * 10;
  if (const QScreen* screen = dialog.screen()) wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
  const QSize hint = dialog.sizeHint();
  dialog.resize(std::max(hint.width(), wanted), hint.height());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<QString> QtDialogs::OpenPictureFile(const QString& title, const QString& filter,
                                                  const QString& start_folder) {
  QFileDialog dialog(DialogParent(), title, start_folder, filter);
  PrepareFileDialog(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A picture dialog: thumbnails of the pictures, and a preview of the file under the
  // cursor beside them.
  auto* thumbnails = new ThumbnailProxyModel(ThumbnailCache(), &dialog);  // the dialog owns it
  // The dialog owns the proxy model, which is destroyed with it; entering another folder cancels
  // thumbnail work still pending for the previous one.
  dialog.setProxyModel(thumbnails);
  QObject::connect(&dialog, &QFileDialog::directoryEntered, thumbnails, &ThumbnailProxyModel::CancelPending);
  dialog.setViewMode(QFileDialog::List);
  dialog.resize(860, 520);
  // "listView" is the object name inside Qt's widget file dialog; if it is not found the list
  // keeps its plain look. Icons of 96 x 72 sit in 130 x 110 cells with wrapped names.
  if (auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"))) {
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(96, 72));
    list->setGridSize(QSize(130, 110));
    list->setWordWrap(true);
  }
  auto* preview = new PhotoPreview(PhotoPreview::ScaleMode::Fit, &dialog);
  preview->setObjectName(QStringLiteral("picturePreview"));
  preview->setAccessibleName(QCoreApplication::translate("brixel::Dialogs", "Voorbeeld"));
  preview->setFixedSize(180, 180);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    // The preview takes a new column to the right of the dialog's grid, spanning from row 1 over
    // all rows but one; it is left out when the layout is not a grid.
    grid->addWidget(preview, 1, grid->columnCount(), grid->rowCount() - 1, 1);
  }
  // The preview is the connection's context, so the connection ends with it. Files load
  // asynchronously, so moving through a folder never waits for a decode; folders and empty paths
  // clear the preview.
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString& path) {
    if (QFileInfo(path).isFile()) {
      preview->LoadFileAsync(path);
    } else {
      preview->Clear();
    }
  });
  return RunFileDialog(dialog);
}

std::optional<QString> QtDialogs::OpenFile(const QString& title, const QString& filter,
                                           const QString& start_folder) {
  // The same Qt dialog without the thumbnails or preview, for files that are not pictures.
  QFileDialog dialog(DialogParent(), title, start_folder, filter);
  PrepareFileDialog(dialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  return RunFileDialog(dialog);
}

std::optional<QString> QtDialogs::SaveFile(const QString& title, const QString& filter, const QString& start_path) {
  QFileDialog dialog(DialogParent(), title, start_path, filter);
  PrepareFileDialog(dialog);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Saving over a file is what the editor offers by default (its own photo): no question.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  return RunFileDialog(dialog);
}

std::optional<QString> QtDialogs::ChooseFolder(const QString& title, const QString& start_folder,
                                               bool allow_new_folder) {
  // No folder to start in: the desktop, as the classic folder picker does (home without one).
  QString start = start_folder;
  // An empty start folder becomes the desktop; if that, or the folder given, is not an existing
  // folder, the home folder is used.
  if (start.isEmpty()) start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (!QFileInfo(start).isDir()) start = QDir::homePath();
  QFileDialog dialog(DialogParent(), title, start);
  PrepareFileDialog(dialog);
  dialog.setFileMode(QFileDialog::Directory);
  // Directory mode with ShowDirsOnly hides files, so only folders can be chosen.
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  // Qt's dialog offers "Nieuwe map" unless it is read-only.
  dialog.setOption(QFileDialog::ReadOnly, !allow_new_folder);
  return RunFileDialog(dialog);
}

std::optional<QColor> QtDialogs::ChooseColor(const QColor& initial) {
  QColorDialog dialog(initial, DialogParent());
  // Qt's own colour dialog, as with the file dialogs; cancelling gives nullopt.
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

// The add-folder question is a form of its own, parented to the active window like the other
// dialogs.
AddFolderReply QtDialogs::AskAddFolder() { return TFormMessage2::Ask(DialogParent()); }

void QtDialogs::ReportError(const QString& text) {
  // Titled with the application name instead of a kind title, with one OK button that Escape also
  // picks; the answer is not used.
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), MessageDisplayText(text),
                  QMessageBox::NoButton, DialogParent());
  box.setTextFormat(Qt::PlainText);
  QPushButton* ok = box.addButton(QCoreApplication::translate("brixel::Dialogs", "OK"), QMessageBox::AcceptRole);
  box.setEscapeButton(ok);
  box.exec();
}

}  // namespace brixel
