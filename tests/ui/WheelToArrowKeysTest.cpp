// The wheel-to-arrow-key translation: over any control of the program's windows, vertical
// movement only, the focused control steps.
#include <QLabel>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "common/ui/WheelToArrowKeys.h"
#include "support/UiTestMain.h"

using namespace brixel;

// Registers Qt::ScrollPhase as a metatype so it can serve as a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Qt::ScrollPhase)

namespace {

// Counts the wheel events that get past the application filter to a widget.
struct WheelCounter : QObject {
  // Wheel events the widget itself received; it stays 0 when the application-wide translation
  // consumed the event before it got here.
  int wheels = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Wheel) ++wheels;
    // Returning false lets every counted event go on to the widget, so counting never changes what
    // the widget does with it.
    return false;
  }
};

}  // namespace

class WheelToArrowKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // One row per wheel event. The list starts at row 2 and the spin box at 5, so a step up on the
  // list gives row 1 and a step down gives row 3. A step up with the spin box focused gives 6. A
  // row where left_alone is true expects both unchanged.
  void WheelStepsTheFocusedControl_data() {
    QTest::addColumn<QString>("under_pointer");  // objectName of the widget the wheel is sent to
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<Qt::ScrollPhase>("phase");
    QTest::addColumn<int>("list_row");     // afterwards; it starts at 2
    QTest::addColumn<int>("spin_value");   // afterwards; it starts at 5
    QTest::addColumn<bool>("left_alone");  // the wheel event reaches the widget itself

    // A default QPoint is (0, 0); it stands for "no angle delta" or "no pixel delta" in the rows
    // below.
    const QPoint none;
    const auto wheel = Qt::NoScrollPhase;
    QTest::newRow("over a label: up") << "label"
                                      << "list" << QPoint(0, 120) << none << wheel << 1 << 5 << false;
    QTest::newRow("over a text field: down") << "text"
                                             << "list" << QPoint(0, -120) << none << wheel << 3 << 5 << false;
    QTest::newRow("over the list itself") << "list"
                                          << "list" << QPoint(0, -120) << none << wheel << 3 << 5 << false;
    QTest::newRow("over the list, the spin box focused")
        << "list"
        << "spin" << QPoint(0, 120) << none << wheel << 2 << 6 << false;
    // Both deltas are zero and there is no phase, yet the list still steps down: 2 becomes 3.
    QTest::newRow("a notch of 0 counts as down") << "label"
                                                 << "list" << none << none << wheel << 3 << 5 << false;
    QTest::newRow("horizontal tilt is left alone")
        << "text"
        << "list" << QPoint(120, 0) << none << wheel << 2 << 5 << true;
    // With (-90, 30) the horizontal part is larger than the vertical one, so the swipe counts as
    // sideways and passes through.
    QTest::newRow("mostly sideways swipe is left alone")
        << "text"
        << "list" << QPoint(-90, 30) << none << Qt::ScrollUpdate << 2 << 5 << true;
    // The three gesture phases with zero movement in both deltas must reach the widget untouched.
    QTest::newRow("gesture begin without movement")
        << "text"
        << "list" << none << none << Qt::ScrollBegin << 2 << 5 << true;
    QTest::newRow("gesture end without movement")
        << "text"
        << "list" << none << none << Qt::ScrollEnd << 2 << 5 << true;
    QTest::newRow("gesture step without movement")
        << "text"
        << "list" << none << none << Qt::ScrollUpdate << 2 << 5 << true;
    // Only a pixel delta is given: (0, 7) is positive, so it counts as up and the row goes from 2
    // to 1.
    QTest::newRow("touchpad pixels only, up")
        << "text"
        << "list" << none << QPoint(0, 7) << Qt::ScrollUpdate << 1 << 5 << false;
    // Momentum after a gesture still steps the focused control: angle (0, -15) is down, so row 2
    // becomes 3.
    QTest::newRow("momentum after the gesture, down")
        << "label"
        << "list" << QPoint(0, -15) << QPoint(0, -4) << Qt::ScrollMomentum << 3 << 5 << false;
  }
  void WheelStepsTheFocusedControl() {
    QFETCH(QString, under_pointer);
    QFETCH(QString, focused);
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(Qt::ScrollPhase, phase);
    QFETCH(int, list_row);
    QFETCH(int, spin_value);
    QFETCH(bool, left_alone);
    // The translation stays installed for the whole test function and is deleted when it ends.
    std::unique_ptr<WheelToArrowKeys> filter(WheelToArrowKeys::Install());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Wiel"));
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QTreeWidget;
    list->setObjectName(QStringLiteral("list"));
    for (int i = 0; i < 5; ++i) list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    auto* label = new QLabel(QStringLiteral("Uitleg"));
    label->setObjectName(QStringLiteral("label"));
    // Two hundred lines give the text field room to scroll, so the last check can tell a consumed
    // wheel from a scrolled one.
    auto* text = new QTextEdit(QStringLiteral("regel\n").repeated(200));
    text->setObjectName(QStringLiteral("text"));
    auto* spin = new QSpinBox;
    spin->setObjectName(QStringLiteral("spin"));
    spin->setValue(5);
    for (QWidget* w : {static_cast<QWidget*>(list), static_cast<QWidget*>(label), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(spin)}) {
      layout->addWidget(w);
    }
    window.show();
    // The window must be exposed and then activated before setFocus can give a control real
    // keyboard focus.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // Every row's expected list_row is measured from this starting row, 2.
    list->setCurrentItem(list->topLevelItem(2));
    QWidget* focus_widget = window.findChild<QWidget*>(focused);
    focus_widget->setFocus();
    // QTRY_VERIFY keeps polling because focus can arrive through the event loop rather than at
    // once.
    QTRY_VERIFY(focus_widget->hasFocus());

    QWidget* target = window.findChild<QWidget*>(under_pointer);
    // Scroll areas take their wheel events on the viewport, so the event goes there and the
    // counter watches the viewport too.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    WheelCounter counter;
    // A filter on the widget runs after the application's filters, so it only counts events the
    // translation let through.
    target->installEventFilter(&counter);
    const int text_scroll = text->verticalScrollBar()->value();
    const QPointF pos(5, 5);
    // The arguments are the local and global position, the pixel delta, the angle delta, no
    // buttons, no modifiers, the row's phase and no inversion.
    QWheelEvent event(pos, target->mapToGlobal(pos), pixels, angle, Qt::NoButton, Qt::NoModifier, phase,
                      false);
    // sendEvent delivers the event before it returns, so every effect can be checked right after
    // it.
    QApplication::sendEvent(target, &event);

    QCOMPARE(counter.wheels, left_alone ? 1 : 0);
    QCOMPARE(list->indexOfTopLevelItem(list->currentItem()), list_row);
    QCOMPARE(spin->value(), spin_value);
    // Only when the event was used up: the text field must not have scrolled away from the value
    // saved before sending.
    if (!left_alone) QCOMPARE(text->verticalScrollBar()->value(), text_scroll);  // used up, not scrolled
  }
};

// Supplies the test program's main function for this class.
BRIXEL_UI_TEST_MAIN(WheelToArrowKeysTest)
#include "WheelToArrowKeysTest.moc"
