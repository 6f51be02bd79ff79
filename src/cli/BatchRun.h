// Converting the photos of one brixel-batch call and reporting on each, in input order.
#pragma once

#include <ostream>

#include "cli/BatchOptions.h"

namespace brixel::cli {

// Where a run reports. `report` takes the human lines (standard error); with --json, `json`
// takes one JSON line per photo (standard output). When `report` is a terminal of `columns`
// characters it also shows a progress bar, kept below the lines.
struct BatchOutput {
  std::ostream& report;
  std::ostream& json;
  bool report_is_terminal = false;
  int columns = 80;
};

// Converts every file of `options` into the output folder, `options.jobs` at a time, and
// reports each photo in input order: a line saying converted, skipped or failed (with the
// reason; with --quiet only the failures), then a summary line (not with --quiet). Returns
// the exit status: 0 when every photo was converted, 1 when any was skipped or failed.
int RunBatch(const BatchOptions& options, const BatchOutput& output);

}  // namespace brixel::cli
