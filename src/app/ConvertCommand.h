// The conversion a file manager's "Verkleinen met Brixel" asks for on the command line:
// `brixel --convert [--profile NAME] [--] FILES...`. Only the reading of the arguments lives
// here; the window puts the files in the selection and runs the wizard's own steps.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace brixel {

struct ConvertCommand {
  bool requested = false;          // "--convert" was given (and nothing was wrong)
  std::optional<QString> profile;  // "--profile NAME" or "--profile=NAME": that size profile alone
  QStringList files;               // the files and folders, as given, in their order
  // When the arguments cannot be used: the text that says why, naming the argument; the
  // other fields are then empty.
  QString error;
};

// Reads the arguments (the program name first). Without "--convert" (and without
// "--profile") nothing is requested and no argument is looked at: the program opens with
// the files named, as it always did. With it, every argument up to "--" is an option or a
// file; after "--" every argument is a file, even one that starts with "-". The options the
// program knows elsewhere (the custom-mode switch, "--lang LANGUAGE") are passed over; any
// other argument starting with "-" is an unknown option.
ConvertCommand ParseConvertCommand(const QStringList& arguments);

// The arguments as the process received them, read before QApplication takes out the
// options Qt handles itself ("-style NAME", "-reverse", ...).
QStringList ProcessArguments(int argc, const char* const* argv);

// The command line for the window: Qt's arguments up to the first "--", then every argument
// after it as the process received it. Qt takes its options out after "--" too, which would
// lose a file called "-reverse" (and the file after one called "-style").
QStringList ArgumentsWithFilesIntact(const QStringList& qt_arguments, const QStringList& process_arguments);

}  // namespace brixel
