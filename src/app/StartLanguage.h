// The windows' language for this start, chosen before any window is made: `--lang` on the
// command line, else the Language key of the settings file, else the desktop's language
// (see ChooseLanguage).
#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

namespace brixel {

// The command line without its language option, and the language it asked for.
struct LanguageArgument {
  QStringList arguments;  // as given, without "--lang VALUE" / "--lang=VALUE"
  QString value;          // the last value given; empty when none
  bool given = false;     // whether the option was there at all (perhaps without a value)
};
LanguageArgument TakeLanguageArgument(const QStringList& arguments);

// Chooses the language from `arguments`, the settings file and the desktop, installs it
// (InstallLanguage) and returns the arguments without the language option, for the main
// window. A language the program does not have, or a `--lang` without a value, is named on
// `errors` before the normal choice is made. Needs the application object.
QStringList InstallStartLanguage(const QStringList& arguments, QTextStream& errors);

// The Language key of the settings file in the user's settings folder; empty without one.
QString StoredLanguageSetting();

}  // namespace brixel
