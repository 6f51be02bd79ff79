// The main window: the three-step wizard of Brixel.
#pragma once

#include <QMainWindow>

class TFormMain : public QMainWindow {
  Q_OBJECT

 public:
  explicit TFormMain(QWidget* parent = nullptr);
};
