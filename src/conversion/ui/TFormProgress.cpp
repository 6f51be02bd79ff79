// The progress window of a long batch operation: status line, progress bar, log and a stop button.
#include "conversion/ui/TFormProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <tuple>
#include <algorithm>

#include "common/ui/BusyGuard.h"
#include "common/ui/CenterOnScreen.h"
#include "common/ui/Dialogs.h"
#include "common/ui/HeaderBand.h"

namespace brixel {

namespace {

constexpr int kClientWidth = 589;
constexpr int kClientHeight = 350;

}  // namespace

TFormProgress::TFormProgress(Dialogs& dialogs, std::atomic<bool>& stop_requested, QWidget* owner)
    // A tool window with a title but no title-bar buttons: it closes through its own button.
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      dialogs_(dialogs),
      stop_requested_(stop_requested) {
  setObjectName(QStringLiteral("FormProgress"));
  setWindowTitle(QStringLiteral("Voortgang"));  // also its accessible name
  BuildLayout();
  setFixedSize(kClientWidth, kClientHeight);
  FormCreate();
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  CenterOnScreen(*this, owner);
}

void TFormProgress::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->setSpacing(8);

  std::tie(panelHeader, lblTitle, lblDescription, Image1) = AddHeaderBand(this, layout, "Image1").Parts();

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 0, 12, 0);
  body->setSpacing(6);
  lblStatus = new QLabel(QStringLiteral("Action:"), this);
  // No accessible name: a screen reader reads the status text itself.
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  // Fixed size: a long path wraps inside the line instead of resizing the window.
  lblStatus->setFixedHeight(34);
  lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblStatus->setTextFormat(Qt::PlainText);
  body->addWidget(lblStatus);

  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setAccessibleName(QStringLiteral("Voortgang"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setFixedHeight(17);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  body->addWidget(ProgressBar1);

  memoLog = new QPlainTextEdit(this);
  memoLog->setObjectName(QStringLiteral("memoLog"));
  memoLog->setAccessibleName(QStringLiteral("Logboek"));
  memoLog->setReadOnly(true);
  memoLog->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(memoLog, 1);
  layout->addLayout(body, 1);

  btnClose = new QPushButton(QStringLiteral("Stoppen"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  // Enter in the log must not ask the stop question.
  btnClose->setAutoDefault(false);
  btnClose->setCursor(Qt::PointingHandCursor);
  btnClose->setMinimumSize(90, 27);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnClose);
  buttons->addStretch(1);
  layout->addLayout(buttons);
}

void TFormProgress::FormCreate() {
  lblTitle->setText(QStringLiteral("Brixel 3.0"));
  lblDescription->setText(QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
}

void TFormProgress::btnCloseClick() {
  if (btnClose->text() != QLatin1String("Stoppen")) {
    hide();
    return;
  }
  MessageResult answer = MessageResult::No;
  {
    stop_question_open_ = true;
    ScopeExit closed([this] { stop_question_open_ = false; });
    answer = dialogs_.ShowMessage(MessageKind::Warning,
                                  QStringLiteral("Weet u zeker dat u nu wilt stoppen met resizen?"),
                                  MessageButtons::YesNo);
  }
  if (answer == MessageResult::Yes) {
    stop_requested_ = true;
    SetButtonCaption(QStringLiteral("OK"));
    emit StopConfirmed();
  }
  emit StopQuestionClosed();
}

void TFormProgress::SetButtonCaption(const QString& caption) { btnClose->setText(caption); }

void TFormProgress::reject() {
  if (btnClose->text() == QLatin1String("Stoppen")) return;
  QDialog::reject();
}

void TFormProgress::ShowStatus(const QString& line) {
  lblStatus->setText(line);
  memoLog->appendPlainText(line);
  // Keep the newest line in view.
  memoLog->verticalScrollBar()->setValue(memoLog->verticalScrollBar()->maximum());
}

void TFormProgress::StartProgress(int count) {
  // A range of 0..0 would make the bar spin as "busy" forever.
  ProgressBar1->setRange(0, std::max(count, 1));
  ProgressBar1->setValue(0);
}

void TFormProgress::StepProgress() {
  if (ProgressBar1->value() < ProgressBar1->maximum()) ProgressBar1->setValue(ProgressBar1->value() + 1);
}

}  // namespace brixel
