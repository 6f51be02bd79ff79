// What the program remembers of its window and of step 2 from one start to the next: the
// window's place, size and maximized state, step 1's splitters, step 2's target and naming
// choices; and the first start's placement when the remembered place is unusable.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTest>
#include <memory>

#include "app/WindowPlacement.h"
#include "conversion/ui/ConversionOptionsPage.h"
#include "selection/ui/SelectionPage.h"
#include "settings/IniFile.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// What a window shows of the remembered state.
struct Shown {
  QRect area;
  int tree_width = 0;
  int selection_height = 0;
};

Shown ShownBy(TFormMain& form) {
  return {form.geometry(), Control<QSplitter>(form, "Splitter1")->sizes().value(0),
          Control<QSplitter>(form, "Splitter2")->sizes().value(1)};
}

// Closes the window as the person does, which saves the settings.
void CloseWindow(std::unique_ptr<OpenedForm>& opened) {
  QVERIFY(opened->form->close());
  QVERIFY2(opened->dialogs.Unspent().isEmpty(), qPrintable(opened->dialogs.Unspent()));
  QVERIFY(opened->dialogs.Calls().isEmpty());
  opened.reset();
}

void WriteSettingsFile(const QByteArray& content) {
  QVERIFY(QDir().mkpath(SettingsFolder()));
  QFile file(SettingsFile());
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace

class RememberedStateTest : public QObject {
  Q_OBJECT

 private:
  // The first start's window, taken once: its area and splitters are what every unusable
  // remembered state falls back to.
  Shown first_start_;

  QRect Available() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

 private slots:
  void initTestCase() {
    RemoveSettings();
    auto opened = OpenForm();
    first_start_ = ShownBy(*opened->form);
    QVERIFY(first_start_.area.isValid());
    QVERIFY(first_start_.tree_width > 0);
    QVERIFY(first_start_.selection_height > 0);
  }
  void init() { RemoveSettings(); }

  // The window, its splitters and step 2's choices, changed in one lifetime, come back in the
  // next, which shares the settings folder.
  void WindowAndChoicesComeBackAtTheNextStart() {
    const QRect available = Available();
    const QRect chosen(available.x() + 13, available.y() + 17, 660, 500);
    QVERIFY(available.contains(chosen));
    {
      auto opened = OpenForm();
      TFormMain& form = *opened->form;
      form.setGeometry(chosen);
      QCOMPARE(form.geometry(), chosen);
      QSplitter* tree_splitter = Control<QSplitter>(form, "Splitter1");
      QSplitter* page_splitter = Control<QSplitter>(form, "Splitter2");
      const int tree_total = tree_splitter->sizes().value(0) + tree_splitter->sizes().value(1);
      const int page_total = page_splitter->sizes().value(0) + page_splitter->sizes().value(1);
      tree_splitter->setSizes({150, tree_total - 150});
      page_splitter->setSizes({page_total - 170, 170});
      QCOMPARE(form.Selection().FolderTreeWidth(), 150);
      QCOMPARE(form.Selection().SelectionAreaHeight(), 170);

      // Step 2's choices reach the settings when a conversion is confirmed.
      Control<QRadioButton>(form, "RadioTargetSame")->click();
      Control<QRadioButton>(form, "RadioRenameGenerate")->click();
      Control<QLineEdit>(form, "editPrefix")->setText("vak");
      Control<QSpinBox>(form, "editIncrement")->setValue(-7);
      Control<QLineEdit>(form, "editAppendix")->setText("_nl");
      Control<QComboBox>(form, "cmbExtension")->setCurrentText(".JPEG");
      Control<QCheckBox>(form, "chkInclBestandsnaam")->setChecked(true);
      form.Options().StoreTargetAndNamingSettings(form.Settings());
      CloseWindow(opened);
    }
    const QString stored = QString::fromUtf8(FileBytes(SettingsFile()));
    QVERIFY2(stored.contains(QStringLiteral("\nWindowWidth=660\n")), qPrintable(stored));
    QVERIFY2(stored.contains(QStringLiteral("\nNamePrefix=vak\n")), qPrintable(stored));

    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    QCOMPARE(form.geometry(), chosen);
    QVERIFY(!form.isMaximized());
    QCOMPARE(form.Selection().FolderTreeWidth(), 150);
    QCOMPARE(form.Selection().SelectionAreaHeight(), 170);
    QVERIFY(Control<QRadioButton>(form, "RadioTargetSame")->isChecked());
    QVERIFY(Control<QLineEdit>(form, "editExportMap")->isReadOnly());  // as after a click on it
    QVERIFY(Control<QRadioButton>(form, "RadioRenameGenerate")->isChecked());
    QVERIFY(!Control<QFrame>(form, "panelRename")->isHidden());
    QCOMPARE(Control<QLineEdit>(form, "editPrefix")->text(), QStringLiteral("vak"));
    QCOMPARE(Control<QSpinBox>(form, "editIncrement")->value(), -7);
    QCOMPARE(Control<QLineEdit>(form, "editAppendix")->text(), QStringLiteral("_nl"));
    QCOMPARE(Control<QComboBox>(form, "cmbExtension")->currentText(), QStringLiteral(".JPEG"));
    QVERIFY(Control<QCheckBox>(form, "chkInclBestandsnaam")->isChecked());
    QCOMPARE(Control<QLabel>(form, "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: vakbestandsnaam-7_nl.JPEG"));
    CloseWindow(opened);
  }

  // The sub-folder mode comes back with the name typed for it.
  void SubFolderComesBackWithItsName() {
    {
      auto opened = OpenForm();
      TFormMain& form = *opened->form;
      Control<QRadioButton>(form, "RadioTargetSubmap")->click();
      Control<QLineEdit>(form, "editExportMap")->setText(QStringLiteral("klein & snel"));
      form.Options().StoreTargetAndNamingSettings(form.Settings());
      CloseWindow(opened);
    }
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    QVERIFY(Control<QRadioButton>(form, "RadioTargetSubmap")->isChecked());
    QCOMPARE(Control<QLineEdit>(form, "editExportMap")->text(), QStringLiteral("klein & snel"));
    QVERIFY(!Control<QLineEdit>(form, "editExportMap")->isReadOnly());
    CloseWindow(opened);
  }

  // A window closed maximized opens maximized, and keeps the size it had before it was
  // maximized for when it is made normal again.
  void MaximizedWindowComesBackMaximized() {
    const QRect available = Available();
    const QRect chosen(available.x() + 5, available.y() + 5, 680, 490);
    {
      auto opened = OpenForm();
      opened->form->setGeometry(chosen);
      opened->form->showMaximized();
      QTRY_VERIFY(opened->form->isMaximized());
      CloseWindow(opened);
    }
    auto opened = OpenForm();
    QVERIFY(opened->form->isMaximized());
    QCOMPARE(opened->form->Settings().WindowWidth, chosen.width());
    QCOMPARE(opened->form->Settings().WindowHeight, chosen.height());
    opened->form->showNormal();
    QTRY_COMPARE(opened->form->geometry().size(), chosen.size());
    CloseWindow(opened);
  }

  // A settings file of an earlier version has none of the new keys; a remembered place may
  // lie on a monitor that is no longer there, or no longer fit the screen. Each time the
  // window opens as at a first start.
  void UnusableRememberedStateGivesTheFirstStart_data() {
    QTest::addColumn<QByteArray>("settings");
    QTest::addRow("file without the new keys") << QByteArray("[Settings]\nPhotodelay=100\nFastResize=0\n");
    QTest::addRow("monitor gone (right)")
        << QByteArray("[Settings]\nWindowLeft=4000\nWindowTop=100\nWindowWidth=800\nWindowHeight=600\n");
    QTest::addRow("monitor gone (left)")
        << QByteArray("[Settings]\nWindowLeft=-1900\nWindowTop=0\nWindowWidth=700\nWindowHeight=500\n");
    QTest::addRow("partly off the screen")
        << QByteArray("[Settings]\nWindowLeft=300\nWindowTop=-200\nWindowWidth=700\nWindowHeight=500\n");
    QTest::addRow("larger than the screen")
        << QByteArray("[Settings]\nWindowLeft=0\nWindowTop=0\nWindowWidth=30000\nWindowHeight=20000\n");
    QTest::addRow("no size") << QByteArray("[Settings]\nWindowLeft=10\nWindowTop=10\nWindowWidth=0\nWindowHeight=0\n");
    QTest::addRow("hand-edited nonsense")
        << QByteArray("[Settings]\nWindowLeft=x\nWindowWidth=-5\nFolderTreeWidth=-1\nSelectionHeight=abc\n"
                      "TargetMode=9\nNamingMode=7\nNameExtension=.png\n");
  }
  void UnusableRememberedStateGivesTheFirstStart() {
    QFETCH(QByteArray, settings);
    WriteSettingsFile(settings);
    auto opened = OpenForm();
    TFormMain& form = *opened->form;
    const Shown shown = ShownBy(form);
    QCOMPARE(shown.area, first_start_.area);
    QCOMPARE(shown.tree_width, first_start_.tree_width);
    QCOMPARE(shown.selection_height, first_start_.selection_height);
    QVERIFY(!form.isMaximized());
    QVERIFY(Control<QRadioButton>(form, "RadioTargetMap")->isChecked());
    QVERIFY(!Control<QLineEdit>(form, "editExportMap")->isReadOnly());
    QVERIFY(Control<QRadioButton>(form, "RadioRenameSame")->isChecked());
    QVERIFY(Control<QFrame>(form, "panelRename")->isHidden());
    QCOMPARE(Control<QLineEdit>(form, "editPrefix")->text(), QString());
    QCOMPARE(Control<QSpinBox>(form, "editIncrement")->value(), 1);
    QCOMPARE(Control<QComboBox>(form, "cmbExtension")->currentText(), QStringLiteral(".jpg"));
    QVERIFY(!Control<QCheckBox>(form, "chkInclBestandsnaam")->isChecked());
    QCOMPARE(Control<QLabel>(form, "lblFilenameExample")->text(), QStringLiteral("Voorbeeld: "));
  }

  // The rule itself, on a desktop of two monitors side by side.
  void RememberedAreaMustLieOnOneScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("usable");
    QTest::addRow("on the first") << QRect(100, 100, 800, 600) << true;
    QTest::addRow("on the second") << QRect(2000, 50, 1200, 800) << true;
    QTest::addRow("filling the second") << QRect(1920, 0, 1440, 870) << true;
    QTest::addRow("across both") << QRect(1500, 100, 800, 600) << false;
    QTest::addRow("below the second") << QRect(2000, 900, 800, 600) << false;
    QTest::addRow("where no monitor is") << QRect(-900, 100, 800, 600) << false;
    QTest::addRow("empty") << QRect(100, 100, 0, 0) << false;
  }
  void RememberedAreaMustLieOnOneScreen() {
    QFETCH(QRect, stored);
    QFETCH(bool, usable);
    const QList<QRect> screens{QRect(0, 0, 1920, 1050), QRect(1920, 0, 1440, 870)};
    const std::optional<QRect> area = RestorableWindowArea(stored, screens);
    QCOMPARE(area.has_value(), usable);
    if (usable) QCOMPARE(*area, stored);
  }
};

BRIXEL_UI_TEST_MAIN(RememberedStateTest)
#include "RememberedStateTest.moc"
