// The dialog service for tests: answers from a script and records every call, so a test
// can assert the exact texts shown; a question nobody scripted is recorded as a failure.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

#include "common/ui/Dialogs.h"

namespace brixel::test {

// One recorded call of the dialog service.
struct DialogCall {
  QString kind;     // "message", "input", "open-picture", "open", "save", "folder", "colour", "add-folder", "report"
  QString title;    // the box's title (message kind title, caption, dialog title)
  QString text;     // the message text, prompt or filter, exactly as passed
  QString buttons;  // "Ok", "YesNo", "YesNoCancel" for messages
  QString start;    // start folder, default text or initial colour name
};

class ScriptedDialogs : public Dialogs {
 public:
  // Scripted answers, used in order, each by the next call of its kind.
  void AnswerMessage(MessageResult result);
  // Answers a message box only after running a nested event loop, as a real modal box does,
  // until `until` holds or `at_most_ms` has passed. Boxes asked meanwhile take the next answers.
  void AnswerMessageAfter(MessageResult result, std::function<bool()> until, int at_most_ms);
  void AnswerInput(std::optional<QString> text);
  void AnswerFile(std::optional<QString> path);      // open-picture, open and save
  void AnswerFolder(std::optional<QString> path);
  void AnswerColor(std::optional<QColor> color);
  void AnswerAddFolder(AddFolderAnswer answer, bool with_sub_folders = true);

  const QList<DialogCall>& Calls() const { return calls_; }
  const DialogCall& LastCall() const { return calls_.back(); }
  // Calls that found no matching scripted answer, and scripted answers never used.
  const QStringList& Unexpected() const { return unexpected_; }
  // Boxes asked while a box answered by AnswerMessageAfter still waited for its answer.
  const QStringList& AskedOverOpenBox() const { return asked_over_open_box_; }
  int UnusedAnswers() const { return static_cast<int>(answers_.size()); }
  // Empty when every box was scripted and every answer taken; otherwise what went wrong,
  // for a test's final check: QVERIFY2(dialogs.Unspent().isEmpty(), qPrintable(dialogs.Unspent())).
  QString Unspent() const;
  void Clear();

  MessageResult ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons) override;
  std::optional<QString> InputBox(const QString& caption, const QString& prompt, const QString& default_text) override;
  std::optional<QString> OpenPictureFile(const QString& title, const QString& filter, const QString& start_folder) override;
  std::optional<QString> OpenFile(const QString& title, const QString& filter, const QString& start_folder) override;
  std::optional<QString> SaveFile(const QString& title, const QString& filter, const QString& start_path) override;
  std::optional<QString> ChooseFolder(const QString& title, const QString& start_folder, bool allow_new_folder) override;
  std::optional<QColor> ChooseColor(const QColor& initial) override;
  AddFolderReply AskAddFolder() override;
  void ReportError(const QString& text) override;

 private:
  struct MessageAnswer {
    MessageResult result;
    std::function<bool()> until;  // empty: answered at once
    int at_most_ms;
  };
  // A text answer, or none (the dialog cancelled). Kept as a flag and a string rather than
  // an optional: GCC 12 warns falsely about an optional QString moved out of a variant.
  template <int Kind>
  struct TextAnswer {
    bool given = false;
    QString text;
    static TextAnswer Of(const std::optional<QString>& value) { return {value.has_value(), value.value_or(QString())}; }
    std::optional<QString> Value() const { return given ? std::optional<QString>(text) : std::nullopt; }
  };
  using InputAnswer = TextAnswer<0>;
  using FileAnswer = TextAnswer<1>;
  using FolderAnswer = TextAnswer<2>;
  struct ColorAnswer { std::optional<QColor> color; };
  using Answer = std::variant<MessageAnswer, InputAnswer, FileAnswer, FolderAnswer, ColorAnswer, AddFolderReply>;

  // The next answer when it is of type T; otherwise records the call as unexpected and
  // gives `unscripted`.
  template <typename T>
  T Take(const DialogCall& call, T unscripted);

  std::deque<Answer> answers_;
  QList<DialogCall> calls_;
  QStringList unexpected_;
  QStringList asked_over_open_box_;
  int boxes_waiting_ = 0;
};

}  // namespace brixel::test
