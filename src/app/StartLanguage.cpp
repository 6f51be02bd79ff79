// Picks and installs the windows' language at start.
#include "app/StartLanguage.h"

#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include "common/ui/ChooseLanguage.h"
#include "common/ui/QtText.h"
#include "common/ui/Translations.h"
#include "settings/AppSettings.h"

namespace brixel {
namespace {

const QString kOption = QStringLiteral("--lang");

// "nl (Nederlands), en (English)".
QString LanguageList(const QStringList& languages) {
  QStringList named;
  for (const QString& language : languages) named << language + QStringLiteral(" (") + LanguageNameInItself(language) + QLatin1Char(')');
  return named.join(QStringLiteral(", "));
}

}  // namespace

// Index 0, the program name, is always kept and never read as an option, and a later language
// option overrides an earlier one. Example: {"brixel", "--lang", "en", "a.jpg"} gives arguments
// {"brixel", "a.jpg"}, value "en" and given true.
LanguageArgument TakeLanguageArgument(const QStringList& arguments) {
  LanguageArgument taken;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (i > 0 && argument == QLatin1String("--")) {
      // Every argument after "--" is a file, even one named "--lang".
      taken.arguments << arguments.mid(i);
      break;
    }
    if (i > 0 && argument == kOption) {
      taken.given = true;
      // The next argument is the value, unless it is another option.
      if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1Char('-'))) {
        taken.value = arguments.at(++i);
      } else {
        // Cleared so that a valueless "--lang" wipes an earlier value; a following "-x" is not
        // consumed and is handled in the next pass.
        taken.value.clear();
      }
    } else if (i > 0 && argument.startsWith(kOption + QLatin1Char('='))) {
      taken.given = true;
      // Skips "--lang=", so "--lang=nl" gives "nl" and "--lang=" gives an empty value.
      taken.value = argument.mid(kOption.size() + 1);
    } else {
      taken.arguments << argument;
    }
  }
  return taken;
}

QString StoredLanguageSetting() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  // Without a config location there is no settings file to read, so no stored language.
  if (config.isEmpty()) return {};
  try {
    const auto file = SettingsFilePath(SettingsFolderFor(ToPath(config)));
    return FromUtf8(LoadSettings(file).Language);
  } catch (const std::exception&) {
    return {};  // an unreadable settings file is reported by the main window, which reads it next
  }
}

QStringList InstallStartLanguage(const QStringList& arguments, QTextStream& errors) {
  const LanguageArgument option = TakeLanguageArgument(arguments);
  const QStringList available = AvailableLanguages();
  // A value of only spaces counts as missing. Both messages are warnings only: the value is still
  // passed to ChooseLanguage below, and start-up goes on.
  if (option.given && option.value.trimmed().isEmpty()) {
    errors << "brixel: " << kOption << " needs a language: " << LanguageList(available) << Qt::endl;
  } else if (option.given && MatchLanguage(option.value, available).isEmpty()) {
    errors << "brixel: unknown language \"" << option.value << "\" for " << kOption << "; Brixel speaks "
           << LanguageList(available) << ". The usual language is used." << Qt::endl;
  }
  InstallLanguage(ChooseLanguage(StoredLanguageSetting(), option.value, QLocale::system().uiLanguages(), available));
  return option.arguments;
}

}  // namespace brixel
