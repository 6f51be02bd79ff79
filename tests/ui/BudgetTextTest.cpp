// What a size budget did, in the words of the run's log and of step 3, in Dutch and in
// English: from the numbers the run reports.
#include <QTest>

#include "common/ui/Translations.h"
#include "conversion/ConversionRun.h"
#include "common/ui/QtText.h"
#include "conversion/ui/BudgetText.h"
#include "support/UiTestMain.h"

using namespace brixel;

// Needed for `BudgetOutcome` to be used as a `QTest` data column.
Q_DECLARE_METATYPE(brixel::BudgetOutcome)

namespace {

// Fills only the budget-related fields of the report; everything else keeps its defaults.
EncodeReport Report(BudgetOutcome budget, int quality, int width, int height, std::uint64_t bytes, std::uint64_t max_bytes) {
  EncodeReport report;
  report.budget = budget;
  report.quality = quality;
  report.width = width;
  report.height = height;
  report.bytes = bytes;
  report.max_bytes = max_bytes;
  return report;
}

// An output marked as written, under the given profile name, carrying the report.
OutputResult Written(const std::string& profile, const EncodeReport& report) {
  OutputResult output;
  output.profile_name = profile;
  output.written = true;
  output.encode = report;
  return output;
}

}  // namespace

class BudgetTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each test function and data row, so a row in English never leaves English installed
  // for the next.
  void cleanup() { InstallLanguage(QStringLiteral("nl")); }

  // The note is the text behind "Max. grootte: " or "Max. size: "; a budget that fits, or none at
  // all, gives empty text and an empty note.
  void OneOutput_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<BudgetOutcome>("budget");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("note");
    QTest::newRow("nl lowered") << "nl" << BudgetOutcome::Lowered << "kwaliteit 71" << "Max. grootte: kwaliteit 71";
    QTest::newRow("nl shrunk") << "nl" << BudgetOutcome::Shrunk << "verkleind tot 1180 x 664" << "Max. grootte: verkleind tot 1180 x 664";
    // Whole kB rounded up: 1500 bytes over a 1 kB budget never reads as within it.
    QTest::newRow("nl missed") << "nl" << BudgetOutcome::Missed << "past niet in 1 kB: verkleind tot 1180 x 664, 2 kB"
                               << "Max. grootte: past niet in 1 kB: verkleind tot 1180 x 664, 2 kB";
    QTest::newRow("nl fits") << "nl" << BudgetOutcome::Fits << "" << "";
    QTest::newRow("nl none") << "nl" << BudgetOutcome::NoBudget << "" << "";
    QTest::newRow("en lowered") << "en" << BudgetOutcome::Lowered << "quality 71" << "Max. size: quality 71";
    QTest::newRow("en shrunk") << "en" << BudgetOutcome::Shrunk << "resized to 1180 x 664" << "Max. size: resized to 1180 x 664";
    QTest::newRow("en missed") << "en" << BudgetOutcome::Missed << "does not fit in 1 kB: resized to 1180 x 664, 2 kB"
                               << "Max. size: does not fit in 1 kB: resized to 1180 x 664, 2 kB";
  }
  void OneOutput() {
    QFETCH(QString, language);
    QFETCH(BudgetOutcome, budget);
    QFETCH(QString, text);
    QFETCH(QString, note);
    InstallLanguage(language);
    // The same numbers for every row: quality 71, 1180 x 664, 1500 bytes against a budget of 1024,
    // which reads as 1 kB and 2 kB.
    const EncodeReport report = Report(budget, 71, 1180, 664, 1500, 1024);
    QCOMPARE(BudgetText(report), text);
    QCOMPARE(BudgetNote(report), note);
  }

  // The log line: the status line with every budget that acted in parentheses, each named
  // by its profile when the run had several.
  void LogLine() {
    PhotoResult result;
    // The "%1" and the apostrophe must come through unchanged, so the status line is copied as is
    // and not used as a format string.
    result.status_line = "Bezig met foto 1 van 1: /foto's/strand%1.jpg";
    result.outputs = {Written("Web", Report(BudgetOutcome::Lowered, 71, 1600, 900, 1000, 2048))};
    QCOMPARE(ConvertedLogLine(FromUtf8(result.status_line), result), QStringLiteral("Bezig met foto 1 van 1: /foto's/strand%1.jpg (kwaliteit 71)"));
    // With several outputs each acting budget is named by its profile and joined by "; "; the
    // output without a budget is left out.
    result.outputs.push_back(Written("Klein", Report(BudgetOutcome::NoBudget, 90, 320, 180, 1000, 0)));
    result.outputs.push_back(Written("Mail", Report(BudgetOutcome::Shrunk, 50, 800, 450, 1000, 2048)));
    QCOMPARE(ConvertedLogLine(FromUtf8(result.status_line), result),
             QStringLiteral("Bezig met foto 1 van 1: /foto's/strand%1.jpg (Web: kwaliteit 71; Mail: verkleind tot 800 x 450)"));
    // A budget that fits adds nothing, not even empty parentheses.
    result.outputs = {Written("", Report(BudgetOutcome::Fits, 90, 1600, 900, 1000, 2048))};
    QCOMPARE(ConvertedLogLine(FromUtf8(result.status_line), result), QStringLiteral("Bezig met foto 1 van 1: /foto's/strand%1.jpg"));
  }
};

BRIXEL_UI_TEST_MAIN(BudgetTextTest)
#include "BudgetTextTest.moc"
