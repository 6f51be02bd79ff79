// The small browser window that shows the page a web-site script returns at the end of an upload.
#pragma once

#include <QDialog>
#include <atomic>
#include <memory>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace brixel {

// Fetches an http or https address on a worker thread and shows the answer: HTML as a page,
// anything else as plain text, a failure as its text. Links to other http or https pages
// open in the same window; nothing else is followed or loaded (no local files, no images).
class TFormWebbrowser : public QDialog {
  Q_OBJECT

 public:
  explicit TFormWebbrowser(QWidget* owner);
  ~TFormWebbrowser() override;  // breaks off a fetch still under way

  // Starts fetching `url`; PageLoaded follows once something is shown.
  void Navigate(const QString& url);
  bool IsLoading() const { return loading_; }
  QString CurrentUrl() const { return current_url_; }

 signals:
  void PageLoaded();

 private:
  void LinkClicked(const QUrl& link);

  QTextBrowser* page_view_ = nullptr;    // WebBrowser1
  QWidget* button_bar_ = nullptr;        // Panel1
  QPushButton* close_button_ = nullptr;  // Button1

  bool loading_ = false;
  QString current_url_;
  int generation_ = 0;  // only the newest fetch may show its page
  std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace brixel
