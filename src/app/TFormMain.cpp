// The main window: the three-step wizard of Brixel.
#include "app/TFormMain.h"

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName("FormMain");
  setWindowTitle("Brixel");
  resize(952, 659);
}
