// The add-folder question of step 1: add all photos of the selected folders, with or
// without their sub-folders?
#include "selection/ui/TFormMessage2.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixel {

TFormMessage2::TFormMessage2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("FormMessage2"));
  setWindowTitle(tr("Alle foto's kopieeren"));
  setFixedSize(421, 127);
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  auto* white = new QFrame(this);
  white->setObjectName(QStringLiteral("Panel1"));
  white->setAutoFillBackground(true);
  QPalette pal = white->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, Qt::black);
  white->setPalette(pal);
  auto* white_layout = new QVBoxLayout(white);
  white_layout->setContentsMargins(16, 12, 16, 10);
  auto* question = new QLabel(tr("Wilt u alle foto's toevoegen van de geselecteerde mappen?"), white);
  question->setObjectName(QStringLiteral("lblQuestion"));
  QFont bold = question->font();
  bold.setBold(true);
  question->setFont(bold);
  question->setWordWrap(true);
  sub_folders_check_ = new QCheckBox(tr("Foto's in submappen ook toevoegen."), white);
  sub_folders_check_->setObjectName(QStringLiteral("chkSubDirs"));
  sub_folders_check_->setAccessibleName(sub_folders_check_->text());
  // Checked by default, and every call to Ask builds a new form, so each question starts with
  // sub-folders included.
  sub_folders_check_->setChecked(true);
  white_layout->addWidget(question);
  white_layout->addWidget(sub_folders_check_);
  white_layout->addStretch(1);
  outer->addWidget(white, 1);

  auto* bottom = new QFrame(this);
  bottom->setObjectName(QStringLiteral("Panel2"));
  auto* bottom_layout = new QHBoxLayout(bottom);
  bottom_layout->setContentsMargins(10, 6, 10, 8);
  bottom_layout->addStretch(1);
  ok_button_ = new QPushButton(tr("OK"), bottom);
  ok_button_->setObjectName(QStringLiteral("btnOk"));
  ok_button_->setAccessibleName(tr("OK"));
  // As the default button, OK is pressed by Enter.
  ok_button_->setDefault(true);
  cancel_button_ = new QPushButton(tr("Annuleren"), bottom);
  cancel_button_->setObjectName(QStringLiteral("btnCancel"));
  cancel_button_->setAccessibleName(tr("Annuleren"));
  bottom_layout->addWidget(ok_button_);
  bottom_layout->addWidget(cancel_button_);
  outer->addWidget(bottom);

  // Both buttons end the dialog with their own codes, which differ from the 0 that Escape's reject
  // gives. This lets Ask tell the three endings apart.
  connect(ok_button_, &QPushButton::clicked, this, [this] { done(kResultOk); });
  connect(cancel_button_, &QPushButton::clicked, this, [this] { done(kResultCancel); });
}

AddFolderReply TFormMessage2::Ask(QWidget* parent) {
  // A fresh form on the stack for each question; exec blocks until a button, Escape or a close
  // ends it.
  TFormMessage2 form(parent);
  const int result = form.exec();
  AddFolderReply reply;
  // The check box is read whatever the answer, so a Cancel or Closed reply still carries its
  // state.
  reply.with_sub_folders = form.sub_folders_check_->isChecked();
  if (result == kResultOk) {
    reply.answer = AddFolderAnswer::Ok;
  } else if (result == kResultCancel) {
    reply.answer = AddFolderAnswer::Cancel;
  } else {
    reply.answer = AddFolderAnswer::Closed;  // Escape or closed by the window manager
  }
  return reply;
}

}  // namespace brixel
