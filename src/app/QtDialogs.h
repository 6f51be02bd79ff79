// The dialog service as the user sees it: Qt message boxes and dialogs with Dutch captions.
// It lives with the program rather than in common/ui because its add-folder question and
// picture dialog use the selection's windows; the interface every window uses is Dialogs.
#pragma once

#include "common/ui/Dialogs.h"

namespace brixel {

class QtDialogs : public Dialogs {
 public:
  MessageResult ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) override;
  std::optional<QString> InputBox(const QString& caption, const QString& prompt,
                                  const QString& default_text) override;
  std::optional<QString> OpenPictureFile(const QString& title, const QString& filter,
                                         const QString& start_folder) override;
  std::optional<QString> OpenFile(const QString& title, const QString& filter,
                                  const QString& start_folder) override;
  std::optional<QString> SaveFile(const QString& title, const QString& filter, const QString& start_path) override;
  std::optional<QString> ChooseFolder(const QString& title, const QString& start_folder,
                                      bool allow_new_folder) override;
  std::optional<QColor> ChooseColor(const QColor& initial) override;
  AddFolderReply AskAddFolder() override;
  void ReportError(const QString& text) override;
};

// The text as a message box shows it: each "\n\r" pair (and a lone "\r") becomes one line break.
QString MessageDisplayText(const QString& text);

}  // namespace brixel
