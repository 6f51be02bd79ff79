// The main() of a UI test program: Qt's test mode for standard paths, HOME and the XDG
// folders in a fresh temporary folder, the offscreen platform, the windows' language (Dutch,
// or the one BRIXEL_TEST_LANGUAGE names), then the test object.
#pragma once

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>

#include "common/ui/Translations.h"

namespace brixel::test {

// Makes a private home for the test process before Qt reads any path, so no test ever
// touches the user's settings, documents or thumbnail cache.
class PrivateHome {
 public:
  PrivateHome() : dir_(QDir::tempPath() + QStringLiteral("/brixel-ui-test-XXXXXX")) {
    const QString home = dir_.path();
    qputenv("HOME", home.toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home + "/.config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home + "/.cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home + "/.local/share").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (home + "/runtime").toLocal8Bit());
    QDir(home).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(home + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user's keyring is never touched: only the keyring test gets a session bus, one of
    // its own with a keyring made for the test (BRIXEL_TEST_KEYRING says which).
    if (qEnvironmentVariableIsEmpty("BRIXEL_TEST_KEYRING")) qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  QString Path() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

}  // namespace brixel::test

#define BRIXEL_UI_TEST_MAIN(TestObject)                                                     \
  int main(int argc, char** argv) {                                                         \
    brixel::test::PrivateHome home;                                                         \
    QStandardPaths::setTestModeEnabled(true);                                               \
    QApplication app(argc, argv);                                                           \
    QApplication::setApplicationName(QStringLiteral("Brixel"));                             \
    brixel::InstallLanguage(qEnvironmentVariableIsEmpty("BRIXEL_TEST_LANGUAGE")             \
                                ? QString::fromUtf16(brixel::kSourceLanguage)               \
                                : qEnvironmentVariable("BRIXEL_TEST_LANGUAGE"));            \
    TestObject tc;                                                                          \
    QTEST_SET_MAIN_SOURCE_PATH                                                              \
    return QTest::qExec(&tc, argc, argv);                                                   \
  }
