// What a size budget did to a photo, in the words of the run's log and of step 3: the run
// reports the numbers (EncodeReport), these texts word them.
#pragma once

#include <QString>

#include "imaging/encode/OutputEncoder.h"

namespace brixel {

struct PhotoResult;

// One output: "kwaliteit 71" (lowered to fit), "verkleind tot 1180 x 664" (made smaller at
// the floor quality), "past niet in 1 kB: verkleind tot 16 x 9, 3 kB" (even the smallest
// step is over the budget); empty without a budget or when the profile's quality fitted.
QString BudgetText(const EncodeReport& report);

// The line step 3 shows beside a result whose budget acted: "Max. grootte: kwaliteit 71".
QString BudgetNote(const EncodeReport& report);

// Every written output of a photo that had a budget, joined by "; "; with several profiles
// each is preceded by its profile's name ("Web: kwaliteit 71"). Empty when none.
QString BudgetTextOf(const PhotoResult& result);

// The log's line of a converted photo: its status line, with the budget text in
// parentheses after it when there is one.
QString ConvertedLogLine(const QString& status, const PhotoResult& result);

}  // namespace brixel
