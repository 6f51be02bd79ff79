// The general error report: a handler's uncaught error ends the handler and is shown to the
// user in a box titled with the application title; the program goes on.
#pragma once

#include <exception>
#include <utility>

#include "common/ui/Dialogs.h"

namespace brixel {

// Shows the text of the exception currently being handled through the dialog service.
// Call only inside a catch block.
void ReportCurrentException(Dialogs& dialogs) noexcept;

// Runs `body`; an exception that escapes it is reported and swallowed, so it never
// crosses Qt's event loop. Clean-up belongs in RAII guards inside `body`, which have
// run by the time the report is shown.
template <typename Body>
void RunGuarded(Dialogs& dialogs, Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
    ReportCurrentException(dialogs);
  }
}

}  // namespace brixel
