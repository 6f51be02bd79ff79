// The wheel acts on the control under the pointer: lists, text and pages scroll, the photo
// lists step their selected row, and a drop-down list, spin field or slider changes only
// while it also has the keyboard focus. The wheel is delivered to the window, which finds
// the control under the pointer as it does for a wheel from the window system.
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "WizardTestSupport.h"
#include "common/ui/WheelFollowsPointer.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

Q_DECLARE_METATYPE(Qt::ScrollPhase)

namespace {

// Turns the wheel with the pointer in the middle of `under`, through its window.
void TurnWheel(QWidget* under, QPoint angle, QPoint pixels = {}, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
  QWidget* window = under->window();
  const QPoint local = under->rect().center();
  QWheelEvent wheel(QPointF(under->mapTo(window, local)), QPointF(under->mapToGlobal(local)), pixels, angle,
                    Qt::NoButton, Qt::NoModifier, phase, false);
  QApplication::sendEvent(window->windowHandle(), &wheel);
}

// A window with one control of each kind: a row-stepping list, a plain list, a text, a label
// (empty space), and a scrolling page that holds a drop-down list, a spin field and a slider.
struct WheelWindow {
  QWidget window;
  QTreeWidget* rows = new QTreeWidget;
  QTreeWidget* list = new QTreeWidget;
  QTextEdit* text = new QTextEdit(QStringLiteral("regel\n").repeated(200));
  QScrollArea* page = new QScrollArea;
  QLabel* label = new QLabel(QStringLiteral("Uitleg"));
  QComboBox* combo = new QComboBox;
  QSpinBox* spin = new QSpinBox;
  QSlider* slider = new QSlider(Qt::Horizontal);

  WheelWindow() {
    window.setWindowTitle(QStringLiteral("Wiel"));
    window.resize(700, 600);
    auto* layout = new QHBoxLayout(&window);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);
    rows->setObjectName(QStringLiteral("rows"));
    for (int i = 0; i < 5; ++i) rows->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    WheelFollowsPointer::StepRowsByWheel(rows);
    list->setObjectName(QStringLiteral("list"));
    for (int i = 0; i < 300; ++i) list->addTopLevelItem(new QTreeWidgetItem(QStringList{QString::number(i)}));
    text->setObjectName(QStringLiteral("text"));
    label->setObjectName(QStringLiteral("label"));
    for (QWidget* w : {static_cast<QWidget*>(rows), static_cast<QWidget*>(list), static_cast<QWidget*>(text),
                       static_cast<QWidget*>(label)}) {
      left->addWidget(w);
    }

    page->setObjectName(QStringLiteral("page"));
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    form->addSpacing(800);
    combo->setObjectName(QStringLiteral("combo"));
    combo->addItems({QStringLiteral("Geen"), QStringLiteral("Zonder locatie"), QStringLiteral("Alles")});
    combo->setCurrentIndex(1);
    spin->setObjectName(QStringLiteral("spin"));
    spin->setValue(5);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setRange(0, 100);
    slider->setValue(50);
    for (QWidget* w : {static_cast<QWidget*>(combo), static_cast<QWidget*>(spin), static_cast<QWidget*>(slider)}) {
      form->addWidget(w);
    }
    form->addSpacing(800);
    page->setWidget(content);
    page->setWidgetResizable(true);
    layout->addWidget(page);
  }

  // The value of every control, and the scroll position of every scrolling one.
  QMap<QString, int> State() const {
    return {{"rows", rows->indexOfTopLevelItem(rows->currentItem())},
            {"list", list->verticalScrollBar()->value()},
            {"text", text->verticalScrollBar()->value()},
            {"page", page->verticalScrollBar()->value()},
            {"combo", combo->currentIndex()},
            {"spin", spin->value()},
            {"slider", slider->value()}};
  }
};

// What changed between two states: "rows=1" for a value, "page scrolled" for a scroll.
QString Changes(const QMap<QString, int>& before, const QMap<QString, int>& after) {
  QStringList changes;
  for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
    if (before.value(it.key()) == it.value()) continue;
    const bool scrolls = it.key() == "list" || it.key() == "text" || it.key() == "page";
    changes.push_back(scrolls ? it.key() + " scrolled" : it.key() + "=" + QString::number(it.value()));
  }
  return changes.join(QStringLiteral(", "));
}

}  // namespace

class WheelFollowsPointerTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { RemoveSettings(); }

  void WheelActsWhereThePointerIs_data() {
    QTest::addColumn<QString>("under_pointer");  // objectName; "page bar" is the page's scroll bar
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<QPoint>("pixels");
    QTest::addColumn<Qt::ScrollPhase>("phase");
    QTest::addColumn<QString>("changes");  // see Changes(); rows start at 2, combo 1, spin 5, slider 50

    const QPoint none;
    const QPoint up(0, 120);
    const QPoint down(0, -120);
    const auto wheel = Qt::NoScrollPhase;
    // The row-stepping list under the pointer moves its row, whatever has the focus.
    QTest::newRow("photo list, away from the user: up") << "rows" << "spin" << up << none << wheel << "rows=1";
    QTest::newRow("photo list, towards the user: down") << "rows" << "combo" << down << none << wheel << "rows=3";
    QTest::newRow("photo list, a notch of 0 counts as down") << "rows" << "rows" << none << none << wheel << "rows=3";
    QTest::newRow("photo list, touchpad pixels only, up")
        << "rows" << "text" << none << QPoint(0, 7) << Qt::ScrollUpdate << "rows=1";
    QTest::newRow("photo list, momentum after the gesture, down")
        << "rows" << "rows" << QPoint(0, -15) << QPoint(0, -4) << Qt::ScrollMomentum << "rows=3";
    QTest::newRow("photo list, horizontal tilt is no row step")
        << "rows" << "rows" << QPoint(120, 0) << none << wheel << "";
    QTest::newRow("photo list, mostly sideways swipe is no row step")
        << "rows" << "rows" << QPoint(-90, 30) << none << Qt::ScrollUpdate << "";
    QTest::newRow("photo list, gesture begin without movement")
        << "rows" << "rows" << none << none << Qt::ScrollBegin << "";
    QTest::newRow("photo list, gesture end without movement") << "rows" << "rows" << none << none << Qt::ScrollEnd << "";
    QTest::newRow("photo list, gesture step without movement")
        << "rows" << "rows" << none << none << Qt::ScrollUpdate << "";
    // Other lists and text scroll; the focused photo list stays where it is.
    QTest::newRow("a list scrolls") << "list" << "rows" << down << none << wheel << "list scrolled";
    QTest::newRow("a text scrolls") << "text" << "rows" << up << none << wheel << "text scrolled";
    // Empty space: nothing changes, the focused value control keeps its value.
    QTest::newRow("empty space with the drop-down list focused") << "label" << "combo" << down << none << wheel << "";
    QTest::newRow("empty space with the spin field focused") << "label" << "spin" << up << none << wheel << "";
    QTest::newRow("empty space with the slider focused") << "label" << "slider" << down << none << wheel << "";
    // A value control under the pointer changes only with the focus; without it the page scrolls.
    QTest::newRow("drop-down list without the focus") << "combo" << "rows" << down << none << wheel << "page scrolled";
    QTest::newRow("drop-down list with the focus") << "combo" << "combo" << down << none << wheel << "combo=2";
    QTest::newRow("spin field without the focus") << "spin" << "combo" << up << none << wheel << "page scrolled";
    QTest::newRow("spin field with the focus") << "spin" << "spin" << up << none << wheel << "spin=6";
    QTest::newRow("slider without the focus") << "slider" << "spin" << up << none << wheel << "page scrolled";
    QTest::newRow("slider with the focus") << "slider" << "slider" << up << none << wheel << "slider=53";
    QTest::newRow("a scroll bar scrolls whatever has the focus")
        << "page bar" << "combo" << down << none << wheel << "page scrolled";
  }
  void WheelActsWhereThePointerIs() {
    QFETCH(QString, under_pointer);
    QFETCH(QString, focused);
    QFETCH(QPoint, angle);
    QFETCH(QPoint, pixels);
    QFETCH(Qt::ScrollPhase, phase);
    QFETCH(QString, changes);
    std::unique_ptr<WheelFollowsPointer> filter(WheelFollowsPointer::Install());

    WheelWindow w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.window.activateWindow();
    w.rows->setCurrentItem(w.rows->topLevelItem(2));
    // Every scrolling control starts in the middle, so it can move either way; the page
    // shows its controls.
    for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(w.list), static_cast<QAbstractScrollArea*>(w.text)}) {
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum() / 2);
    }
    w.page->ensureWidgetVisible(w.combo, 0, 120);
    QVERIFY(w.page->verticalScrollBar()->value() > 0);
    QVERIFY(w.page->verticalScrollBar()->value() < w.page->verticalScrollBar()->maximum());
    QWidget* focus_widget = w.window.findChild<QWidget*>(focused);
    focus_widget->setFocus();
    QTRY_VERIFY(focus_widget->hasFocus());

    QWidget* under = under_pointer == "page bar" ? w.page->verticalScrollBar() : w.window.findChild<QWidget*>(under_pointer);
    const QMap<QString, int> before = w.State();
    TurnWheel(under, angle, pixels, phase);
    QCOMPARE(Changes(before, w.State()), changes);
    QVERIFY(focus_widget->hasFocus());
  }

  // Qt gives a drop-down list or spin field the focus when the wheel turns over it, after
  // which the wheel would change it; the program's controls do not take the focus that way.
  void WheelGivesNoValueControlTheFocus() {
    auto made_before = std::make_unique<QSpinBox>();
    QCOMPARE(made_before->focusPolicy(), Qt::WheelFocus);
    std::unique_ptr<WheelFollowsPointer> filter(WheelFollowsPointer::Install());
    QCOMPARE(made_before->focusPolicy(), Qt::StrongFocus);

    auto opened = OpenForm();
    const QList<QWidget*> controls = opened->form->findChildren<QWidget*>();
    int value_controls = 0;
    for (QWidget* control : controls) {
      if (!qobject_cast<QComboBox*>(control) && !qobject_cast<QAbstractSpinBox*>(control)) continue;
      ++value_controls;
      QVERIFY2(control->focusPolicy() != Qt::WheelFocus, qPrintable(control->objectName()));
    }
    QVERIFY(value_controls > 0);
  }

  // The main window's own controls: the photo lists step, the thumbnails scroll, and
  // "Metagegevens" keeps its value unless it is focused and under the pointer.
  void MainWindowControls_data() {
    QTest::addColumn<QString>("under_pointer");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("selection_row");   // afterwards; it starts at 2
    QTest::addColumn<bool>("thumbnails_scroll");
    QTest::addColumn<int>("metadata");        // afterwards; it starts at 1, "Zonder locatie"
    QTest::addColumn<int>("result_row");      // afterwards; it starts at 2

    QTest::newRow("selection list: up") << "ListView1" << "VirtualEel1Thumbnails" << 120 << 1 << false << 1 << 2;
    QTest::newRow("selection list: down") << "ListView1" << "VirtualExplorerTree1" << -120 << 3 << false << 1 << 2;
    QTest::newRow("thumbnails scroll, the focused selection list stays")
        << "VirtualEel1Thumbnails" << "ListView1" << -120 << 2 << true << 1 << 2;
    QTest::newRow("empty space of step 2 leaves Metagegevens alone")
        << "lblMetadata" << "cmbMetadata" << -120 << 2 << false << 1 << 2;
    QTest::newRow("Metagegevens under the pointer without the focus")
        << "cmbMetadata" << "ListView1" << -120 << 2 << false << 1 << 2;
    QTest::newRow("Metagegevens under the pointer with the focus")
        << "cmbMetadata" << "cmbMetadata" << -120 << 2 << false << 2 << 2;
    QTest::newRow("result list: down") << "ListView3" << "ListView1" << -120 << 2 << false << 1 << 3;
  }
  void MainWindowControls() {
    QFETCH(QString, under_pointer);
    QFETCH(QString, focused);
    QFETCH(int, delta);
    QFETCH(int, selection_row);
    QFETCH(bool, thumbnails_scroll);
    QFETCH(int, metadata);
    QFETCH(int, result_row);
    std::unique_ptr<WheelFollowsPointer> filter(WheelFollowsPointer::Install());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QStringList names;
    for (int i = 0; i < 80; ++i) {
      names.push_back(QStringLiteral("foto%1.jpg").arg(i, 2, 10, QLatin1Char('0')));
      WritePhoto(folder.filePath(names.back()), QSize(8, 8));
    }
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    opened->form->resize(900, 700);
    BrowseTo(form, folder.path());
    SelectPhotos(form, {folder.filePath(names.at(0)), folder.filePath(names.at(1)), folder.filePath(names.at(2)),
                        folder.filePath(names.at(3)), folder.filePath(names.at(4))});
    auto* selection = Control<QTreeWidget>(form, "ListView1");
    selection->setCurrentItem(selection->topLevelItem(2));
    auto* results = Control<QTreeWidget>(form, "ListView3");
    for (int i = 0; i < 5; ++i) AddPhotoRow(results, names.at(i), QStringLiteral("1,0 kB"), folder.path(), {});
    results->setCurrentItem(results->topLevelItem(2));
    auto* metadata_combo = Control<QComboBox>(form, "cmbMetadata");
    metadata_combo->setCurrentIndex(1);
    auto* thumbnails = Control<QAbstractItemView>(form, "VirtualEel1Thumbnails");

    // The page that holds the control under the pointer is the one on screen.
    QWidget* under = Control<QWidget>(form, qPrintable(under_pointer));
    if (under_pointer == "ListView3") {
      Control<QStackedWidget>(form, "Notebook1")->setCurrentIndex(1);
    } else if (under_pointer == "lblMetadata" || under_pointer == "cmbMetadata") {
      GoToStep2(form);
      QVERIFY(metadata_combo->isVisible());
    }
    QTRY_VERIFY(under->isVisible());
    QTRY_VERIFY(thumbnails->verticalScrollBar()->maximum() > 0 || under != thumbnails);
    form.activateWindow();
    QWidget* focus_widget = Control<QWidget>(form, qPrintable(focused));
    focus_widget->setFocus();
    QTRY_VERIFY(focus_widget->hasFocus());
    const int thumbnails_scrolled = thumbnails->verticalScrollBar()->value();

    TurnWheel(under, QPoint(0, delta));
    QCOMPARE(selection->indexOfTopLevelItem(selection->currentItem()), selection_row);
    QCOMPARE(thumbnails->verticalScrollBar()->value() != thumbnails_scrolled, thumbnails_scroll);
    QCOMPARE(metadata_combo->currentIndex(), metadata);
    QCOMPARE(results->indexOfTopLevelItem(results->currentItem()), result_row);
  }
};

BRIXEL_UI_TEST_MAIN(WheelFollowsPointerTest)
#include "WheelFollowsPointerTest.moc"
