// The general error report: shows an escaped handler error through the dialog service.
#include "common/ui/ErrorReport.h"

#include <QCoreApplication>
#include <QString>

#include "common/ui/ErrorWording.h"

namespace brixel {

void ReportCurrentException(Dialogs& dialogs) noexcept {
  QString text;
  try {
    throw;
  } catch (const std::exception& e) {
    text = UserText(e);
  } catch (...) {
    text = QCoreApplication::translate("brixel::ErrorReport", "Er is een onbekende fout opgetreden.");
  }
  try {
    dialogs.ReportError(text);
  } catch (...) {
    // Nothing sensible is left to do when even the report fails; the program goes on.
  }
}

}  // namespace brixel
