// What assistive technology reads of the program's windows (other than the main window):
// each window is a dialog with its caption, each label reads as the text it shows, and
// controls without text (pictures, icon buttons) carry a name.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>

#include "app/QtDialogs.h"
#include "common/ui/TFormProgress.h"
#include "delivery/ui/TFormInstellingen.h"
#include "delivery/ui/TFormWebbrowser.h"
#include "review/ui/TFormImage.h"
#include "selection/ui/TFormMessage2.h"
#include "settings/AppSettings.h"
#include "support/Controls.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestMain.h"
#include "tools/ui/TFormExport.h"

using namespace brixel;
using namespace brixel::test;

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

QAccessible::Role AccessibleRole(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  return iface != nullptr ? iface->role() : QAccessible::NoRole;
}

// Every label of `window` reads as its text (a label showing one of our pictures needs a
// name of its own; Qt's message box icon only repeats the kind the caption names), and every
// button without text has a name. Returns what is wrong, empty when nothing.
QStringList MisreadControls(QWidget* window) {
  QStringList wrong;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    const QString name = AccessibleName(label);
    const bool picture = label->text().isEmpty() && !label->pixmap().isNull();
    if (picture && label->objectName().startsWith(QLatin1String("qt_"))) continue;
    if (picture ? name.isEmpty() : name != label->text()) {
      wrong << QStringLiteral("%1 reads '%2' but shows '%3'").arg(label->objectName(), name, label->text());
    }
  }
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
    if (button->text().isEmpty() && AccessibleName(button).isEmpty()) {
      wrong << QStringLiteral("button %1 has no name").arg(button->objectName());
    }
  }
  return wrong;
}

// What a window was read as, and the name of a few of its controls by objectName.
struct Reading {
  QAccessible::Role role = QAccessible::NoRole;
  QString name;
  QStringList misread;
  QMap<QString, QString> controls;
};

Reading Read(QWidget* window, const QStringList& control_names) {
  Reading reading;
  reading.role = AccessibleRole(window);
  reading.name = AccessibleName(window);
  reading.misread = MisreadControls(window);
  for (const QString& control : control_names) {
    QWidget* widget = window->findChild<QWidget*>(control);
    reading.controls[control] = widget != nullptr ? AccessibleName(widget) : QStringLiteral("<missing>");
  }
  return reading;
}

// Reads the modal box `open` shows (from a timer, once it is up) and closes it.
Reading ReadModal(const std::function<void()>& open, const QStringList& control_names) {
  Reading reading;
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [&, timer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      reading = Read(modal, control_names);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    }
  });
  timer->start();
  open();
  return reading;
}

const QString kTitle = QStringLiteral("Brixel 3.0");
const QString kDescription = QStringLiteral("Eenvoudig al uw foto's verkleinen, bewerken en mailen...");

}  // namespace

using Controls = QMap<QString, QString>;
Q_DECLARE_METATYPE(Controls)

class WindowAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void WindowsReadAsTheyShow_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<Controls>("controls");  // objectName -> what a screen reader hears
    QTest::newRow("progress") << "progress"
                              << "Voortgang"
                              << Controls{{"lblTitle", kTitle},
                                          {"lblDescription", kDescription},
                                          {"lblStatus", "Converteren is voltooid!"},
                                          {"Image1", "Brixel logo"},
                                          {"btnClose", "OK"}};
    QTest::newRow("export")
        << "export"
        << "Exporteren"
        << Controls{{"lblTitle", kTitle},
                    {"lblStatus",
                     "Hieronder kun je eenvoudig een lijst realiseren van alle foto's om bijv. op "
                     "je website te plaatsen."},
                    {"editScript", "Regel"}};
    QTest::newRow("editor") << "editor"
                            << "Brixel"
                            << Controls{{"lblTitle", kTitle},
                                        {"lblFormaat", "320 x 240"},
                                        {"TrackBar1", "Contrast"}};
    QTest::newRow("settings") << "settings"
                              << "FTP Gegevens"
                              << Controls{{"lblTitle", kTitle},
                                          {"lblDescription", kDescription},
                                          {"editStartdir", "Startmap"}};
    QTest::newRow("browser") << "browser"
                             << "Webbrowser" << Controls{{"Button1", "Sluiten"}};
    QTest::newRow("add folder question")
        << "add folder"
        << "Alle foto's kopieeren"
        << Controls{{"lblQuestion", "Wilt u alle foto's toevoegen van de geselecteerde mappen?"}};
  }
  void WindowsReadAsTheyShow() {
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(Controls, controls);
    ScriptedDialogs dialogs;
    std::atomic<bool> stop{false};
    AppSettings settings;
    std::unique_ptr<QWidget> shown;
    if (window == "progress") {
      auto* progress = new TFormProgress(dialogs, stop, nullptr);
      progress->ShowStatus(QStringLiteral("Converteren is voltooid!"));
      progress->SetButtonCaption(QStringLiteral("OK"));
      shown.reset(progress);
    } else if (window == "export") {
      shown.reset(new TFormExport({}, nullptr));
    } else if (window == "editor") {
      auto* editor = new TFormImage(dialogs);
      Control<QLabel>(*editor, "lblFormaat")->setText(QStringLiteral("320 x 240"));
      shown.reset(editor);
    } else if (window == "settings") {
      auto* form = new TFormInstellingen(dialogs, settings, {}, nullptr);
      form->ShowPage(TFormInstellingen::Page::Ftp, QStringLiteral("FTP Gegevens"), QStringLiteral("&Opslaan"));
      shown.reset(form);
    } else if (window == "browser") {
      shown.reset(new TFormWebbrowser(nullptr));
    } else {
      shown.reset(new TFormMessage2(nullptr));
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));

    const Reading reading = Read(shown.get(), controls.keys());
    // A dialog with its caption: a plain widget window would be announced as a nameless filler.
    QCOMPARE(reading.role, QAccessible::Dialog);
    QCOMPARE(reading.name, caption);
    QVERIFY2(reading.misread.isEmpty(), qPrintable(reading.misread.join('\n')));
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
      QCOMPARE(reading.controls.value(it.key()), it.value());
    }
  }

  // The message boxes are alerts (announced with their text at once), the input box a
  // dialog; both with their caption, their texts read as shown.
  void MessageAndInputBoxesReadAsTheyShow() {
    QtDialogs dialogs;
    const Reading message = ReadModal(
        [&] { dialogs.ShowMessage(MessageKind::Warning, "regel 1\n\rregel 2", MessageButtons::YesNo); },
        {"qt_msgbox_label"});
    QVERIFY2(message.role == QAccessible::AlertMessage || message.role == QAccessible::Dialog,
             qPrintable(QString::number(message.role)));
    QCOMPARE(message.name, QStringLiteral("Waarschuwing"));
    QCOMPARE(message.controls.value("qt_msgbox_label"), QStringLiteral("regel 1\nregel 2"));
    QVERIFY2(message.misread.isEmpty(), qPrintable(message.misread.join('\n')));

    const Reading input =
        ReadModal([&] { dialogs.InputBox("Bestandsnaam wijzigen", "Nieuwe naam:", "strand.jpg"); }, {});
    QCOMPARE(input.role, QAccessible::Dialog);
    QCOMPARE(input.name, QStringLiteral("Bestandsnaam wijzigen"));
    QVERIFY2(input.misread.isEmpty(), qPrintable(input.misread.join('\n')));
  }
};

BRIXEL_UI_TEST_MAIN(WindowAccessibilityTest)
#include "WindowAccessibilityTest.moc"
