// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/startup.h"
#include "core/failure.h"
#include "core/font_size_text.h"
#include "core/settings_keys.h"
#include "core/settings_reader.h"
#include "core/utf.h"
#include "net/internet_settings.h"
#include "platform/password_vault.h"
#include "platform/qt_settings_store.h"
#include "support/other_user.h"
#include "support/test_app.h"

using namespace settings_keys;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnv {
 public:
  // The name is kept as a bare pointer, so it must outlive the object; the callers here pass
  // string literals. The value may be a temporary, because setenv copies it.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied into a string before setenv runs, since the pointer from getenv may
    // stop being valid once the variable is changed.
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    // A variable that was unset before is removed again rather than set to an empty text. An empty
    // old value still counts as set, because the optional then holds an empty string.
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh configuration and data folder for every test, as the program sees them through XDG.
class SettingsStoreTest : public ::testing::Test {
 protected:
  QTemporaryDir temp;
  // The order of these members matters: root is taken from temp, and the two variables are built
  // from root. Destruction runs backwards, so the environment is restored before the temporary
  // folder is deleted.
  fs::path root{temp.path().toStdString()};
  ScopedEnv config{"XDG_CONFIG_HOME", (root / "config").string()};
  ScopedEnv data{"XDG_DATA_HOME", (root / "data").string()};
  // Both paths are spelled out here instead of being asked of the store, so the first test can
  // compare the store's own answers with them.
  fs::path settingsFile = root / "config" / "Pelodek" / "Pelodek.conf";
  fs::path keyFile = root / "data" / "Pelodek" / "password.key";

  QByteArray fileBytes() const {
    QFile f(QString::fromStdString(settingsFile.string()));
    // An ASSERT cannot stand in a function that returns a value. If the open fails, the test is
    // marked as failed and the caller goes on with an empty array.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // Replaces the whole file, creating its folder first. A failed ASSERT leaves this helper only;
  // the calling test carries on. The bytes are on disk on return, as the QFile closes when it goes
  // out of scope.
  void writeFile(const QByteArray& bytes) const {
    fs::create_directories(settingsFile.parent_path());
    QFile f(QString::fromStdString(settingsFile.string()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

// The real store behind the logic's start-up read.
struct ProgramWithStore {
  TestApp fakes;
  QtSettingsStore store;
  // The fakes and the store are declared above because this initialiser uses them. The store takes
  // its paths from the environment, so the XDG variables have to be set before the object is
  // built.
  App app{Services{fakes.ui, store, fakes.clipboard, fakes.printer, fakes.launcher, fakes.ftp}};
};

bool isUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The decoder works lazily: the conversion to QString is what runs it, so this line must come
  // before hasError even though the text itself is not used.
  const QString text = decoder(bytes);
  return !decoder.hasError();
}

}  // namespace

TEST_F(SettingsStoreTest, FilesLieWhereXdgSaysAndAFirstStartYieldsEveryDefault) {
  ProgramWithStore p;
  EXPECT_EQ(p.store.settingsFile(), settingsFile);
  EXPECT_EQ(p.store.keyFile(), keyFile);
  readSettings(p.app);
  const Settings& s = p.app.settings;
  EXPECT_EQ(s.browser, u"xdg-open");
  EXPECT_EQ(s.mailAddress, u"pelodek@example.com");
  // Pointers spare copying the texts. These settings have an empty default, unlike the browser,
  // the mail address and the X tags, whose defaults are checked one by one.
  for (const std::u16string* empty :
       {&s.siteUrl, &s.ftpServer, &s.ftpUser, &s.ftpPassword, &s.ftpRemoteDir, &s.tagYPrefix, &s.tagYSuffix}) {
    EXPECT_EQ(*empty, u"");
  }
  EXPECT_EQ(s.tagXPrefix, u"<!--");
  EXPECT_EQ(s.tagXSuffix, u"-->");
  EXPECT_EQ(p.app.editorFont.name, u"ＭＳ ゴシック");
  EXPECT_EQ(p.app.editorFont.size, 11.0f);
  // The fallback is empty too, so this shows that no last folder is invented, without telling a
  // missing key from an empty one.
  EXPECT_EQ(p.store.get(kLastFolder.section, kLastFolder.key, u""), u"");
  // Reading creates nothing, and no key exists before a password is stored.
  EXPECT_FALSE(fs::exists(settingsFile));
  EXPECT_FALSE(fs::exists(keyFile));
}

TEST(SettingsStorePaths, RelativeOrMissingXdgFoldersFallBackToTheHomeFolder) {
  // HOME points to a temporary folder, so the expected paths do not depend on who runs the test.
  QTemporaryDir home;
  ScopedEnv homeEnv("HOME", home.path().toStdString());
  ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
  ScopedEnv data("XDG_DATA_HOME", "");
  const fs::path h = home.path().toStdString();
  // The relative value is ignored, not resolved against the working folder: "relative/config"
  // gives .config below HOME. The empty XDG_DATA_HOME counts as unset in the same way and gives
  // .local/share.
  EXPECT_EQ(QtSettingsStore::defaultSettingsFile(), h / ".config" / "Pelodek" / "Pelodek.conf");
  EXPECT_EQ(QtSettingsStore::defaultKeyFile(), h / ".local" / "share" / "Pelodek" / "password.key");
}

TEST_F(SettingsStoreTest, AwkwardValuesComeBackExactlyFromTheFile) {
  // The values collide with the syntax of QSettings' INI format: quotes, backslash escapes,
  // percent signs, comma lists, a leading @ for typed values, comment signs, section brackets,
  // line breaks and blanks at the ends.
  const std::vector<std::u16string> values = {
      u"ＭＳ ゴシック",
      u"日本語のテキスト",
      u"  spaces at both ends  ",
      u" ",
      u"\"quoted\" and 'single'",
      u"\"",
      u"<a href=\"mailto:x@example.com\">",
      u"c:\\Program Files\\Browser\\b.exe",
      u"\\",
      u"\\x41\\0",
      u"key=value",
      u"=",
      u"a;b ; c",
      u"#not a comment",
      u";not a comment",
      u"100% %41 %U0041",
      u"a,b",
      u",",
      u"a, b ,c",
      u"@String(x)",
      u"@",
      u"[section]",
      u"tab\there",
      u"line\r\nbreak",
      u"",
  };
  {
    // The writing store is destroyed at the end of this block, before a second one reads the
    // values back.
    QtSettingsStore store;
    // The index makes the key, so the first value lies under k0 and the last, the empty one, under
    // k24.
    for (size_t i = 0; i < values.size(); ++i) store.save(u"Awkward", u"k" + toDecimal(int64_t(i)), values[i]);
  }
  QtSettingsStore fresh;
  for (size_t i = 0; i < values.size(); ++i) {
    // The fallback equals none of the values, so a lost key shows up as "default". That matters
    // most for k24, where empty is the right answer.
    EXPECT_EQ(fresh.get(u"Awkward", u"k" + toDecimal(int64_t(i)), u"default"), values[i]) << toUtf8(values[i]);
  }
  const QByteArray bytes = fileBytes();
  EXPECT_TRUE(isUtf8(bytes));
  // The Japanese font name is plain UTF-8 in the file, not escaped.
  EXPECT_TRUE(bytes.contains("=ＭＳ ゴシック\n")) << bytes.constData();
}

TEST_F(SettingsStoreTest, SectionAndKeyNamesKeepTheirSpellingAndCase) {
  {
    QtSettingsStore store;
    store.save(kFontName.section, kFontName.key, u"ＭＳ ゴシック");
    store.save(kMail.section, kMail.key, u"me@example.com");
    store.save(kFtpRemoteDir.section, kFtpRemoteDir.key, u"/public_html");
    store.save(kTagX1.section, kTagX1.key, u"<!--");
  }
  const QByteArray bytes = fileBytes();
  // A fragment spans the section header and the line right after it, so a key that landed in
  // another section would not match. The line break at its end rules out trailing extras.
  for (const char* line : {"[font]\nname=ＭＳ ゴシック\n", "[E-mail]\nname=me@example.com\n",
                           "[FTP]\nremotedir=/public_html\n", "[VariableTag]\nTagX1=<!--\n"}) {
    EXPECT_TRUE(bytes.contains(line)) << line << "\n" << bytes.constData();
  }
  QtSettingsStore fresh;
  // Font and Name differ from the stored names by one capital letter and must not be found, so
  // lookups have to respect case.
  EXPECT_EQ(fresh.get(u"Font", u"name", u"missing"), u"missing");
  EXPECT_EQ(fresh.get(u"font", u"Name", u"missing"), u"missing");
  EXPECT_EQ(fresh.get(kFontName.section, kFontName.key, u"missing"), u"ＭＳ ゴシック");
}

// The other tests name the settings through the program's own table; here each one is pinned to the
// section and key under which earlier files hold it.
TEST_F(SettingsStoreTest, EverySettingLiesWhereEarlierFilesHoldIt) {
  // The expected text is the complete file, written out by hand, so a change in the key table
  // cannot silently change the expectation with it.
  const struct {
    SettingKey setting;
    const char* file;
  } settings[] = {
      {kBrowser, "[Browser]\nname=x\n"},
      {kMail, "[E-mail]\nname=x\n"},
      {kUrl, "[URL]\nname=x\n"},
      {kFtpServer, "[FTP]\nserver=x\n"},
      {kFtpUser, "[FTP]\nuser=x\n"},
      {kFtpPassword, "[FTP]\npassword=x\n"},
      {kFtpRemoteDir, "[FTP]\nremotedir=x\n"},
      {kTagX1, "[VariableTag]\nTagX1=x\n"},
      {kTagX2, "[VariableTag]\nTagX2=x\n"},
      {kTagY1, "[VariableTag]\nTagY1=x\n"},
      {kTagY2, "[VariableTag]\nTagY2=x\n"},
      {kFontName, "[font]\nname=x\n"},
      {kFontSize, "[font]\nsize=x\n"},
      {kLastFolder, "[LastFolder]\nname=x\n"},
  };
  for (const auto& s : settings) {
    // Starting without a file lets the comparison below cover the entire content. On the first
    // round there is nothing to remove, which fs::remove reports by its result and not by
    // throwing.
    fs::remove(settingsFile);
    // The temporary store is gone at the end of this statement, before the file is read. The plain
    // save also leaves the password as "x", unsealed.
    QtSettingsStore().save(s.setting.section, s.setting.key, u"x");
    EXPECT_EQ(fileBytes(), QByteArray(s.file));
  }
}

TEST_F(SettingsStoreTest, EmptyTextIsNotAMissingKey) {
  {
    QtSettingsStore store;
    store.save(kTagX1.section, kTagX1.key, u"");
    store.save(kTagX2.section, kTagX2.key, u"");
    store.save(kUrl.section, kUrl.key, u"");
    store.save(kFtpPassword.section, kFtpPassword.key, u"");
  }
  ProgramWithStore p;
  // The old text is a sentinel: if loading skipped the stored empty password, "old" would still be
  // there at the end.
  p.app.settings.ftpPassword = u"old";
  readSettings(p.app);
  ASSERT_TRUE(loadPassword(p.app));
  // The built-in defaults here are "<!--" and "-->", so an empty result proves that the stored
  // empty text won over them.
  EXPECT_EQ(p.app.settings.tagXPrefix, u"");
  EXPECT_EQ(p.app.settings.tagXSuffix, u"");
  EXPECT_EQ(p.app.settings.ftpPassword, u"");
  EXPECT_EQ(p.store.get(kUrl.section, kUrl.key, u"default"), u"");
  // The counterpart to the line above: a key that was not saved in the same section does yield the
  // fallback, for plain and for protected reads alike.
  EXPECT_EQ(p.store.get(kUrl.section, u"other", u"default"), u"default");
  EXPECT_EQ(p.store.getProtected(kFtpPassword.section, u"other", u"default"), u"default");
  EXPECT_EQ(p.app.settings.browser, u"xdg-open");
}

// The user's locale must not change the stored size text, neither the C library's nor Qt's. Locales that
// are not installed leave the C library in "C" (LOCPATH may name a folder of locales built with localedef);
// Qt's locale data is built in.
TEST_F(SettingsStoreTest, FontSizeTextIgnoresTheLocale) {
  // The name is copied into a string because setlocale returns a pointer to storage that a later
  // call may overwrite.
  const std::string oldLocale = std::setlocale(LC_ALL, nullptr);
  const QLocale oldQtLocale;
  for (const char* name : {"C", "de_DE", "ja_JP"}) {
    // The name is tried with the UTF-8 suffix first, then bare. The result goes into the trace
    // text and skips nothing, as Qt's locale is switched in any case.
    const bool cLocale = std::setlocale(LC_ALL, (std::string(name) + ".UTF-8").c_str()) != nullptr ||
                         std::setlocale(LC_ALL, name) != nullptr;
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
    SCOPED_TRACE(std::string(name) + (cLocale ? " (C library locale set)" : " (C library locale missing)"));

    // German writes 10.5 as "10,5", which is the slip this pair would catch. The second pair shows
    // that a whole size is stored without decimals: 12.0 becomes "12". Both sizes are exact as
    // floats, so they can be compared for equality.
    for (const auto& [size, line] : {std::pair{10.5f, "size=10.5\n"}, std::pair{12.0f, "size=12\n"}}) {
      {
        QtSettingsStore store;
        store.save(kFontSize.section, kFontSize.key, formatFontSize(size));
      }
      EXPECT_TRUE(fileBytes().contains(line)) << fileBytes().constData();
      ProgramWithStore p;
      // A size of 1 matches neither expected value, so the check passes only if the stored text
      // was really parsed and taken over.
      p.app.editorFont.size = 1;
      readSettings(p.app);
      EXPECT_EQ(p.app.editorFont.size, size);
    }
  }
  // Both locales are process-wide and would leak into later tests. The checks in the loop are
  // EXPECTs, so a failed one still reaches these two lines.
  std::setlocale(LC_ALL, oldLocale.c_str());
  QLocale::setDefault(oldQtLocale);
}

TEST_F(SettingsStoreTest, ASizeTextThatIsNoNumberLeavesTheSizeAndTheOtherReadsGoOn) {
  // "10,5" is not a valid size text. TagY2 comes after it in the file and shows that the bad value
  // does not spoil the rest.
  writeFile("[font]\nname=IPAGothic\nsize=10,5\n[VariableTag]\nTagY2=</Y>\n");
  ProgramWithStore p;
  // 14 is neither the default 11 nor a prefix of the stored text, so keeping it means the size was
  // left alone, not reset or half parsed.
  p.app.editorFont.size = 14;
  readSettings(p.app);
  EXPECT_EQ(p.app.editorFont.size, 14.0f);
  EXPECT_EQ(p.app.editorFont.name, u"IPAGothic");
  EXPECT_EQ(p.app.settings.tagYSuffix, u"</Y>");
}

TEST_F(SettingsStoreTest, AFailedWriteIsReported) {
  // The configuration folder is a file: nothing can be written below it.
  fs::create_directories(root / "blocked");
  // Overrides the fixture's value for this test; it is destroyed before the fixture, so the values
  // are undone in reverse order. It must precede the store, which picks its path up from it.
  ScopedEnv blocked("XDG_CONFIG_HOME", (root / "blocked" / "file").string());
  // The unnamed QFile creates an empty file and closes it at the end of the statement.
  QFile(QString::fromStdString((root / "blocked" / "file").string())).open(QIODevice::WriteOnly);
  QtSettingsStore store;
  EXPECT_THROW(store.save(kLastFolder.section, kLastFolder.key, u"/home"), Failure);
}

// QSettings keeps only its first error: a section header it had to repair must not hide a failed write.
TEST_F(SettingsStoreTest, AFailedWriteIsReportedAfterAFormatError) {
  // The header lacks its closing bracket, which QSettings records as a format error when it reads
  // the file.
  const QByteArray broken = "[broken\nz=1\n";
  writeFile(broken);
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Exceeding the file size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write fail with an error that the store can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // The old content is 12 bytes and fits; with the new section and its path the file passes 16.
  // Lowering just the soft limit allows the old value to be put back without privileges.
  small.rlim_cur = 16;  // too small for the rewritten file
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool thrown = false;
  try {
    // The result is kept in a flag because the limit holds for the whole process; the limit and
    // the handler are restored before the checks.
    QtSettingsStore(settingsFile, keyFile).save(kLastFolder.section, kLastFolder.key, u"/home/user/site");
  } catch (const Failure&) {
    thrown = true;
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_TRUE(thrown);
  // The old bytes must survive whole: a failed save may not leave a truncated or half-written
  // file.
  EXPECT_EQ(fileBytes(), broken);
}

TEST_F(SettingsStoreTest, ThePasswordIsSealedUnderAPrivateKey) {
  const std::u16string password = u"p@ss wörd 秘密";
  {
    QtSettingsStore store;
    store.saveProtected(kFtpPassword.section, kFtpPassword.key, password);
  }
  const QByteArray bytes = fileBytes();
  // The parts are looked for as well as the whole, since a text that was merely escaped or split
  // would pass the first check while still showing the ASCII or the Japanese part.
  EXPECT_FALSE(bytes.contains(QByteArray::fromStdString(toUtf8(password))));
  EXPECT_FALSE(bytes.contains("p@ss"));
  EXPECT_FALSE(bytes.contains("秘密"));
  EXPECT_TRUE(bytes.contains("password=")) << bytes.constData();
  EXPECT_TRUE(bytes.contains("{pelodek-secretbox-1}")) << bytes.constData();

  struct stat info {};
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  // The mask takes in the special bits as well as the permissions, so the mode must be exactly
  // read and write for the owner.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_size, 32);
  // Only the key is left in the data folder, no temporary file.
  EXPECT_EQ(std::distance(fs::directory_iterator(keyFile.parent_path()), fs::directory_iterator{}), 1);

  QtSettingsStore fresh;
  EXPECT_EQ(fresh.getProtected(kFtpPassword.section, kFtpPassword.key, u""), password);
  // get hands back the sealed text as stored, while getProtected opens it. Callers that want the
  // password must use the latter.
  EXPECT_TRUE(PasswordVault::isSealed(fresh.get(kFtpPassword.section, kFtpPassword.key, u"")));
  ProgramWithStore p;
  readSettings(p.app);
  ASSERT_TRUE(loadPassword(p.app));
  EXPECT_EQ(p.app.settings.ftpPassword, password);
}

TEST_F(SettingsStoreTest, TheKeyIsMadeOnceAndEverySealIsFresh) {
  QtSettingsStore store;
  store.saveProtected(kFtpPassword.section, kFtpPassword.key, u"same");
  const std::u16string first = store.get(kFtpPassword.section, kFtpPassword.key, u"");
  QFile key(QString::fromStdString(keyFile.string()));
  ASSERT_TRUE(key.open(QIODevice::ReadOnly));
  const QByteArray keyBytes = key.readAll();
  // An open QFile cannot be opened again; closing it here lets the same object reread the file
  // from the start further down.
  key.close();

  QtSettingsStore other;
  other.saveProtected(kFtpPassword.section, kFtpPassword.key, u"same");
  const std::u16string second = other.get(kFtpPassword.section, kFtpPassword.key, u"");
  // Password and key are the same both times, so the texts can differ only if sealing adds
  // something new on each call.
  EXPECT_NE(first, second);
  ASSERT_TRUE(key.open(QIODevice::ReadOnly));
  EXPECT_EQ(key.readAll(), keyBytes);
  // Whichever of the two sealed texts the first store reads, it must open to the same password,
  // since both were made with one key.
  EXPECT_EQ(store.getProtected(kFtpPassword.section, kFtpPassword.key, u""), u"same");
}

TEST_F(SettingsStoreTest, APlainStoredPasswordIsUsedAndComesBackProtected) {
  // The value lacks the marker of a sealed text, so it is taken as the password itself.
  writeFile("[FTP]\nserver=ftp.example.com\npassword=plain pw\n");
  ProgramWithStore p;
  readSettings(p.app);
  ASSERT_TRUE(loadPassword(p.app));
  EXPECT_EQ(p.app.settings.ftpPassword, u"plain pw");
  // Loading a plain password creates no key; the sealing happens at the next saveProtected.
  EXPECT_FALSE(fs::exists(keyFile));

  p.store.saveProtected(kFtpPassword.section, kFtpPassword.key, p.app.settings.ftpPassword);
  EXPECT_FALSE(fileBytes().contains("plain pw"));
  EXPECT_TRUE(fileBytes().contains("server=ftp.example.com\n"));
  QtSettingsStore fresh;
  EXPECT_TRUE(PasswordVault::isSealed(fresh.get(kFtpPassword.section, kFtpPassword.key, u"")));
  EXPECT_EQ(fresh.getProtected(kFtpPassword.section, kFtpPassword.key, u""), u"plain pw");
}

// Never a silent empty password: the reader is told the password must be typed again.
TEST_F(SettingsStoreTest, ASealedValueThatCannotBeOpenedIsToldNotEmptied) {
  const fs::path otherKey = root / "other-user" / "Pelodek" / "password.key";
  {
    // Both stores share one settings file and differ in the key file, which imitates a settings
    // file carried over from another user.
    QtSettingsStore otherUser(settingsFile, otherKey);
    otherUser.saveProtected(kFtpPassword.section, kFtpPassword.key, u"theirs");
  }
  const std::u16string sealed =
      QtSettingsStore(settingsFile, otherKey).get(kFtpPassword.section, kFtpPassword.key, u"");
  const std::u16string marker = PasswordVault::kMarker;
  std::u16string tampered = sealed;
  // Switching between A and B guarantees a different character whatever stood there, while the
  // length stays the same.
  tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == u'A' ? u'B' : u'A';

  // With no key of our own yet, then with a key of our own.
  QtSettingsStore mine(settingsFile, keyFile);
  // Returning at all counts as a failure here, even with the fallback. The message has to contain
  // the request to enter the password again, not just any error text.
  const auto expectTold = [&](const char* what) {
    try {
      mine.getProtected(kFtpPassword.section, kFtpPassword.key, u"default");
      ADD_FAILURE() << what << ": no failure";
    } catch (const Failure& f) {
      EXPECT_NE(f.description().find(u"入れ直して"), std::u16string::npos) << what;
    }
  };
  expectTold("no key yet");
  // Saving under another key name makes our own key file but leaves the foreign password in place.
  mine.saveProtected(kFtpPassword.section, u"probe", u"x");
  const std::vector<std::u16string> unopenable = {
      sealed,  // sealed with another user's key
      tampered,
      marker,
      marker + u"!!not base64!!",
      marker + u"AAAA",  // shorter than nonce and tag
      marker + u"日本語",
      sealed.substr(0, sealed.size() - 8),
  };
  for (const std::u16string& value : unopenable) {
    // The plain save stores the text without sealing it, which is how the damaged values get into
    // the file.
    mine.save(kFtpPassword.section, kFtpPassword.key, value);
    expectTold(toUtf8(value).c_str());
  }
  // The other user's store still opens its own value.
  QtSettingsStore(settingsFile, otherKey).save(kFtpPassword.section, kFtpPassword.key, sealed);
  // The loop overwrote the entry, so the sealed text was put back first. It opens again because
  // nothing here touched the other key file.
  EXPECT_EQ(QtSettingsStore(settingsFile, otherKey).getProtected(kFtpPassword.section, kFtpPassword.key, u""),
            u"theirs");
}

TEST_F(SettingsStoreTest, ADamagedKeyFileIsReportedAndNotReplaced) {
  fs::create_directories(keyFile.parent_path());
  QFile key(QString::fromStdString(keyFile.string()));
  ASSERT_TRUE(key.open(QIODevice::WriteOnly));
  // Five bytes stand where a proper key file has 32.
  key.write("short");
  key.close();
  QtSettingsStore store;
  EXPECT_THROW(store.saveProtected(kFtpPassword.section, kFtpPassword.key, u"secret"), Failure);
  // The existence test comes first because fileBytes records a failure when there is no file, and
  // having no file is a fine outcome here.
  EXPECT_FALSE(fs::exists(settingsFile) && fileBytes().contains("secret"));
  ASSERT_TRUE(key.open(QIODevice::ReadOnly));
  EXPECT_EQ(key.readAll(), QByteArray("short"));
}

// A settings file the program cannot use is looked at, never opened by QSettings (a named pipe would hold
// the start for good), told with its name and why, read as the defaults and never written, at exit neither.
TEST_F(SettingsStoreTest, ASettingsFileThatIsNoUsableFileIsToldAtStartAndLeftAsItWas) {
  const std::string file = settingsFile.string();
  // A case creates the object at the settings path and gives the reason expected in the message.
  // The oversized one is valid INI text, 17 bytes above 1 MiB, so size is its sole flaw.
  const struct {
    const char* what;
    std::function<void()> make;
    std::u16string reason;
    bool asOtherUser;
  } cases[] = {
      {"named pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, u"名前付きﾊﾟｲﾌﾟです", false},
      {"folder", [&] { fs::create_directory(settingsFile); }, u"ﾌｫﾙﾀﾞです", false},
      {"device", [&] { fs::create_symlink("/dev/zero", settingsFile); }, u"ﾃﾞﾊﾞｲｽです", false},
      {"too large", [&] { writeFile(QByteArray("[Browser]\nname=x\n") + QByteArray(1 << 20, ';')); },
       u"1 MiB を超えています", false},
      {"unreadable",
       [&] {
         writeFile("[Browser]\nname=x\n");
         ::chmod(file.c_str(), 0200);
       },
       u"アクセス権がありません", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Root can read a file whatever its mode, so the unreadable case needs a change of user and is
    // left out where that is impossible.
    if (c.asOtherUser && !canActAsOtherUsers()) continue;
    // Clears away what the previous case made. remove_all deletes a symbolic link itself and does
    // not follow it to the device.
    fs::remove_all(settingsFile.parent_path());
    fs::create_directories(settingsFile.parent_path());
    c.make();
    struct stat before {};
    // lstat describes the link and not its target, so the device case compares the link before and
    // after.
    ASSERT_EQ(::lstat(file.c_str(), &before), 0);
    // Runs a full start and exit and packs the outcome into one string, a form that can also come
    // back from a child process. Messages end with a bar, and the tag prefix follows to show which
    // settings were in force.
    const auto run = [&] {
      ProgramWithStore p;
      frmMDI_Load(p.app, {u""});
      frmMDI_Unload(p.app);
      std::string shown;
      for (const std::u16string& m : p.fakes.ui.messageTexts()) shown += toUtf8(m) + "|";
      return shown + toUtf8(p.app.settings.tagXPrefix);
    };
    std::string result;
    if (c.asOtherUser) {
      // The file's owner may not read it either: an ordinary user, owning the folder and the file.
      const uid_t id = unusedIds(1).at(0);
      // The temporary root is private to its owner, so the other user needs the folders on the way
      // as well as the file. Changing the owner leaves the modification time alone, so the earlier
      // lstat stays comparable.
      for (const fs::path& p : {root, root / "config", settingsFile.parent_path(), settingsFile}) {
        ASSERT_EQ(::chown(p.c_str(), id, id), 0);
      }
      const UserIds ids{id, id, {id}};
      result = runInChild(&ids, run);
    } else {
      result = run();
    }
    // Comparing the whole string also proves that exactly one message appeared, and the closing
    // "<!--" is the default prefix.
    EXPECT_EQ(result, toUtf8(u"設定ファイルを読み込めません。今回は既定の設定を使います。"
                             u"設定ファイルはそのまま残し、書き換えません。\r\n" +
                             fromUtf8(file) + u"：" + c.reason + u"。|<!--"));
    struct stat after {};
    ASSERT_EQ(::lstat(file.c_str(), &after), 0);
    // A file replaced by renaming would have a new inode, and one rewritten in place a new
    // modification time.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
}
