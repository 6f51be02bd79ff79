// The core's errors in the language of the windows: the core says what happened (a
// pattern and its values), this words it through Qt's translation system. Inline, so that
// the keyring's library, which the window library links, can word them too.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <exception>
#include <filesystem>

#include "common/Error.h"
#include "common/UserMessage.h"
#include "common/ui/QtText.h"

namespace brixel {

// A value of a message: a worded message, or its text as it is.
inline QString UserText(const UserValue& value);

// A message of the core, translated, with its values in place.
inline QString UserText(const UserMessage& message) {
  if (message.Empty()) return QString();
  const QString pattern = QCoreApplication::translate(message.context, message.pattern);
  // One pass over the pattern, so that a value holding "%2" (a file name, a server's
  // reply) stays as it is instead of taking the next value.
  QString text;
  text.reserve(pattern.size() + 64);
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
      qsizetype end = i + 1;
      int number = 0;
      while (end < pattern.size() && pattern.at(end).isDigit() && number < 100) {
        number = number * 10 + pattern.at(end).digitValue();
        ++end;
      }
      if (number >= 1 && static_cast<std::size_t>(number) <= message.values.size()) {
        text += UserText(message.values[static_cast<std::size_t>(number) - 1]);
        i = end - 1;
        continue;
      }
    }
    text += c;
  }
  return text;
}

inline QString UserText(const UserValue& value) {
  if (value.message != nullptr) return UserText(*value.message);
  return FromUtf8(value.text);
}

// What `error` says to a person: its message translated when it has one, otherwise its
// what() as it is.
inline QString UserText(const std::exception& error) { return UserText(ErrorWords(error)); }

// The same for a line that names `file` already (see Error::TextBeside).
inline QString UserTextBeside(const std::exception& error, const std::filesystem::path& file) {
  return UserText(ErrorWordsBeside(error, file));
}

}  // namespace brixel
