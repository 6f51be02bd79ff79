// The e-mail of the ticked result photos ("Foto's mailen"): the e-mail details window, then a
// draft in the desktop's mail client or a send through the SMTP server on a worker thread.
// One send at a time; the window stays busy until it has ended.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace brixel {

class BusyState;
class Dialogs;
struct AppSettings;

// What the e-mail asks of the window that starts it.
struct MailJobServices {
  Dialogs& dialogs;
  AppSettings& settings;  // the e-mail details, edited in the details window
  std::function<void()> save_settings;
  // Busy from the question to the end of the send (afterwards off unless another long job
  // still goes on); an SMTP send is a long job.
  BusyState& busy;
  std::function<QStringList()> ticked_paths;  // the ticked rows of the result list
  // The mail button's caption while an SMTP send is under way; an empty text gives the
  // button its own caption back. May be empty.
  std::function<void(const QString& caption)> set_mail_caption;
};

class MailJob : public QObject {
  Q_OBJECT

 public:
  MailJob(MailJobServices services, QWidget* window);
  ~MailJob() override;

  // "Foto's mailen": mails the ticked rows of the result list; Finished marks the end.
  void BitBtn1Click();
  // True while an SMTP send is under way.
  bool IsSending() const { return mail_ != nullptr; }

 signals:
  // The e-mail has been sent or handed to the mail client, or has failed.
  void Finished();

 private:
  struct MailRun;
  void SendMailBySmtp(std::shared_ptr<MailRun> run, const QStringList& files);
  void SendMailByMailClient(const QStringList& files);

  MailJobServices services_;
  QWidget* window_;
  std::shared_ptr<MailRun> mail_;  // the SMTP send under way, if any
};

}  // namespace brixel
