// The add-folder question of step 1: add all photos of the selected folders, with or
// without their sub-folders?
#pragma once

#include <QDialog>

#include "common/ui/Dialogs.h"

class QCheckBox;
class QPushButton;

namespace brixel {

class TFormMessage2 : public QDialog {
  Q_OBJECT

 public:
  // Modal results of the two buttons (the same numbers the classic yes/no results use).
  static constexpr int kResultOk = 6;
  static constexpr int kResultCancel = 7;

  explicit TFormMessage2(QWidget* parent = nullptr);

  // Shows a fresh question modally and returns the answer.
  static AddFolderReply Ask(QWidget* parent);

 private:
  QCheckBox* sub_folders_check_ = nullptr;  // chkSubDirs
  QPushButton* ok_button_ = nullptr;        // btnOk
  QPushButton* cancel_button_ = nullptr;    // btnCancel
};

}  // namespace brixel
