// Program entry of the desktop program.
#include <QApplication>

#include "app/TFormMain.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Brixel");
  QApplication::setApplicationDisplayName("Brixel");
  TFormMain form_main;
  form_main.show();
  return app.exec();
}
