// The busy state and review lock on their own: when the window stays busy after a window
// or command over it ends, and that every order reaches the buttons.
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

#include "common/ui/BusyGuard.h"
#include "common/ui/BusyState.h"
#include "support/UiTestMain.h"

using namespace brixel;

Q_DECLARE_METATYPE(BusyGuard::End)

class BusyStateTest : public QObject {
  Q_OBJECT

  // Stand-ins for the long jobs; only their identity counts.
  QObject conversion_run;
  QObject upload;

 private slots:
  // A window over the main window ends (its guard goes out of scope): the busy state it
  // gives back depends on its kind of guard and on the long jobs still running.
  void GuardEndsBusyUnlessAJobRuns_data() {
    QTest::addColumn<BusyGuard::End>("end");
    QTest::addColumn<bool>("conversion_running");
    QTest::addColumn<bool>("upload_started");
    QTest::addColumn<bool>("upload_ended");
    QTest::addColumn<bool>("busy_after");
    using End = BusyGuard::End;
    QTest::newRow("editor, nothing runs") << End::UnlessJobRunning << false << false << false << false;
    QTest::newRow("editor during a run") << End::UnlessJobRunning << true << false << false << true;
    QTest::newRow("editor during an upload") << End::UnlessJobRunning << false << true << false << true;
    QTest::newRow("editor after an upload") << End::UnlessJobRunning << false << true << true << false;
    QTest::newRow("editor, upload ended, run goes on") << End::UnlessJobRunning << true << true << true << true;
    QTest::newRow("a job's own guard while another runs") << End::Off << true << false << false << false;
  }
  void GuardEndsBusyUnlessAJobRuns() {
    QFETCH(BusyGuard::End, end);
    QFETCH(bool, conversion_running);
    QFETCH(bool, upload_started);
    QFETCH(bool, upload_ended);
    QFETCH(bool, busy_after);
    BusyState state;
    if (conversion_running) state.SetJobRunning(&conversion_run, true);
    if (upload_started) state.SetJobRunning(&upload, true);
    if (upload_ended) state.SetJobRunning(&upload, false);
    QSignalSpy orders(&state, &BusyState::BusySet);
    {
      const BusyGuard guard(state, end);
      QVERIFY(state.IsBusy());
    }
    QCOMPARE(state.IsBusy(), busy_after);
    QCOMPARE(orders.count(), 2);
    QCOMPARE(orders.at(0).at(0).toBool(), true);
    QCOMPARE(orders.at(1).at(0).toBool(), busy_after);
  }

  // An error that leaves the command still gives the busy state back.
  void GuardGivesBackOnAnError() {
    BusyState state;
    try {
      const BusyGuard guard(state);
      throw std::runtime_error("kapot");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(!state.IsBusy());
  }

  // The busy state and the lock share buttons: each order is passed on, also one that
  // repeats the state, so a button follows the last order of either kind.
  void EveryOrderIsPassedOn() {
    BusyState state;
    QSignalSpy busy_orders(&state, &BusyState::BusySet);
    QSignalSpy lock_orders(&state, &BusyState::ReviewLockSet);
    state.LockReviewButtons(true);
    state.SetBusy(false);
    state.SetBusy(false);
    state.LockReviewButtons(true);
    QCOMPARE(busy_orders.count(), 2);
    QCOMPARE(lock_orders.count(), 2);
    QVERIFY(state.ReviewButtonsLocked());
    QVERIFY(!state.IsBusy());
    state.LockReviewButtons(false);
    QVERIFY(!state.ReviewButtonsLocked());
    QCOMPARE(lock_orders.last().at(0).toBool(), false);
  }

  // A job that says twice that it runs is one job: one end is enough.
  void AJobCountsOnce() {
    BusyState state;
    state.SetJobRunning(&upload, true);
    state.SetJobRunning(&upload, true);
    QVERIFY(state.AnyJobRunning());
    state.SetJobRunning(&upload, false);
    QVERIFY(!state.AnyJobRunning());
    state.SetBusyUnlessRunning(false);
    QVERIFY(!state.IsBusy());
  }
};

BRIXEL_UI_TEST_MAIN(BusyStateTest)
#include "BusyStateTest.moc"
