// The FTP account and the SMTP server as the settings describe them.
#include "delivery/DeliverySettings.h"

#include "common/AsciiText.h"

namespace brixel {

FtpAccount FtpAccountFromSettings(const AppSettings& settings) {
  FtpAccount account;
  account.host = settings.Host;
  account.username = settings.Username;
  account.password = settings.Password;
  account.security = static_cast<FtpSecurity>(settings.FTPSecurity);
  account.passive = settings.FTPPassive;
  account.pinned_key = settings.FTPCertificate;
  // Blanks around a typed path are no part of it; blanks only mean no key file.
  account.key_file = std::string(TrimBlanks(settings.FTPKeyFile));
  account.pinned_host_key = settings.FTPHostKey;
  return account;
}

SmtpServer SmtpServerFromSettings(const AppSettings& settings) {
  SmtpServer server;
  server.host = settings.EmailHost;
  server.port_text = settings.EmailPort;
  server.security = static_cast<MailSecurity>(settings.EmailSecurity);
  server.user = settings.EmailUser;
  server.password = settings.EmailPassword;
  server.pinned_key = settings.EmailCertificate;
  return server;
}

}  // namespace brixel
