// Acting on a window that a handler shows modally, from inside that window's own event loop.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

namespace brixel::test {

// Polls the event loop for a visible top-level dialog named `object_name` and runs `act` on
// it; `act` returns false when the dialog is not ready yet (a page still loading) and is
// then asked again. Acts once. The destructor stops a watch that never acted, so a failed
// test can not act on a later test's window.
class DeliveryDialogAction {
 public:
  DeliveryDialogAction(const QString& object_name, std::function<bool(QDialog*)> act);
  ~DeliveryDialogAction();
  DeliveryDialogAction(const DeliveryDialogAction&) = delete;
  DeliveryDialogAction& operator=(const DeliveryDialogAction&) = delete;

  bool Done() const { return done_; }

 private:
  void Poll();

  QString object_name_;
  std::function<bool(QDialog*)> act_;
  QPointer<QTimer> timer_;
  bool done_ = false;
};

}  // namespace brixel::test
