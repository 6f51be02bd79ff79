// The dialog service as shown (Dutch captions, line breaks), the add-folder question, the
// general error report, the RAII guards and the folder picker's start folder.
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QRegularExpression>
#include <QTimer>
#include <stdexcept>

#include "app/QtDialogs.h"
#include "common/Error.h"
#include "common/ui/BusyGuard.h"
#include "common/ui/ErrorReport.h"
#include "common/ui/BrowseForFolder.h"
#include "selection/ui/TFormMessage2.h"
#include "selection/ui/ThumbnailCache.h"
#include "selection/ui/ThumbnailProxyModel.h"
#include "support/ScriptedDialogs.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

namespace {

// Runs `act` on the next modal dialog once it is showing.
template <typename Act>
void WhenModalShows(Act act) {
  // The timer is started before the blocking dialog call and keeps ticking inside that dialog's
  // own event loop, checking every 20 ms until a modal widget is active; it has no parent and
  // deletes itself once it has found one.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      // Stopping before `act` runs means a later tick cannot call `act` a second time while the
      // same modal is still up, even when `act` waits in a nested loop of its own.
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start();
}

QStringList ButtonTexts(QWidget* box) {
  QStringList texts;
  for (QPushButton* b : box->findChildren<QPushButton*>()) texts.push_back(b->text());
  // Sorted so that a comparison does not depend on the order in which the box lays out its
  // buttons; the expected captions are sorted the same way before comparing.
  texts.sort();
  return texts;
}

void Click(QWidget* box, const QString& text) {
  for (QPushButton* b : box->findChildren<QPushButton*>()) {
    if (b->text() == text) {
      b->click();
      return;
    }
  }
  // A caption that matches no button is only logged, and nothing is clicked.
  qWarning("no button %s", qPrintable(text));
}

}  // namespace

// Each private slot is run by QtTest as a test function, and a slot ending in `_data` supplies the
// rows for the slot of the same name without it.
class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  // A "\n\r" pair must collapse into one "\n", a lone "\r" must become "\n", and a plain "\n" must
  // stay as it is.
  void LineBreakPairsShowAsOneBreak() {
    QCOMPARE(MessageDisplayText("Wilt u opnieuw beginnen?\n\rUw geselecteerde foto's blijven geselecteerd."),
             QStringLiteral("Wilt u opnieuw beginnen?\nUw geselecteerde foto's blijven geselecteerd."));
    QCOMPARE(MessageDisplayText("a\rb"), QStringLiteral("a\nb"));
    QCOMPARE(MessageDisplayText("a\nb"), QStringLiteral("a\nb"));
  }

  // The enum values are stored as ints in the columns and cast back in the test; `captions` is
  // every button the box should offer, and `click` is the one pressed.
  void MessageBoxes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QString>("click");
    QTest::addColumn<int>("result");
    QTest::newRow("warning") << int(MessageKind::Warning) << int(MessageButtons::Ok) << "Waarschuwing"
                             << QStringList{"OK"} << "OK" << int(MessageResult::Ok);
    QTest::newRow("error") << int(MessageKind::Error) << int(MessageButtons::Ok) << "Foutmelding"
                           << QStringList{"OK"} << "OK" << int(MessageResult::Ok);
    QTest::newRow("question no") << int(MessageKind::Confirmation) << int(MessageButtons::YesNo) << "Akkoord"
                                 << QStringList{"&Ja", "&Nee"} << "&Nee" << int(MessageResult::No);
    QTest::newRow("information cancel") << int(MessageKind::Information) << int(MessageButtons::YesNoCancel)
                                        << "Informatie" << QStringList{"&Ja", "&Nee", "Annuleren"} << "Annuleren"
                                        << int(MessageResult::Cancel);
    QTest::newRow("question yes") << int(MessageKind::Confirmation) << int(MessageButtons::YesNoCancel) << "Akkoord"
                                  << QStringList{"&Ja", "&Nee", "Annuleren"} << "&Ja" << int(MessageResult::Yes);
  }
  void MessageBoxes() {
    QFETCH(int, kind);
    QFETCH(int, buttons);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QString, click);
    QFETCH(int, result);
    QString seen_title;
    QString seen_text;
    QStringList seen_buttons;
    // This is registered before `ShowMessage` because that call blocks until the box closes, so
    // the inspection and the click have to run from inside the box's loop.
    WhenModalShows([&](QWidget* box) {
      seen_title = box->windowTitle();
      // The static_cast relies on the shown modal being a QMessageBox.
      seen_text = static_cast<QMessageBox*>(box)->text();
      seen_buttons = ButtonTexts(box);
      Click(box, click);
    });
    QtDialogs dialogs;
    // The text is sent with a "\n\r" pair so that the check on `seen_text` also proves the
    // line-break rule is applied to what the box shows.
    const MessageResult answer = dialogs.ShowMessage(MessageKind(kind), "regel 1\n\rregel 2", MessageButtons(buttons));
    QCOMPARE(int(answer), result);
    QCOMPARE(seen_title, title);
    QCOMPARE(seen_text, QStringLiteral("regel 1\nregel 2"));
    captions.sort();
    QCOMPARE(seen_buttons, captions);
  }

  void AddFolderQuestion_data() {
    QTest::addColumn<QString>("button");  // empty: closed with Escape
    QTest::addColumn<bool>("untick");
    QTest::addColumn<int>("answer");
    QTest::newRow("ok, with sub-folders") << "OK" << false << int(AddFolderAnswer::Ok);
    QTest::newRow("ok, without") << "OK" << true << int(AddFolderAnswer::Ok);
    QTest::newRow("annuleren") << "Annuleren" << false << int(AddFolderAnswer::Cancel);
    QTest::newRow("closed") << "" << false << int(AddFolderAnswer::Closed);
  }
  // Only the OK rows untick the box, so the Cancel and Escape rows still expect `with_sub_folders`
  // to be true.
  void AddFolderQuestion() {
    QFETCH(QString, button);
    QFETCH(bool, untick);
    QFETCH(int, answer);
    QString caption;
    QSize size;
    QString question;
    bool ticked_at_start = false;
    WhenModalShows([&](QWidget* dialog) {
      caption = dialog->windowTitle();
      size = dialog->size();
      question = dialog->findChild<QLabel*>("lblQuestion")->text();
      auto* box = dialog->findChild<QCheckBox*>("chkSubDirs");
      ticked_at_start = box->isChecked();
      QCOMPARE(box->text(), QStringLiteral("Foto's in submappen ook toevoegen."));
      if (untick) box->setChecked(false);
      if (button.isEmpty()) {
        // Escape has its own answer, Closed, which is distinct from pressing Annuleren.
        QTest::keyClick(dialog, Qt::Key_Escape);
      } else {
        Click(dialog, button);
      }
    });
    QtDialogs dialogs;
    const AddFolderReply reply = dialogs.AskAddFolder();
    QCOMPARE(int(reply.answer), answer);
    QCOMPARE(reply.with_sub_folders, !untick);
    QCOMPARE(caption, QStringLiteral("Alle foto's kopieeren"));
    QCOMPARE(size, QSize(421, 127));
    QCOMPARE(question, QStringLiteral("Wilt u alle foto's toevoegen van de geselecteerde mappen?"));
    QVERIFY(ticked_at_start);
  }

  // ScriptedDialogs records each call instead of showing it. BusySet is counted so the test can
  // check that the guard sent exactly one switch on and one switch off.
  void GeneralErrorReportShowsTheErrorText() {
    ScriptedDialogs dialogs;
    int busy_calls = 0;
    bool busy = false;
    BusyState state;
    QObject::connect(&state, &BusyState::BusySet, [&](bool b) {
      busy = b;
      ++busy_calls;
    });
    RunGuarded(dialogs, [&] {
      BusyGuard guard(state);
      QVERIFY(busy);
      // The Error's own text becomes the report text, under the title "Brixel".
      throw brixel::Error(ErrorCode::Io, "Unable to write to /x/brixel.crp");
    });
    // The guard switched the busy state off before the report.
    QCOMPARE(busy_calls, 2);
    QVERIFY(!busy);
    QCOMPARE(dialogs.Calls().size(), 1);
    QCOMPARE(dialogs.LastCall().kind, QStringLiteral("report"));
    QCOMPARE(dialogs.LastCall().title, QStringLiteral("Brixel"));
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("Unable to write to /x/brixel.crp"));

    // A thrown value that is not an Error, here an int, is reported with the general unknown-error
    // text.
    RunGuarded(dialogs, [] { throw 42; });
    QCOMPARE(dialogs.LastCall().text, QStringLiteral("Er is een onbekende fout opgetreden."));
    // A body that does not throw adds no report, so the count stays at 2.
    RunGuarded(dialogs, [] {});
    QCOMPARE(dialogs.Calls().size(), 2);
  }

  void WaitCursorIsRestored() {
    // This precondition makes sure the later null check proves the guard restored the cursor,
    // rather than the cursor having been absent all along.
    QVERIFY(QApplication::overrideCursor() == nullptr);
    try {
      WaitCursorGuard wait;
      QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      // The exception unwinds the guard's scope, and its destructor must remove the wait cursor on
      // that path too.
      throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  void ScriptedDialogsRecordUnscriptedQuestions() {
    ScriptedDialogs dialogs;
    // ignoreMessage both keeps the expected warning from failing the test and fails it if that
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unscripted dialog: .*"));
    // An unscripted Yes/No question falls back to No and is recorded as unexpected.
    QCOMPARE(dialogs.ShowMessage(MessageKind::Confirmation, "Vraag?", MessageButtons::YesNo), MessageResult::No);
    QCOMPARE(dialogs.Unexpected().size(), 1);
    // A queued input answer is not used up by a message box. It stays unused and is counted at the
    // end.
    dialogs.AnswerInput(QStringLiteral("x"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unscripted dialog: .*"));
    QCOMPARE(int(dialogs.ShowMessage(MessageKind::Warning, "Let op", MessageButtons::Ok)), int(MessageResult::Ok));
    QCOMPARE(dialogs.Unexpected().size(), 2);
    QCOMPARE(dialogs.UnusedAnswers(), 1);
  }

  // The logo's picture dialog shows each picture's own thumbnail (made off the window's
  // thread and kept in the shared thumbnail cache); other files keep their file icon.
  // The rename box shows a long file name whole instead of a cut-off tail.
  void InputBoxIsWideEnoughForItsText() {
    const QString long_name =
        QStringLiteral("vakantie-2026-zomer-strand-zonsondergang-met-de-hele-familie-en-de-hond-0042.jpg");
    int field_width = 0;
    int text_width = 0;
    WhenModalShows([&](QWidget* modal) {
      // If no line edit is found, both widths stay 0 and the check on `text_width > 0` fails.
      if (auto* field = modal->findChild<QLineEdit*>()) {
        field_width = field->contentsRect().width();
        text_width = field->fontMetrics().horizontalAdvance(long_name);
      }
      // Rejecting the dialog makes InputBox return an empty result, which the QVERIFY expects.
      static_cast<QDialog*>(modal)->reject();
    });
    QtDialogs dialogs;
    QVERIFY(!dialogs.InputBox("Bestandsnaam wijzigen", "Bestandsnaam", long_name));
    // The visible width inside the field must exceed the width of the whole name in the field's
    // font, so that no part of it is cut off.
    QVERIFY2(text_width > 0 && field_width > text_width, qPrintable(QStringLiteral("%1 <= %2").arg(field_width).arg(text_width)));
  }

  void PictureDialogShowsThumbnails() {
    QTemporaryDir dir;
    const QString red = dir.path() + "/rood.png";
    const QString broken = dir.path() + "/kapot.jpg";
    // A 200×100 solid red PNG has a red centre in any thumbnail made of it, while `kapot.jpg`
    // holds plain text and cannot be decoded as a picture.
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(red, "PNG"));
    QFile text(broken);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("dit is geen foto");
    text.close();

    // The colour in the middle of a file's icon in the dialog's list, once it is settled.
    const auto icon_colour = [](QAbstractItemView* list, const QString& path) {
      // If either model is missing or there is no icon, an invalid QColor is returned, which never
      // equals red.
      auto* files = list->window()->findChild<QFileSystemModel*>();
      auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model());
      if (files == nullptr || proxy == nullptr) return QColor();
      const QIcon icon = proxy->mapFromSource(files->index(path)).data(Qt::DecorationRole).value<QIcon>();
      if (icon.isNull()) return QColor();
      // The check samples the centre pixel of a 48×48 rendering of the icon.
      const QImage image = icon.pixmap(QSize(48, 48)).toImage();
      return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    QColor red_icon;
    QColor broken_icon;
    bool is_thumbnail_model = false;
    WhenModalShows([&](QWidget* modal) {
      auto* list = modal->findChild<QListView*>(QStringLiteral("listView"));
      if (list != nullptr) {
        is_thumbnail_model = qobject_cast<ThumbnailProxyModel*>(list->model()) != nullptr;
        (void)QTest::qWaitFor([&] { return icon_colour(list, red) == QColor(Qt::red); }, 10000);
        red_icon = icon_colour(list, red);
        QTest::qWait(100);  // the broken file had its chance too
        broken_icon = icon_colour(list, broken);
      }
      static_cast<QDialog*>(modal)->reject();
    });
    QtDialogs dialogs;
    QVERIFY(!dialogs.OpenPictureFile("Selecteer watermerk/logo", "Afbeeldingen (*.jpg *.png)", dir.path()));
    QVERIFY(is_thumbnail_model);
    QCOMPARE(red_icon, QColor(Qt::red));
    QVERIFY2(broken_icon != QColor(Qt::red), qPrintable(broken_icon.name()));
    // A newly built ThumbnailCache still finds the red entry, so the cache's contents outlive the
    // dialog. The broken file must have no entry.
    QVERIFY(ThumbnailCache().Lookup(red).has_value());
    QVERIFY(!ThumbnailCache().Lookup(broken).has_value());
  }

  void FolderPickerStartsOnAnExistingFolderOnly() {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    QString path = dir.path();
    // `std::nullopt` scripts the picker as cancelled.
    dialogs.AnswerFolder(std::nullopt);
    // When the start folder exists, it is handed to the picker as given, and a cancel leaves
    // `path` unchanged.
    QVERIFY(!BrowseForFolder(dialogs, "Selecteer doelmap", QString(), path, true));
    QCOMPARE(dialogs.LastCall().start, dir.path());
    QCOMPARE(path, dir.path());

    // When the start folder does not exist, the picker opens with an empty start, and `path` is
    // cleared.
    path = dir.path() + "/bestaat-niet";
    dialogs.AnswerFolder(std::nullopt);
    QVERIFY(!BrowseForFolder(dialogs, "Selecteer doelmap", QString(), path, true));
    QCOMPARE(dialogs.LastCall().start, QString());
    QVERIFY(path.isEmpty());  // emptied even though the user cancelled

    // A scripted folder makes BrowseForFolder return true and write that folder into `path`.
    dialogs.AnswerFolder(dir.path());
    QVERIFY(BrowseForFolder(dialogs, "Selecteer doelmap", QString(), path, false));
    QCOMPARE(path, dir.path());
    QCOMPARE(dialogs.LastCall().text, QString());  // no new folders
  }
};

BRIXEL_UI_TEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
