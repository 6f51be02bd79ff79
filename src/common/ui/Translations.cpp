/*
 * Keeps each installed translator in a static list that owns it, so InstallLanguage can remove
 * every earlier one before loading the requested language's files from the resources and Qt's own
 * qtbase translation. AvailableLanguages reads language codes from the resource file names and
 * puts the source language first. InstalledName records the requested language even when no file
 * for it loads.
 */
#include "common/ui/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

namespace brixel {
namespace {

// The compiled translations sit in the program's resources, one per language: brixel_<language>.qm.
const QString kResourceFolder = QStringLiteral(":/i18n");

std::vector<std::unique_ptr<QTranslator>>& Installed() {
  static std::vector<std::unique_ptr<QTranslator>> translators;
  return translators;
}

QString& InstalledName() {
  static QString language = QString::fromUtf16(kSourceLanguage);
  return language;
}

QString LanguageOfFile(const QString& file_name) {
  // Example: "brixel_en.qm" gives base "brixel_en" and language "en"; a name without "_" keeps the
  // whole base.
  const QString base = file_name.chopped(3);  // without ".qm"
  return base.mid(base.lastIndexOf(QLatin1Char('_')) + 1);
}

void Add(std::unique_ptr<QTranslator> translator) {
  QCoreApplication::installTranslator(translator.get());
  Installed().push_back(std::move(translator));
}

}  // namespace

QStringList AvailableLanguages() {
  QStringList languages{QString::fromUtf16(kSourceLanguage)};
  // Files come sorted by name, and a language with several files is listed once.
  for (const QString& file : QDir(kResourceFolder).entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name)) {
    const QString language = LanguageOfFile(file);
    if (!languages.contains(language)) languages.append(language);
  }
  return languages;
}

void InstallLanguage(const QString& language) {
  // Every earlier translator is removed first, so no text from the previous language stays in
  // effect.
  for (const auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
  Installed().clear();
  InstalledName() = language;

  // For "en" the pattern is "*_en.qm", so every file for that language loads, whatever its prefix.
  const QString pattern = QStringLiteral("*_") + language + QStringLiteral(".qm");
  for (const QString& file : QDir(kResourceFolder).entryList({pattern}, QDir::Files, QDir::Name)) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(file, kResourceFolder)) Add(std::move(translator));
  }
  // Qt's own texts: "Ja"/"Nee" on a Dutch box, "Yes"/"No" on an English one.
  auto qt_own = std::make_unique<QTranslator>();
  // When no qtbase file for the language loads, Qt's built-in texts stay.
  if (qt_own->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    Add(std::move(qt_own));
  }
}

QString InstalledLanguage() { return InstalledName(); }

}  // namespace brixel
