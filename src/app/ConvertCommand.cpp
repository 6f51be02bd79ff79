// Reading `brixel --convert [--profile NAME] [--] FILES...` from the command line.
#include "app/ConvertCommand.h"

#include <QCoreApplication>

#include "app/TFormMain.h"

namespace brixel {

namespace {

const QLatin1String kConvert("--convert");
const QLatin1String kProfile("--profile");
const QLatin1String kLanguage("--lang");
const QLatin1String kEndOfOptions("--");

// Every refusal ends with the form of the command, so the person sees how to mend it.
ConvertCommand Refused(const QString& reason) {
  ConvertCommand command;
  command.error = reason + QStringLiteral("\n\r") +
                  QCoreApplication::translate("brixel::ConvertCommand",
                                              "Gebruik: brixel --convert [--profile NAAM] [--] BESTANDEN...");
  return command;
}

// The value of "--option=value", or nothing when `argument` is not that option in this form.
std::optional<QString> InlineValue(const QString& argument, QLatin1String option) {
  if (!argument.startsWith(option) || argument.size() <= option.size() ||
      argument.at(option.size()) != QLatin1Char('=')) {
    return std::nullopt;
  }
  return argument.mid(option.size() + 1);
}

bool Mentions(const QStringList& arguments, QLatin1String option) {
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    if (argument == kEndOfOptions) return false;
    if (argument == option || InlineValue(argument, option)) return true;
  }
  return false;
}

}  // namespace

ConvertCommand ParseConvertCommand(const QStringList& arguments) {
  const auto missing_profile_name = [] {
    return Refused(QCoreApplication::translate("brixel::ConvertCommand",
                                               "Na \"--profile\" ontbreekt de naam van een afmeting."));
  };
  ConvertCommand command;
  if (!Mentions(arguments, kConvert)) {
    // Without a conversion a profile means nothing; everything else stays as it was.
    if (Mentions(arguments, kProfile)) {
      return Refused(QCoreApplication::translate("brixel::ConvertCommand",
                                                 "\"--profile\" werkt alleen samen met \"--convert\"."));
    }
    return command;
  }

  bool files_only = false;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // A lone "-" is a file name here: the program reads no photos from standard input.
    const bool looks_like_option = argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-");
    if (files_only) {
      command.files.push_back(argument);
    } else if (argument == kEndOfOptions) {
      files_only = true;
    } else if (TFormMain::IsCustomModeSwitch(argument) || argument == kConvert ||
               InlineValue(argument, kLanguage)) {
      // Known: the custom mode ("/custom=meridox" looks like a path) and the language,
      // which the program takes from the command line elsewhere; the conversion itself.
    } else if (!looks_like_option) {
      command.files.push_back(argument);
    } else if (argument == kLanguage) {
      ++i;  // its value
    } else if (argument == kProfile) {
      // The next argument is the name, whatever it looks like: a profile may be called "-5".
      if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
        return missing_profile_name();
      }
      command.profile = arguments.at(++i);
    } else if (const std::optional<QString> name = InlineValue(argument, kProfile)) {
      if (name->isEmpty()) return missing_profile_name();
      command.profile = *name;
    } else {
      return Refused(QCoreApplication::translate("brixel::ConvertCommand", "De optie \"%1\" is onbekend.")
                         .arg(argument));
    }
  }
  if (command.files.isEmpty()) {
    return Refused(QCoreApplication::translate(
        "brixel::ConvertCommand", "Na \"--convert\" ontbreken de foto's die verkleind moeten worden."));
  }
  command.requested = true;
  return command;
}

QStringList ProcessArguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

QStringList ArgumentsWithFilesIntact(const QStringList& qt_arguments, const QStringList& process_arguments) {
  const qsizetype qt_end = qt_arguments.indexOf(kEndOfOptions);
  const qsizetype process_end = process_arguments.indexOf(kEndOfOptions);
  if (qt_end < 0 || process_end < 0) return qt_arguments;
  return qt_arguments.mid(0, qt_end + 1) + process_arguments.mid(process_end + 1);
}

}  // namespace brixel
