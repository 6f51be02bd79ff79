// The rule that picks the windows' language at start.
#include "common/ui/ChooseLanguage.h"

#include <QLocale>
#include <QRegularExpression>

#include "common/ui/Translations.h"

namespace brixel {
namespace {

// "en-Latn-GB", "en_GB.UTF-8", "en@euro" -> "en".
QString LanguagePart(const QString& name) {
  static const QRegularExpression separators(QStringLiteral("[-_.@]"));
  return name.section(separators, 0, 0).trimmed().toLower();
}

bool IsCLocale(const QString& name) {
  const QString part = LanguagePart(name);
  return part == QLatin1String("c") || part == QLatin1String("posix");
}

const QString kFallbackLanguage = QStringLiteral("en");

}  // namespace

QString MatchLanguage(const QString& wanted, const QStringList& available) {
  const QString part = LanguagePart(wanted);
  if (part.isEmpty()) return {};
  for (const QString& language : available) {
    if (LanguagePart(language) == part) return language;
  }
  return {};
}

QString ChooseLanguage(const QString& setting, const QString& command_line, const QStringList& ui_languages,
                       const QStringList& available) {
  const QString own = QString::fromUtf16(kSourceLanguage);
  if (const QString chosen = MatchLanguage(command_line, available); !chosen.isEmpty()) return chosen;
  if (const QString chosen = MatchLanguage(setting, available); !chosen.isEmpty()) return chosen;
  for (const QString& ui_language : ui_languages) {
    if (IsCLocale(ui_language)) return own;
    if (const QString chosen = MatchLanguage(ui_language, available); !chosen.isEmpty()) return chosen;
  }
  if (ui_languages.isEmpty()) return own;  // no language at all is the C locale too
  return available.contains(kFallbackLanguage) ? kFallbackLanguage : own;
}

QString LanguageNameInItself(const QString& language) {
  // Qt names English after a country ("American English"); the others as Qt knows them in
  // themselves ("Nederlands", "Deutsch", "français"), with a capital as in a list of choices.
  if (LanguagePart(language) == QLatin1String("en")) return QStringLiteral("English");
  const QLocale locale(language);
  if (locale.language() == QLocale::C) return language;
  QString name = locale.nativeLanguageName();
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name.isEmpty() ? language : name;
}

}  // namespace brixel
