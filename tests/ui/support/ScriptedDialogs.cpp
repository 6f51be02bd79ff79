// The dialog service for tests: answers from a script and records every call, so a test
// can assert the exact texts shown; a question nobody scripted is recorded as a failure.
#include "support/ScriptedDialogs.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace brixel::test {

namespace {

// The name is stored in the recorded call; it is empty only for a value outside the three
// enumerators.
QString ButtonsName(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok: return QStringLiteral("Ok");
    case MessageButtons::YesNo: return QStringLiteral("YesNo");
    case MessageButtons::YesNoCancel: return QStringLiteral("YesNoCancel");
  }
  return {};
}

// For example: message "Title": "Text".
QString Describe(const DialogCall& call) {
  return QStringLiteral("%1 \"%2\": \"%3\"").arg(call.kind, call.title, call.text);
}

}  // namespace

// answers_ is a first-in, first-out queue, so answers must be scripted in the order the program
// asks. An empty `until` with 0 ms returns without running any event loop.
void ScriptedDialogs::AnswerMessage(MessageResult result) { answers_.push_back(MessageAnswer{result, {}, 0}); }
// The box counts as open until `until()` returns true or `at_most_ms` have passed, whichever comes
// first.
void ScriptedDialogs::AnswerMessageAfter(MessageResult result, std::function<bool()> until, int at_most_ms) {
  answers_.push_back(MessageAnswer{result, std::move(until), at_most_ms});
}
void ScriptedDialogs::AnswerInput(std::optional<QString> text) { answers_.push_back(InputAnswer::Of(text)); }
void ScriptedDialogs::AnswerFile(std::optional<QString> path) { answers_.push_back(FileAnswer::Of(path)); }
void ScriptedDialogs::AnswerFolder(std::optional<QString> path) { answers_.push_back(FolderAnswer::Of(path)); }
void ScriptedDialogs::AnswerColor(std::optional<QColor> color) { answers_.push_back(ColorAnswer{std::move(color)}); }
void ScriptedDialogs::AnswerAddFolder(AddFolderAnswer answer, bool with_sub_folders) {
  answers_.push_back(AddFolderReply{answer, with_sub_folders});
}

// An empty result means the script matched exactly. For example, one unscripted call plus two
// leftover answers gives "unscripted dialog: ...; 2 scripted answer(s) never used".
QString ScriptedDialogs::Unspent() const {
  QStringList problems = unexpected_;
  if (!answers_.empty()) problems.push_back(QStringLiteral("%1 scripted answer(s) never used").arg(answers_.size()));
  return problems.join(QStringLiteral("; "));
}

// boxes_waiting_ is left alone; it only counts loops that are still running.
void ScriptedDialogs::Clear() {
  answers_.clear();
  calls_.clear();
  unexpected_.clear();
  asked_over_open_box_.clear();
}

// Every call is recorded, scripted or not. Only the front answer is considered: if its type does
// not match, it stays queued and this call gets `unscripted`, so a misordered script shows up both
// as an unscripted call and as unused answers.
template <typename T>
T ScriptedDialogs::Take(const DialogCall& call, T unscripted) {
  calls_.push_back(call);
  // A dialog requested while a scripted box is still waiting in its loop is listed separately, so
  // a test can catch one window stacked over another.
  if (boxes_waiting_ > 0) asked_over_open_box_.push_back(Describe(call));
  if (!answers_.empty() && std::holds_alternative<T>(answers_.front())) {
    T answer = std::move(std::get<T>(answers_.front()));
    answers_.pop_front();
    return answer;
  }
  const QString what = QStringLiteral("unscripted dialog: ") + Describe(call);
  unexpected_.push_back(what);
  qWarning("%s", qPrintable(what));
  return unscripted;
}

// Unscripted answers: Ok for Ok, No for YesNo, and Cancel for YesNoCancel.
MessageResult ScriptedDialogs::ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) {
  // The cautious answer for an unscripted box.
  const MessageResult cautious = buttons == MessageButtons::Ok
                                     ? MessageResult::Ok
                                     : (buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Cancel);
  const MessageAnswer answer = Take<MessageAnswer>(
      {QStringLiteral("message"), MessageKindTitle(kind), text, ButtonsName(buttons), {}}, {cautious, {}, 0});
  if (answer.until) {
    // The box's own event loop: queued work of the program runs meanwhile.
    ++boxes_waiting_;
    // `until` is first checked after 10 ms, so even an already-true condition keeps the box open
    // for one tick. The single shot quits after `at_most_ms` either way.
    QEventLoop loop;
    QTimer check;
    check.setInterval(10);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
      if (answer.until()) loop.quit();
    });
    QTimer::singleShot(answer.at_most_ms, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    // The count is lowered only after exec() returns, so calls made by queued work during the loop
    // are seen as asked over an open box.
    --boxes_waiting_;
  }
  return answer.result;
}

std::optional<QString> ScriptedDialogs::InputBox(const QString& caption, const QString& prompt,
                                                 const QString& default_text) {
  // The prompt is recorded as the call's text and the default text in the last field, so a test
  // can check both.
  return Take<InputAnswer>({QStringLiteral("input"), caption, prompt, {}, default_text}, {}).Value();
}

std::optional<QString> ScriptedDialogs::OpenPictureFile(const QString& title, const QString& filter,
                                                        const QString& start_folder) {
  return Take<FileAnswer>({QStringLiteral("open-picture"), title, filter, {}, start_folder}, {}).Value();
}

std::optional<QString> ScriptedDialogs::OpenFile(const QString& title, const QString& filter, const QString& start_folder) {
  return Take<FileAnswer>({QStringLiteral("open"), title, filter, {}, start_folder}, {}).Value();
}

std::optional<QString> ScriptedDialogs::SaveFile(const QString& title, const QString& filter, const QString& start_path) {
  return Take<FileAnswer>({QStringLiteral("save"), title, filter, {}, start_path}, {}).Value();
}

std::optional<QString> ScriptedDialogs::ChooseFolder(const QString& title, const QString& start_folder,
                                                     bool allow_new_folder) {
  // Permission to make new folders is recorded as a note in the text field.
  const QString note = allow_new_folder ? QStringLiteral("new folders allowed") : QString();
  return Take<FolderAnswer>({QStringLiteral("folder"), title, note, {}, start_folder}, {}).Value();
}

std::optional<QColor> ScriptedDialogs::ChooseColor(const QColor& initial) {
  // The initial colour is recorded by its name, for example "#ff0000".
  return Take<ColorAnswer>({QStringLiteral("colour"), {}, {}, {}, initial.name()}, {}).color;
}

// An unscripted question is answered as closed, with sub-folders set to true.
AddFolderReply ScriptedDialogs::AskAddFolder() {
  return Take<AddFolderReply>({QStringLiteral("add-folder"), QStringLiteral("Alle foto's kopieeren"),
                               QStringLiteral("Wilt u alle foto's toevoegen van de geselecteerde mappen?"), {}, {}},
                              AddFolderReply{AddFolderAnswer::Closed, true});
}

// It takes no scripted answer and is never counted as unexpected.
void ScriptedDialogs::ReportError(const QString& text) {
  // An error report is never a scripted question: it is recorded for the test to check.
  calls_.push_back({QStringLiteral("report"), QString::fromUtf8(kApplicationTitle), text, QStringLiteral("Ok"), {}});
}

}  // namespace brixel::test
