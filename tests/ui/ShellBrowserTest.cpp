// The step-1 explorer: the freedesktop.org thumbnail cache, thumbnails made on worker
// threads, and the explorer list's order and selection.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QListView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "common/Error.h"
#include "selection/ui/FolderItemModel.h"
#include "selection/ui/ShellFolderTree.h"
#include "selection/ui/ShellItemList.h"
#include "selection/ui/ThumbnailCache.h"
#include "selection/ui/ThumbnailLoader.h"
#include "common/ui/PhotoPreview.h"
#include "support/UiTestHelpers.h"
#include "support/UiTestMain.h"

using namespace brixel;
using namespace brixel::test;

// Each test slot runs on a fresh temporary folder that init makes, so files written by one test
// are never seen by the next.
class ShellBrowserTest : public QObject {
  Q_OBJECT

 private:
  // Replaced in init before every test. Reassigning the pointer destroys the previous
  // QTemporaryDir, which by default removes its folder and contents.
  std::unique_ptr<QTemporaryDir> dir_;
  // Dereferences dir_, so it is only usable once init has run for the current test.
  QString Root() const { return dir_->path(); }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // isValid is false when the temporary folder could not be made; the test then fails before it
    // touches the disk.
    QVERIFY(dir_->isValid());
  }

  void CacheLivesInTheTestCacheFolder() {
    const QString root = ThumbnailCache::DefaultRoot();
    // Only the prefix and suffix are checked: the root must lie under the home folder and end in
    // "/thumbnails". The test does not fix an exact path.
    QVERIFY2(root.startsWith(QDir::homePath()), qPrintable(root));
    QVERIFY(root.endsWith("/thumbnails"));
  }

  void ThumbnailIsStoredUnderTheMd5OfItsUri() {
    const QString photo = Root() + "/mijn foto.jpg";
    WritePhoto(photo, QSize(640, 320), Qt::green);
    ThumbnailCache cache(Root() + "/cache");
    const QImage thumbnail = cache.Thumbnail(photo);
    // The longer side is scaled to 128 and the 2:1 ratio is kept, so 640x320 becomes 128x64.
    QCOMPARE(thumbnail.size(), QSize(128, 64));

    const QByteArray uri = "file://" + QFile::encodeName(Root()) + "/mijn%20foto.jpg";
    QCOMPARE(ThumbnailCache::FileUri(photo).toLatin1(), uri);
    // Expected location: <cache>/normal/<hex MD5 of the URI>.png.
    const QString expected = Root() + "/cache/normal/" +
                             QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + ".png";
    QCOMPARE(cache.ThumbnailPath(photo), expected);
    QVERIFY(QFile::exists(expected));
    const QImage stored(expected);
    // The stored PNG carries the URI, the photo's modification time in whole seconds since the
    // epoch, and its size in bytes as text chunks. Lookup can later compare these against the
    // file.
    QCOMPARE(stored.text("Thumb::URI"), QString::fromLatin1(uri));
    QCOMPARE(stored.text("Thumb::MTime"), QString::number(QFileInfo(photo).lastModified().toSecsSinceEpoch()));
    QCOMPARE(stored.text("Thumb::Size"), QString::number(QFileInfo(photo).size()));
    // Neither the group nor others may read the thumbnail; both bits must be cleared.
    QCOMPARE(QFile::permissions(expected) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QVERIFY(cache.Lookup(photo).has_value());
  }

  // A transparent picture (a round logo: its corners transparent, their own colour black)
  // shows over a light neutral grey in its thumbnail and in the picture dialog's preview,
  // never over black; its opaque middle keeps its colour.
  void TransparentPartsShowOverANeutralBackground() {
    const QString logo = Root() + "/rond logo.png";
    QImage picture(200, 200, QImage::Format_ARGB32);
    // Every pixel starts fully transparent with black as its colour, so any black in the result
    // would come from the colour channels being shown as they are.
    picture.fill(0x00000000u);
    // An opaque red square from 60 to 139 in both directions; the corners around it stay
    // transparent.
    for (int y = 60; y < 140; ++y) {
      for (int x = 60; x < 140; ++x) picture.setPixel(x, y, qRgba(220, 20, 20, 255));
    }
    QVERIFY(picture.save(logo, "PNG"));
    // A grey counts as neutral only if it is opaque, has equal red, green and blue, and that level
    // lies between 160 and 240. Black (0) and white (255) both fail.
    const auto neutral = [](QRgb pixel) {
      return qAlpha(pixel) == 255 && qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qRed(pixel) >= 160 &&
             qRed(pixel) <= 240;
    };
    const QImage thumbnail = ThumbnailCache(Root() + "/cache").Thumbnail(logo);
    // Pixel (2, 2) lies in a transparent corner of the thumbnail. On failure the message shows the
    // pixel in hex.
    QVERIFY2(neutral(thumbnail.pixel(2, 2)), qPrintable(QString::number(thumbnail.pixel(2, 2), 16)));
    // The middle pixel is inside the opaque square; its red channel must stay exactly 220, so the
    // background must not blend into opaque parts.
    QCOMPARE(qRed(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2)), 220);

    PhotoPreview preview(PhotoPreview::ScaleMode::Fit);
    preview.LoadFileAsync(logo);
    // The preview loads asynchronously; QTRY_VERIFY spins the event loop until a picture is
    // present or the timeout passes.
    QTRY_VERIFY(preview.HasPicture());
    QVERIFY2(neutral(preview.Picture().pixel(2, 2)), qPrintable(QString::number(preview.Picture().pixel(2, 2), 16)));
  }

  void ThumbnailOfAnOlderFileVersionIsNotUsed() {
    const QString photo = Root() + "/a.png";
    WritePhoto(photo, QSize(50, 50), Qt::red);
    ThumbnailCache cache(Root() + "/cache");
    // Makes and stores the first thumbnail, recording the file's current modification time.
    cache.Thumbnail(photo);
    QFile file(photo);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Moves the modification time an hour back while the size stays the same. The stored
    // Thumb::MTime therefore no longer matches, and that mismatch alone must make Lookup reject
    // the entry.
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(!cache.Lookup(photo).has_value());
    // Made again, from the file as it is now.
    QCOMPARE(cache.Thumbnail(photo).pixelColor(25, 25), QColor(Qt::red));
    QVERIFY(cache.Lookup(photo).has_value());
  }

  void ThumbnailsOfOtherProgramsAreRead() {
    const QString photo = Root() + "/b.jpg";
    WritePhoto(photo, QSize(200, 100), Qt::red);
    ThumbnailCache cache(Root() + "/cache");
    // A file manager made this one (blue, so we can tell it from our own).
    QImage theirs(128, 64, QImage::Format_ARGB32);
    theirs.fill(Qt::blue);
    // Stores a blue image as if another program had made the thumbnail for this photo. The photo
    // itself is red.
    cache.Store(photo, theirs);
    // Blue proves that Thumbnail returned the stored image instead of rendering the red photo
    // again.
    QCOMPARE(cache.Thumbnail(photo).pixelColor(5, 5), QColor(Qt::blue));
  }

  void NoThumbnailForWhatIsNoPicture() {
    const QString text = Root() + "/lees.jpg";
    // Text content under a .jpg name, so the extension alone cannot make it count as a picture.
    WriteText(text, "geen foto");
    ThumbnailCache cache(Root() + "/cache");
    QVERIFY_THROWS_EXCEPTION(brixel::Error, cache.Thumbnail(text));
    // A failed thumbnail must also leave no file in the cache.
    QVERIFY(!QFile::exists(cache.ThumbnailPath(text)));
  }

  void LoaderAnswersOnTheWindowThread() {
    WritePhoto(Root() + "/c.jpg");
    WriteText(Root() + "/d.txt");
    ThumbnailLoader loader(ThumbnailCache(Root() + "/cache"));
    QSignalSpy ready(&loader, &ThumbnailLoader::Ready);
    QSignalSpy failed(&loader, &ThumbnailLoader::Failed);
    loader.Request(Root() + "/c.jpg");
    loader.Request(Root() + "/d.txt");
    // QTRY_COMPARE waits, running the event loop, until each spy has recorded exactly one signal.
    QTRY_COMPARE(ready.size(), 1);
    QTRY_COMPARE(failed.size(), 1);
    // The first signal argument is the path passed to Request, which tells the caller which
    // request each answer belongs to.
    QCOMPARE(ready.at(0).at(0).toString(), Root() + "/c.jpg");
    QCOMPARE(failed.at(0).at(0).toString(), Root() + "/d.txt");
  }

  void ExplorerListOrderAndSelection() {
    QDir(Root()).mkpath("zomer");
    QDir(Root()).mkpath("Album");
    // A folder and a file whose names start with a dot; neither may appear in the list.
    QDir(Root()).mkpath(".verborgen");
    WritePhoto(Root() + "/foto10.jpg");
    WritePhoto(Root() + "/foto9.jpg");
    WritePhoto(Root() + "/Boot.jpg");
    WriteText(Root() + "/.verborgen.txt");
    ShellItemList list;
    list.SetFolder(Root());
    QStringList names;
    for (int i = 0; i < list.ItemCount(); ++i) names.push_back(list.ItemName(i));
    // Folders come first, then files. Within each group the order ignores case ("Album" before
    // "zomer", "Boot.jpg" before "foto9.jpg") and compares digits as numbers (foto9 before
    // foto10).
    QCOMPARE(names, (QStringList{"Album", "zomer", "Boot.jpg", "foto9.jpg", "foto10.jpg"}));
    QVERIFY(list.IsItemFolder(0));
    // Folders show no size; the file at row 2 shows its size in kB.
    QVERIFY(list.ItemSizeText(0).isEmpty());
    QVERIFY(list.ItemSizeText(2).endsWith(" kB"));

    // The names are given out of list order. SelectedNames returns them in list order, and index 4
    // is foto10.jpg.
    list.SelectNames({"foto10.jpg", "Album"});
    QCOMPARE(list.SelectedNames(), (QStringList{"Album", "foto10.jpg"}));
    QVERIFY(list.IsItemSelected(4));
    list.SelectAll();
    // SelectAll includes the two folders: 5 items.
    QCOMPARE(list.SelectedNames().size(), 5);
    list.ClearSelection();
    QVERIFY(list.SelectedNames().isEmpty());
  }

  void ExplorerListShowsThumbnails() {
    WritePhoto(Root() + "/e.jpg", QSize(300, 300), Qt::yellow);
    ShellItemList list;
    list.resize(400, 300);
    list.SetFolder(Root());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    FolderItemModel& model = list.Model();
    // Painting asks for the thumbnail; it arrives from a worker thread.
    model.data(model.index(0, 0), Qt::DecorationRole);
    // Polls until the worker's result has been applied to the model. Only then does the decoration
    // hold the real thumbnail.
    QTRY_VERIFY(!model.HasPendingThumbnails());
    const QIcon icon = model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>();
    const QImage shown = icon.pixmap(QSize(96, 96)).toImage();
    // The middle pixel of the icon at 96x96 must be the photo's yellow.
    QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::yellow));
    // And it went into the shared cache.
    QVERIFY(model.Loader().Cache().Lookup(Root() + "/e.jpg").has_value());
  }

  void ExplorerListKnowsTheRowsInView() {
    // 120 tiny photos, named foto0 to foto119, are many more than fit in a 400x300 view.
    for (int i = 0; i < 120; ++i) WritePhoto(Root() + QStringLiteral("/foto%1.jpg").arg(i), QSize(8, 8));
    ShellItemList list;
    list.resize(400, 300);
    list.SetFolder(Root());
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // VisibleRows is a pair of first and last row index in view.
    QTRY_COMPARE(list.VisibleRows().first, 0);
    // With the first row at 0, the count in view is the last index plus one. It must be more than
    // one row and fewer than all 120.
    const int shown = list.VisibleRows().second + 1;
    QVERIFY2(shown > 1 && shown < 120, qPrintable(QString::number(shown)));
    list.ThumbnailView()->scrollToBottom();
    // Scrolled to the end, the last row in view is 119 and the first is no longer 0.
    QTRY_COMPARE(list.VisibleRows().second, 119);
    QVERIFY(list.VisibleRows().first > 0);
    // The report view counts its own rows.
    list.SetViewStyle(ShellItemList::ViewStyle::Report);
    list.ReportView()->scrollToTop();
    QTRY_COMPARE(list.VisibleRows().first, 0);
    // After scrollToTop the report view's own last visible row is before 119, so the pair reflects
    // the report view rather than the thumbnail view.
    QVERIFY(list.VisibleRows().second < 119);
  }

  // The folder tree brings a deep folder into view, whether it is chosen before the tree is
  // shown (the first start) or after, once the parents' rows have loaded and sorted.
  void FolderTreeShowsTheChosenFolder_data() {
    // True selects the folder before show; false selects it after the window is exposed.
    QTest::addColumn<bool>("chosen_before_shown");
    QTest::newRow("before shown") << true;
    QTest::newRow("after shown") << false;
  }
  void FolderTreeShowsTheChosenFolder() {
    QFETCH(bool, chosen_before_shown);
    QString deep = Root();
    // Builds d1/d2/.../d6 below the root. Each of d1's parent through d5 gets twelve siblings s0
    // to s11, so the deep row lies far below the top of a 160-pixel-high tree.
    for (const char* name : {"d1", "d2", "d3", "d4", "d5", "d6"}) {
      for (int sibling = 0; sibling < 12; ++sibling) QVERIFY(QDir(deep).mkpath(QStringLiteral("s%1").arg(sibling)));
      deep += QStringLiteral("/") + name;
    }
    // The loop only made the parents and siblings; this call makes d6 itself.
    QVERIFY(QDir().mkpath(deep));
    ShellFolderTree tree;
    tree.resize(300, 160);
    if (chosen_before_shown) QVERIFY(tree.SelectFolder(deep));
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    if (!chosen_before_shown) QVERIFY(tree.SelectFolder(deep));
    QCOMPARE(tree.SelectedFolder(), deep);
    // Polls until the current row's rectangle lies fully inside the viewport.
    QTRY_VERIFY(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex())));
    // Still in view once the loading has settled.
    QTest::qWait(300);
    QVERIFY(tree.viewport()->rect().contains(tree.visualRect(tree.currentIndex())));
  }

  void ExplorerListFollowsChangesOnDisk() {
    WritePhoto(Root() + "/f.jpg");
    ShellItemList list;
    list.SetFolder(Root());
    // f.jpg is row 0 and is selected before the change on disk.
    list.SelectNames({"f.jpg"});
    WritePhoto(Root() + "/a-nieuw.jpg");
    QTRY_COMPARE(list.ItemCount(), 2);
    // The new file sorts before f.jpg, which moves f.jpg to row 1. The selection follows the name,
    // not the row.
    QCOMPARE(list.SelectedNames(), QStringList{"f.jpg"});
  }
};

BRIXEL_UI_TEST_MAIN(ShellBrowserTest)
#include "ShellBrowserTest.moc"
