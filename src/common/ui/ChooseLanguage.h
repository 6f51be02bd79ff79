// Which language the windows speak at this start: the rule, kept free of where its inputs
// come from (the command line, the settings file, the desktop) so that it can be tested
// as a table.
#pragma once

#include <QString>
#include <QStringList>

namespace brixel {

// The language of `available` that `wanted` names, matched on the language part alone and
// ignoring case ("en", "EN", "en-GB", "en_US.UTF-8" are all "en"); empty when there is none.
QString MatchLanguage(const QString& wanted, const QStringList& available);

// The language for this start:
// 1. `command_line` (`brixel --lang en`, for one start) when the program has it;
// 2. otherwise `setting` (the Language key; empty: follow the system) when the program has it;
// 3. otherwise the desktop's: the first of `ui_languages` (QLocale::system().uiLanguages(),
//    most wanted first) that the program has. A C or POSIX entry stands for the program's own
//    language, Dutch: it is what a system without a chosen language, or a test machine, has.
//    A desktop whose languages the program does not have (German, say) gets English, which
//    more people read than Dutch.
// `available` is AvailableLanguages(): the program's own language first.
QString ChooseLanguage(const QString& setting, const QString& command_line, const QStringList& ui_languages,
                       const QStringList& available);

// `language` named in itself, as a person who reads it looks for it ("Nederlands", "English").
QString LanguageNameInItself(const QString& language);

}  // namespace brixel
