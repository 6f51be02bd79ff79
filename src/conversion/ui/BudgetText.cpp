// The budget's words for the log and step 3.
#include "conversion/ui/BudgetText.h"

#include <QCoreApplication>

#include "common/ui/QtText.h"
#include "conversion/ConversionRun.h"

namespace brixel {

namespace {

// Whole kB rounded up, as the budget counts them: a file over the budget never reads as within it.
qulonglong KiB(std::uint64_t bytes) { return (bytes + 1023) / 1024; }

}  // namespace

// Each outcome gets its own wording, and both NoBudget and Fits give an empty string, which the
// callers below treat as nothing to say. A Missed report of max_bytes 1000 and bytes 3000 reads
// "past niet in 1 kB: verkleind tot W x H, 3 kB", because KiB rounds 1000 up to 1 and 3000 up to
// 3.
QString BudgetText(const EncodeReport& report) {
  switch (report.budget) {
    case BudgetOutcome::NoBudget:
    case BudgetOutcome::Fits:
      return {};
    case BudgetOutcome::Lowered:
      return QCoreApplication::translate("brixel::BudgetText", "kwaliteit %1").arg(report.quality);
    case BudgetOutcome::Shrunk:
      return QCoreApplication::translate("brixel::BudgetText", "verkleind tot %1 x %2").arg(report.width).arg(report.height);
    case BudgetOutcome::Missed:
      return QCoreApplication::translate("brixel::BudgetText", "past niet in %1 kB: verkleind tot %2 x %3, %4 kB")
          .arg(KiB(report.max_bytes))
          .arg(report.width)
          .arg(report.height)
          .arg(KiB(report.bytes));
  }
  // Reached only for a budget value outside the listed cases; it reads like a photo without a
  // budget.
  return {};
}

QString BudgetNote(const EncodeReport& report) {
  const QString text = BudgetText(report);
  // An empty budget text stays empty, so a caller can test isEmpty() to decide whether to show a
  // note at all.
  return text.isEmpty() ? text : QCoreApplication::translate("brixel::BudgetText", "Max. grootte: %1").arg(text);
}

QString BudgetTextOf(const PhotoResult& result) {
  QStringList parts;
  // An output that was not written adds nothing, whatever its report says.
  for (const OutputResult& output : result.outputs) {
    const QString text = output.written ? BudgetText(output.encode) : QString();
    if (text.isEmpty()) continue;
    // The profile name is prefixed whenever the photo has more than one output, counting unwritten
    // ones too. So one acted-on budget out of two profiles still reads "Web: kwaliteit 71".
    parts.push_back(result.outputs.size() > 1
                        ? QCoreApplication::translate("brixel::BudgetText", "%1: %2").arg(FromUtf8(output.profile_name), text)
                        : text);
  }
  // With no parts the join is an empty string, which ConvertedLogLine reads as no budget.
  return parts.join(QStringLiteral("; "));
}

QString ConvertedLogLine(const QString& status, const PhotoResult& result) {
  const QString budget = BudgetTextOf(result);
  // Without budget text the status line is returned unchanged.
  return budget.isEmpty() ? status : QCoreApplication::translate("brixel::BudgetText", "%1 (%2)").arg(status, budget);
}

}  // namespace brixel
