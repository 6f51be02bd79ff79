// The FTP account and the SMTP server as the settings describe them.
#pragma once

#include "delivery/FtpSession.h"
#include "delivery/SmtpSender.h"
#include "settings/AppSettings.h"

namespace brixel {

// Host, Username, Password, FTPSecurity, FTPPassive, FTPCertificate, FTPKeyFile and FTPHostKey.
FtpAccount FtpAccountFromSettings(const AppSettings& settings);

// EmailHost, EmailPort, EmailSecurity, EmailUser, EmailPassword and EmailCertificate.
SmtpServer SmtpServerFromSettings(const AppSettings& settings);

}  // namespace brixel
