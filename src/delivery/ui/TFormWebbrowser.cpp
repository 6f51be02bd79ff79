// The small browser window that shows the page a web-site script returns at the end of an upload.
#include "delivery/ui/TFormWebbrowser.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "common/ui/ErrorWording.h"
#include "common/ui/LongTaskPool.h"
#include "common/ui/QtText.h"
#include "delivery/HttpGet.h"

namespace brixel {

namespace {

// Starting window size in pixels; the page view gets all the height above the button bar, which is
// fixed at 51 pixels.
constexpr int kWidth = 602;
constexpr int kHeight = 501;
// A finish script may do real work (register every photo); give it time, the user can
// always close the window.
constexpr int kPageTimeoutMs = 60000;

// The page view: it shows what it is given and never loads anything on its own, so a page
// from the web can not pull local files into the window.
class PageView : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;

 protected:
  // Every resource the page asks for (images, style sheets, local files) gets an empty answer, so
  // setHtml shows only the fetched text.
  QVariant loadResource(int, const QUrl&) override { return {}; }
};

// What one fetch hands from the worker thread to the GUI thread: response is set when HttpGet
// returned, otherwise failure holds the wording of the exception it threw.
struct FetchResult {
  std::optional<HttpResponse> response;
  QString failure;
};

// Runs on a LongTaskPool thread. It takes the cancel flag's shared pointer by value, so the flag
// HttpGet reads through the raw pointer stays alive even after the window has replaced or released
// its own copy.
FetchResult Fetch(const std::string& url, std::shared_ptr<std::atomic<bool>> cancel) {
  FetchResult result;
  NetworkHooks hooks;
  hooks.cancel = cancel.get();
  try {
    result.response = HttpGet(url, kPageTimeoutMs, hooks);
  } catch (const std::exception& e) {
    result.failure = UserText(e);
  }
  return result;
}

QString DecodePage(const HttpResponse& response) {
  const QByteArray bytes = QByteArray::fromStdString(response.body);
  const QString type = FromUtf8(response.content_type).toLower();
  // The header's charset. For example, text/html; charset="ISO-8859-1" is lowercased, the 8
  // characters of "charset=" are skipped, the rest is cut at the next ';', and the quotes are
  // removed, giving iso-8859-1.
  const qsizetype charset_at = type.indexOf(QLatin1String("charset="));
  if (charset_at >= 0) {
    QString name = type.mid(charset_at + 8).section(QLatin1Char(';'), 0, 0).trimmed();
    name.remove(QLatin1Char('"'));
    QStringDecoder decoder(name.toLatin1().constData());
    if (decoder.isValid()) return decoder.decode(bytes);
  }
  // With no usable header charset, decoderForHtml looks in the bytes themselves (a byte order mark
  // or a meta charset); if that yields no valid decoder, UTF-8 is assumed.
  QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
  return decoder.isValid() ? QString(decoder.decode(bytes)) : QString::fromUtf8(bytes);
}

bool IsHtml(const HttpResponse& response) {
  const QString type = FromUtf8(response.content_type).toLower();
  // A response without a content type is treated as HTML.
  return type.isEmpty() || type.contains(QLatin1String("html"));
}

}  // namespace

TFormWebbrowser::TFormWebbrowser(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      cancel_(std::make_shared<std::atomic<bool>>(false)) {
  setObjectName(QStringLiteral("FormWebbrowser"));
  setWindowTitle(tr("Webbrowser"));
  setModal(true);
  resize(kWidth, kHeight);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  page_view_ = new PageView(this);
  page_view_->setObjectName(QStringLiteral("WebBrowser1"));
  page_view_->setAccessibleName(tr("Webpagina"));
  // The view follows no link itself; anchorClicked hands every link to LinkClicked, which checks
  // the scheme.
  page_view_->setOpenLinks(false);
  page_view_->setOpenExternalLinks(false);
  layout->addWidget(page_view_, 1);

  button_bar_ = new QWidget(this);
  button_bar_->setObjectName(QStringLiteral("Panel1"));
  button_bar_->setFixedHeight(51);
  auto* bar = new QHBoxLayout(button_bar_);
  bar->setContentsMargins(10, 10, 10, 10);
  bar->addStretch(1);
  close_button_ = new QPushButton(tr("Sluiten"), button_bar_);
  close_button_->setObjectName(QStringLiteral("Button1"));
  close_button_->setAccessibleName(tr("Sluiten"));
  bar->addWidget(close_button_);
  layout->addWidget(button_bar_);

  connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);
  connect(page_view_, &QTextBrowser::anchorClicked, this, &TFormWebbrowser::LinkClicked);
}

// The watcher is a child of this window and goes with it, so a fetch still running after this has
// nothing to show its page in.
TFormWebbrowser::~TFormWebbrowser() { *cancel_ = true; }

void TFormWebbrowser::Navigate(const QString& url) {
  // A fetch still under way is dropped: its page would no longer be the one asked for.
  *cancel_ = true;
  // The new fetch gets a fresh flag, while the old fetch keeps its own flag, which is now set.
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  // Say Navigate(A) gets 1 and Navigate(B) gets 2. When A's watcher finishes, 1 != 2, so A's
  // result is dropped and loading_ stays true until B's result arrives.
  const int generation = ++generation_;
  loading_ = true;
  current_url_ = url;
  page_view_->clear();

  auto* watcher = new QFutureWatcher<FetchResult>(this);
  connect(watcher, &QFutureWatcher<FetchResult>::finished, this, [this, watcher, generation] {
    const FetchResult result = watcher->result();
    // deleteLater is used because the watcher is still emitting its finished signal.
    watcher->deleteLater();
    if (generation != generation_) return;
    loading_ = false;
    if (!result.response) {
      page_view_->setPlainText(result.failure);
    } else if (IsHtml(*result.response)) {
      page_view_->setHtml(DecodePage(*result.response));
    } else {
      page_view_->setPlainText(DecodePage(*result.response));
    }
    emit PageLoaded();
  });
  watcher->setFuture(QtConcurrent::run(&LongTaskPool(), Fetch, ToUtf8(url), cancel_));
}

void TFormWebbrowser::LinkClicked(const QUrl& link) {
  // A relative link such as next.html resolves against the current page's address, so it lands in
  // the same folder as that page.
  const QUrl target = QUrl(current_url_).resolved(link);
  // Any other scheme, such as file, mailto or javascript, is ignored.
  if (target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https")) {
    Navigate(target.toString(QUrl::FullyEncoded));
  }
}

}  // namespace brixel
