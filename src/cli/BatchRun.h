// Converting the photos of one brixel-batch call and reporting on each, in input order.
#pragma once

#include <ostream>

#include "cli/BatchOptions.h"

namespace brixel::cli {

// Converts every file of `options` into the output folder, `options.jobs` at a time, and
// writes one line per photo to `report` in input order (converted, skipped or failed, with
// the reason), then a summary line. Returns the exit status: 0 when every photo was
// converted, 1 when any was skipped or failed.
int RunBatch(const BatchOptions& options, std::ostream& report);

}  // namespace brixel::cli
