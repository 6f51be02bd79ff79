// The dialog service: every message box, question, input box and file, folder or colour
// dialog of the program goes through this interface, so tests can answer from a script.
#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QWidget;

namespace brixel {

// The four kinds of message box, each with its standard icon and Dutch title.
enum class MessageKind {
  Warning,       // "Waarschuwing"
  Error,         // "Foutmelding"
  Information,   // "Informatie"
  Confirmation,  // "Akkoord" (question mark)
};

// Button sets: "OK" alone; "&Ja" + "&Nee"; "&Ja" + "&Nee" + "Annuleren".
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// Which button ended the box. Closing a box without a button counts as its last
// (most cautious) button: Ok for Ok, No for YesNo, Cancel for YesNoCancel.
enum class MessageResult { Ok, Yes, No, Cancel };

// Answer of the add-folder question: "OK", "Annuleren", or closed another way.
enum class AddFolderAnswer { Ok, Cancel, Closed };
struct AddFolderReply {
  AddFolderAnswer answer = AddFolderAnswer::Closed;
  bool with_sub_folders = true;  // the state of "Foto's in submappen ook toevoegen."
};

QString MessageKindTitle(MessageKind kind);  // "Waarschuwing", "Foutmelding", ...

// The application title: the main window's caption and the title of the general error report.
inline constexpr char kApplicationTitle[] = "Brixel";

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A modal message box. `text` is shown exactly as given; a "\n\r" pair is one line break.
  virtual MessageResult ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) = 0;

  // Input box with "OK" and "Annuleren"; nullopt when cancelled.
  virtual std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                          const QString& default_text) = 0;

  // Picture-open dialog showing thumbnails. `filter` uses Qt's "Description (*.a *.b)" form.
  virtual std::optional<QString> OpenPictureFile(const QString& title, const QString& filter,
                                                 const QString& start_folder) = 0;
  // Plain open-file and save-file dialogs.
  virtual std::optional<QString> OpenFile(const QString& title, const QString& filter,
                                          const QString& start_folder) = 0;
  virtual std::optional<QString> SaveFile(const QString& title, const QString& filter,
                                          const QString& start_path) = 0;

  // Folder picker; an empty `start_folder` opens on the desktop. Returns the chosen path.
  virtual std::optional<QString> ChooseFolder(const QString& title, const QString& start_folder,
                                              bool allow_new_folder) = 0;

  // Colour dialog opening on `initial`; nullopt when cancelled.
  virtual std::optional<QColor> ChooseColor(const QColor& initial) = 0;

  // The add-folder question of step 1 ("Alle foto's kopieeren").
  virtual AddFolderReply AskAddFolder() = 0;

  // The general error report: a handler failed with `text`; shown in a box titled with
  // the application title.
  virtual void ReportError(const QString& text) = 0;

  // Short forms used by the windows.
  void Warning(const QString& text) { ShowMessage(MessageKind::Warning, text, MessageButtons::Ok); }
  void Error(const QString& text) { ShowMessage(MessageKind::Error, text, MessageButtons::Ok); }
  void Information(const QString& text) { ShowMessage(MessageKind::Information, text, MessageButtons::Ok); }
  bool AskYesNo(const QString& text) {
    return ShowMessage(MessageKind::Confirmation, text, MessageButtons::YesNo) == MessageResult::Yes;
  }
};

}  // namespace brixel
