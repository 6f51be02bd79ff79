// The languages the windows speak. Dutch is the program's own language: its texts are the
// source texts in the code, so it needs no translation of its own beyond the plural forms
// of counted texts ("1 foto" / "3 foto's"). Every other language is a translation built into
// the program from translations/brixel_<language>.ts.
#pragma once

#include <QString>
#include <QStringList>

namespace brixel {

// The program's own language.
inline constexpr char16_t kSourceLanguage[] = u"nl";

// Every language the program speaks, its own first ("nl", "en", ...).
QStringList AvailableLanguages();

// Puts the program's texts and Qt's own (standard buttons, file and colour dialogs) into
// `language`, replacing whatever language was installed before. A language the program does
// not have leaves the source texts.
void InstallLanguage(const QString& language);

// The language installed last (the source language before any).
QString InstalledLanguage();

}  // namespace brixel
