// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "core/failure.h"
#include "core/settings_keys.h"
#include "core/utf.h"
#include "net/internet_settings.h"
#include "platform/password_vault.h"
#include "platform/qt_settings_store.h"
#include "support/real_component.h"
#include "support/temp_folder.h"
#include "support/test_app.h"

using namespace settings_keys;

namespace fs = std::filesystem;

namespace {

// Checks where the FTP password ends up when settings are saved: in the desktop keyring, or sealed
// in the settings file and opened with a key file. The tests named DISABLED_ hold the checks that
// need a controlled session. The enabled Keyring tests start this same program again through
// runInFreshHome, with a filter naming one of them, and judge it by exit code and output. The
// PasswordKeyFile tests run directly, because they give the store paths in a temporary folder.
const std::u16string kOld = u"old 秘密 pw";
const std::u16string kNew = u"新しい p@ss";

// The tests write through a store given these two paths and read back through a
// default-constructed one, so both must mean the same files.
fs::path settingsFile() { return QtSettingsStore::defaultSettingsFile(); }
fs::path keyFile() { return QtSettingsStore::defaultKeyFile(); }

// Neither file may hold the password's bytes, in UTF-8 or in UTF-16.
void expectNoPlainBytes(const std::u16string& password) {
  const std::string utf8 = toUtf8(password);
  // The length is passed because ASCII characters in UTF-16 contain a zero byte, which would end a
  // C string early. For kNew, 8 code units give 16 bytes to search for, against 14 in UTF-8.
  const std::string utf16(reinterpret_cast<const char*>(password.data()), password.size() * 2);
  for (const fs::path& file : {settingsFile(), keyFile()}) {
    // An absent file holds no password, so it is skipped; the check therefore also passes when
    // neither file was written.
    if (!fs::exists(file)) continue;
    const std::string bytes = TempFolder::readBytes(file);
    EXPECT_EQ(bytes.find(utf8), std::string::npos) << file;
    EXPECT_EQ(bytes.find(utf16), std::string::npos) << file;
  }
}

// Only the password varies. The plain values around it let a test see whether the rest of a save
// went through.
const std::vector<SettingsEntry> sevenValues(const std::u16string& password) {
  return {kBrowser.entry(u"b"),
          kMail.entry(u"m"),
          kUrl.entry(u"u"),
          kFtpServer.entry(u"ftp.example.com"),
          kFtpUser.entry(u"hanako"),
          kFtpPassword.entry(password),
          kFtpRemoteDir.entry(u"/www")};
}

// A Secret Service that takes the bus name and never answers, as a keyring whose prompt nobody answers.
constexpr char kSilentKeyring[] =
    "import dbus, sys, time\n"
    "dbus.SessionBus().request_name('org.freedesktop.secrets')\n"
    "time.sleep(600)\n";

enum class Bus { None, Keyring, SilentKeyring };

// Runs one of the tests below in a fresh HOME: in a session bus with an unlocked gnome-keyring or with a
// keyring that never answers, or with no session bus at all.
void runInFreshHome(const QString& test, Bus bus) {
  // The silent keyring counts as a keyring here, so its test also needs both tools installed. With
  // Bus::None the loop checks nothing.
  const bool withKeyring = bus != Bus::None;
  for (const char* tool : {"dbus-run-session", "gnome-keyring-daemon"}) {
    if (withKeyring && QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      SKIP_WITHOUT_COMPONENT(tool << " is not installed");
    }
  }
  // Declared before the process and so destroyed after it: QProcess kills a child that is still
  // running in its destructor, while the folder is still there.
  TempFolder home;
  fs::create_directories(home / "run");
  // The runtime directory must belong to its user alone, mode 0700.
  fs::permissions(home / "run", fs::perms::owner_all);
  // Starts empty instead of copying the caller's environment. A DBUS_SESSION_BUS_ADDRESS passed on
  // from the desktop would give the Bus::None child a session bus, and the tests could reach the
  // developer's own keyring.
  QProcessEnvironment env;
  env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
  env.insert(QStringLiteral("HOME"), QString::fromStdString(home.path().string()));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString((home / "run").string()));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess run;
  run.setProcessEnvironment(env);
  run.setProcessChannelMode(QProcess::MergedChannels);
  // Both options are needed: the filter selects the one test, and without the first option its
  // DISABLED_ prefix would keep it from running.
  const QStringList gtest = {QStringLiteral("--gtest_also_run_disabled_tests"),
                             QStringLiteral("--gtest_filter=") + test};
  if (bus == Bus::SilentKeyring) {
    TempFolder::writeBytes(home / "silent.py", kSilentKeyring);
    // After the script, sh takes the program path as $0 and the gtest options as $@. The
    // one-second sleep gives the Python process time to claim the bus name. The test's status is
    // stored before the kill, which would otherwise replace it, and the kill spares waiting out
    // the 600-second sleep.
    run.start(QStringLiteral("dbus-run-session"),
              QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("/usr/bin/python3 \"$HOME/silent.py\" & keyring=$!; sleep 1; \"$0\" \"$@\"; "
                                         "status=$?; kill $keyring; exit $status"),
                          QCoreApplication::applicationFilePath()} +
                  gtest);
  } else if (withKeyring) {
    // The text piped in is the password that unlocks the new keyring. If the daemon fails, &&
    // keeps the test from starting and the shell's non-zero status is reported; otherwise exec
    // makes the test's exit code the shell's own.
    run.start(QStringLiteral("dbus-run-session"),
              QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                          QStringLiteral("printf unlock | gnome-keyring-daemon --unlock --components=secrets "
                                         ">/dev/null && exec \"$0\" \"$@\""),
                          QCoreApplication::applicationFilePath()} +
                  gtest);
  } else {
    run.start(QCoreApplication::applicationFilePath(), gtest);
  }
  ASSERT_TRUE(run.waitForFinished(60000)) << "the test program hung";
  const std::string output = run.readAll().toStdString();
  EXPECT_EQ(run.exitCode(), 0) << output;
  // Exit code 0 is not enough: a filter that matches nothing, for instance after a test was
  // renamed, also exits with 0, and so does a skipped test.
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

}  // namespace

TEST(Keyring, DISABLED_InASession) {
  // A value sealed before the keyring ran opens, and its next save moves it there.
  QtSettingsStore(settingsFile(), keyFile()).saveProtected(kFtpPassword.section, kFtpPassword.key, kOld);
  QtSettingsStore store;
  EXPECT_EQ(store.getProtected(kFtpPassword.section, kFtpPassword.key, u""), kOld);
  store.saveAll(sevenValues(kNew));
  // get returns the stored text as it is, here the marker, while getProtected follows it to the
  // password. Each line uses a new store, so the answer does not come from members of the one that
  // saved.
  EXPECT_EQ(QtSettingsStore().get(kFtpPassword.section, kFtpPassword.key, u""), QtSettingsStore::kKeyringMarker);
  EXPECT_EQ(QtSettingsStore().getProtected(kFtpPassword.section, kFtpPassword.key, u""), kNew);
  EXPECT_EQ(QtSettingsStore().get(kFtpRemoteDir.section, kFtpRemoteDir.key, u""), u"/www");
  EXPECT_EQ(DesktopKeyring().read(u"FTP/password").value_or(u"<none>"), kNew);
  expectNoPlainBytes(kNew);
  expectNoPlainBytes(kOld);
  // Without the keyring the marker is no password: the reader is told so.
  try {
    QtSettingsStore(settingsFile(), keyFile()).getProtected(kFtpPassword.section, kFtpPassword.key, u"");
    ADD_FAILURE() << "no failure";
  } catch (const Failure& f) {
    EXPECT_NE(f.description().find(u"キーリング"), std::u16string::npos);
  }
}

TEST(Keyring, DISABLED_WithoutASession) {
  QtSettingsStore store;
  store.saveAll(sevenValues(kNew));
  // Without a bus the same default store falls back to sealing, so the raw value must be a sealed
  // one and not the keyring marker.
  EXPECT_TRUE(PasswordVault::isSealed(QtSettingsStore().get(kFtpPassword.section, kFtpPassword.key, u"")));
  EXPECT_EQ(QtSettingsStore().getProtected(kFtpPassword.section, kFtpPassword.key, u""), kNew);
  expectNoPlainBytes(kNew);
}

// OK in the Internet settings dialog asks the keyring only for a password that changed, and never for an
// empty one: a value the program did not write stays in the keyring.
TEST(Keyring, DISABLED_OkWithAnUnchangedPassword) {
  TestApp t;
  QtSettingsStore store;
  App app{Services{t.ui, store, t.clipboard, t.printer, t.launcher, t.ftp}};
  app.settings.passwordLoaded = true;
  store.saveAll(sevenValues(u""));
  // The default differs from the expected value, so an entry saved as empty is told apart from a
  // missing one.
  EXPECT_EQ(QtSettingsStore().get(kFtpPassword.section, kFtpPassword.key, u"<none>"), u"");
  InternetSettingsValues v{u"b", u"m", u"u", u"ftp.example.com", u"hanako", u"", u"/www"};
  saveInternetSettings(app, v);
  EXPECT_FALSE(DesktopKeyring().read(u"FTP/password").has_value());

  v.password = kNew;
  saveInternetSettings(app, v);
  EXPECT_EQ(DesktopKeyring().read(u"FTP/password").value_or(u"<none>"), kNew);
  // Changed behind the program's back: if the next OK wrote the unchanged password again, kNew
  // would replace this text. The new remote folder proves that the OK did save something.
  ASSERT_EQ(DesktopKeyring().write(u"FTP/password", u"written by another"), KeyringAnswer::Done);
  v.remoteDir = u"/other";
  saveInternetSettings(app, v);
  EXPECT_EQ(DesktopKeyring().read(u"FTP/password").value_or(u"<none>"), u"written by another");
  EXPECT_EQ(QtSettingsStore().get(kFtpRemoteDir.section, kFtpRemoteDir.key, u""), u"/other");
  EXPECT_TRUE(t.ui.messages.empty());
}

// A keyring that does not answer in time: the password is sealed and the user is told.
TEST(Keyring, DISABLED_NoAnswer) {
  DesktopKeyring slowKeyring(1500);
  QtSettingsStore store(settingsFile(), keyFile(), &slowKeyring);
  QElapsedTimer clock;
  clock.start();
  store.saveAll(sevenValues(kNew));
  // The limit leaves a slow machine plenty of room above the keyring's 1500, yet stays well below
  // the 60 seconds after which runInFreshHome gives up.
  EXPECT_LT(clock.elapsed(), 10000);
  EXPECT_TRUE(PasswordVault::isSealed(QtSettingsStore().get(kFtpPassword.section, kFtpPassword.key, u"")));
  EXPECT_EQ(QtSettingsStore(settingsFile(), keyFile()).getProtected(kFtpPassword.section, kFtpPassword.key, u""), kNew);
  EXPECT_NE(store.takeNotice().find(u"応答しなかった"), std::u16string::npos);
  // Taking the notice clears it, so the user is told once.
  EXPECT_EQ(store.takeNotice(), u"");
}

TEST(Keyring, ThePasswordGoesIntoARunningKeyringAndMovesThereFromTheSealedValue) {
  runInFreshHome(QStringLiteral("Keyring.DISABLED_InASession"), Bus::Keyring);
}

TEST(Keyring, WithNoSessionBusThePasswordIsSealed) {
  runInFreshHome(QStringLiteral("Keyring.DISABLED_WithoutASession"), Bus::None);
}

TEST(Keyring, OkWithAnUnchangedOrEmptyPasswordLeavesTheKeyringAlone) {
  runInFreshHome(QStringLiteral("Keyring.DISABLED_OkWithAnUnchangedPassword"), Bus::Keyring);
}

TEST(Keyring, AKeyringThatDoesNotAnswerGivesTheSealedValueWithAMessage) {
  runInFreshHome(QStringLiteral("Keyring.DISABLED_NoAnswer"), Bus::SilentKeyring);
}

// The key file itself: too open is closed, missing, damaged or replaced is said where the password is read.
TEST(PasswordKeyFile, ProblemsAreToldNotTurnedIntoAnEmptyPassword) {
  TempFolder folder;
  const fs::path settings = folder / "Pelodek.conf";
  const fs::path key = folder / "data/password.key";
  QtSettingsStore(settings, key).saveProtected(kFtpPassword.section, kFtpPassword.key, kNew);

  // This makes the mode 0644. The next read must still succeed and bring it back to 0600.
  fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(QtSettingsStore(settings, key).getProtected(kFtpPassword.section, kFtpPassword.key, u""), kNew);
  struct stat info {};
  ASSERT_EQ(::stat(key.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  const std::string original = TempFolder::readBytes(key);
  const struct {
    const char* name;
    std::string keyBytes;  // empty: no key file
    const char16_t* says;
  } cases[] = {
      {"missing", "", u"鍵のファイルがありません"},
      {"damaged", "short", u"壊れています"},
      {"replaced", std::string(32, 'k'), u"置き換えられた"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a key file, so nothing of the previous one remains and "missing"
    // needs no more than this.
    fs::remove(key);
    if (!c.keyBytes.empty()) TempFolder::writeBytes(key, c.keyBytes);
    try {
      QtSettingsStore(settings, key).getProtected(kFtpPassword.section, kFtpPassword.key, u"");
      ADD_FAILURE() << "no failure";
    } catch (const Failure& f) {
      EXPECT_NE(f.description().find(c.says), std::u16string::npos) << toUtf8(f.description());
      EXPECT_NE(f.description().find(u"入れ直して"), std::u16string::npos) << toUtf8(f.description());
    }
  }
  TempFolder::writeBytes(key, original);
  // The rewritten file gets its usual mode back. The last read then shows that the failed attempts
  // left the sealed value intact.
  fs::permissions(key, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(QtSettingsStore(settings, key).getProtected(kFtpPassword.section, kFtpPassword.key, u""), kNew);
}

// A key failure stops the OK before anything is written.
TEST(PasswordKeyFile, SaveAllWritesNothingWhenThePasswordCannotBeSealed) {
  TempFolder folder;
  const fs::path settings = folder / "Pelodek.conf";
  const fs::path key = folder / "data/password.key";
  QtSettingsStore(settings, key).save(kBrowser.section, kBrowser.key, u"before");
  fs::create_directories(key.parent_path());
  TempFolder::writeBytes(key, "short");
  // The browser comes first in the list and the password sixth. Saving entry by entry would have
  // replaced "before" with "b" by the time sealing failed, so sealing has to come before the first
  // write.
  EXPECT_THROW(QtSettingsStore(settings, key).saveAll(sevenValues(kNew)), Failure);
  EXPECT_EQ(QtSettingsStore(settings, key).get(kBrowser.section, kBrowser.key, u""), u"before");
  EXPECT_EQ(QtSettingsStore(settings, key).get(kFtpServer.section, kFtpServer.key, u"<none>"), u"<none>");
}
