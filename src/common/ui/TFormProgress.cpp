// The progress window of every long job (the conversion run, the upload): status line, progress bar, log and a stop button.
#include "common/ui/TFormProgress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextOption>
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
  setWindowTitle(tr("Voortgang"));  // also its accessible name
  BuildLayout();
  setFixedSize(kClientWidth, kClientHeight);
  FormCreate();
  connect(close_button_, &QPushButton::clicked, this, [this] { btnCloseClick(); });

  CenterOnScreen(*this, owner);
}

void TFormProgress::BuildLayout() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 10);
  layout->setSpacing(8);

  std::tie(header_band_, title_label_, description_label_, logo_label_) = AddHeaderBand(this, layout, "Image1").Parts();

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 0, 12, 0);
  body->setSpacing(6);
  status_label_ = new QLabel(tr("Action:"), this);
  // No accessible name: a screen reader reads the status text itself.
  status_label_->setObjectName(QStringLiteral("lblStatus"));
  status_label_->setWordWrap(true);
  // Fixed size: a long path wraps inside the line instead of resizing the window.
  status_label_->setFixedHeight(34);
  status_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status_label_->setTextFormat(Qt::PlainText);
  body->addWidget(status_label_);

  progress_bar_ = new QProgressBar(this);
  progress_bar_->setObjectName(QStringLiteral("ProgressBar1"));
  progress_bar_->setAccessibleName(tr("Voortgang"));
  progress_bar_->setTextVisible(false);
  progress_bar_->setFixedHeight(17);
  progress_bar_->setRange(0, 100);
  progress_bar_->setValue(0);
  body->addWidget(progress_bar_);

  log_edit_ = new QPlainTextEdit(this);
  log_edit_->setObjectName(QStringLiteral("memoLog"));
  log_edit_->setAccessibleName(tr("Logboek"));
  log_edit_->setReadOnly(true);
  // Long lines wrap: an error's reason at the end of a long path is read whole.
  log_edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  log_edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  log_edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(log_edit_, 1);
  layout->addLayout(body, 1);

  close_button_ = new QPushButton(tr("Stoppen"), this);
  close_button_->setObjectName(QStringLiteral("btnClose"));
  // Enter in the log must not ask the stop question.
  close_button_->setAutoDefault(false);
  close_button_->setCursor(Qt::PointingHandCursor);
  close_button_->setMinimumSize(90, 27);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close_button_);
  buttons->addStretch(1);
  layout->addLayout(buttons);
}

void TFormProgress::FormCreate() {
  title_label_->setText(QStringLiteral("Brixel 3.0"));
  description_label_->setText(tr("Eenvoudig al uw foto's verkleinen, bewerken en mailen..."));
}

void TFormProgress::btnCloseClick() {
  if (!stop_shown_) {
    hide();
    return;
  }
  MessageResult answer = MessageResult::No;
  {
    stop_question_open_ = true;
    ScopeExit closed([this] { stop_question_open_ = false; });
    answer = dialogs_.ShowMessage(MessageKind::Warning,
                                  tr("Weet u zeker dat u nu wilt stoppen met resizen?"),
                                  MessageButtons::YesNo);
  }
  if (answer == MessageResult::Yes) {
    stop_requested_ = true;
    SetButtonCaption(tr("OK"));
    emit StopConfirmed();
  }
  emit StopQuestionClosed();
}

void TFormProgress::SetButtonCaption(const QString& caption) {
  // The jobs name the two captions in the program's own language; the window shows them in
  // the person's, and keeps which of the two it shows apart from the wording.
  const QString stop = tr("Stoppen");
  stop_shown_ = caption == QLatin1String("Stoppen") || caption == stop;
  if (stop_shown_) {
    close_button_->setText(stop);
  } else if (caption == QLatin1String("OK")) {
    close_button_->setText(tr("OK"));
  } else {
    close_button_->setText(caption);
  }
}

void TFormProgress::AppendLog(const QString& line) { log_edit_->appendPlainText(line); }

void TFormProgress::ClearLog() { log_edit_->clear(); }

void TFormProgress::ClearStatus() { status_label_->clear(); }

void TFormProgress::reject() {
  if (stop_shown_) return;
  QDialog::reject();
}

void TFormProgress::ShowStatus(const QString& line) {
  status_label_->setText(line);
  // The status line has room for two lines; the whole text shows on hover (and in the log).
  status_label_->setToolTip(line);
  log_edit_->appendPlainText(line);
  // Keep the newest line in view.
  log_edit_->verticalScrollBar()->setValue(log_edit_->verticalScrollBar()->maximum());
}

void TFormProgress::StartProgress(int count) {
  // A range of 0..0 would make the bar spin as "busy" forever.
  progress_bar_->setRange(0, std::max(count, 1));
  progress_bar_->setValue(0);
}

void TFormProgress::StepProgress() {
  if (progress_bar_->value() < progress_bar_->maximum()) progress_bar_->setValue(progress_bar_->value() + 1);
}

}  // namespace brixel
