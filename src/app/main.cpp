// Program entry of the desktop program.
#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>

#include "app/ConvertCommand.h"
#include "app/TFormMain.h"
#include "common/ui/Dialogs.h"
#include "app/QtDialogs.h"
#include "app/StartLanguage.h"
#include "common/ui/WheelFollowsPointer.h"

int main(int argc, char** argv) {
  int code = 0;
  {
    const QStringList process_arguments = brixel::ProcessArguments(argc, argv);  // before Qt takes its options
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brixel"));
    // No application display name: Qt would append it to every window title, and the message
    // boxes carry their own titles ("Waarschuwing", "Akkoord", ...).
    QApplication::setApplicationVersion(QStringLiteral(BRIXEL_VERSION));
    // Ties the windows to the desktop entry (its icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.brixel.Brixel"));

    // The windows' language, and with it Qt's own dialogs and buttons: `--lang` for this
    // start, else the one chosen in the settings window, else the desktop's. It is set before
    // the first window is made, since every window takes its texts when it is built.
    QTextStream errors(stderr);
    const QStringList arguments = brixel::InstallStartLanguage(
        brixel::ArgumentsWithFilesIntact(QApplication::arguments(), process_arguments), errors);
    brixel::WheelFollowsPointer::Install();

    brixel::QtDialogs dialogs;
    {
      brixel::TFormMain form_main(dialogs, arguments);
      form_main.show();
      code = app.exec();
    }  // the window has saved the settings, and its jobs have ended with it
  }    // the application hands what it put on the clipboard to the desktop
  // Background work nobody waits for any more (a thumbnail or preview still being decoded, a
  // server not answering) must not keep the closed program running, nor run on while the
  // libraries' static objects are taken down: the process ends here.
  std::fflush(nullptr);
  std::quick_exit(code);
}
