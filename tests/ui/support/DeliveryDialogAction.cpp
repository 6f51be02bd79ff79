// Acting on a window that a handler shows modally, from inside that window's own event loop.
#include "support/DeliveryDialogAction.h"

#include <QApplication>

namespace brixel::test {

DeliveryDialogAction::DeliveryDialogAction(const QString& object_name, std::function<bool(QDialog*)> act)
    : object_name_(object_name), act_(std::move(act)), timer_(new QTimer(qApp)) {
  timer_->setInterval(5);
  QObject::connect(timer_, &QTimer::timeout, timer_, [this] { Poll(); });
  timer_->start();
}

DeliveryDialogAction::~DeliveryDialogAction() {
  if (timer_) delete timer_.data();
}

void DeliveryDialogAction::Poll() {
  if (done_) return;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(widget);
    if (dialog == nullptr || dialog->objectName() != object_name_ || !dialog->isVisible()) continue;
    if (!act_(dialog)) return;
    done_ = true;
    timer_->stop();
    return;
  }
}

}  // namespace brixel::test
