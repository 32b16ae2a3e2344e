// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/password_vault.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/utf.h"
#include "files/own_folder.h"
#include "files/unique_fd.h"

// Encrypts passwords for storage with a secret key kept in a file of its own, and decrypts them
// again. seal loads the key, creating it if there is none, and returns a marker followed by base64
// of nonce and ciphertext; open reverses that but never creates a key, as a new one could not open
// old values. Both go through loadKey, which checks the file's owner, mode and length before it
// fills key_. Failures are thrown as Failure, and buffers with secrets are wiped on each way out.
static_assert(crypto_secretbox_KEYBYTES == 32);

namespace {

const std::u16string kNoKey = u"パスワードを保護する鍵を用意できません。";
const std::u16string kBadKey = u"パスワードを保護する鍵のファイルが壊れています。";
const std::u16string kRetype = u"ｲﾝﾀｰﾈｯﾄ設定でパスワードを入れ直してください。";
const std::u16string kKeyMissing = u"パスワードを保護する鍵のファイルがありません。";
const std::u16string kCannotOpen =
    u"保存されたパスワードを開けません。鍵のファイルが置き換えられたか、設定ファイルの値が壊れています。";
const std::u16string kForeignKey = u"パスワードを保護する鍵のファイルの持ち主が違うため使えません。";
const std::u16string kLooseKey = u"パスワードを保護する鍵のファイルを他のユーザーも読めるため、使えません。";

void ensureSodium() {
  if (sodium_init() < 0) throw Failure(kNoKey);
}

// Wipes a buffer that held a secret when it goes out of scope.
struct Wipe {
  void* data;
  size_t size;
  ~Wipe() {
    if (size != 0) sodium_memzero(data, size);
  }
};

// Returns false only on a read error. The end of the file is a success with got below want, so the
// caller has to check got.
bool readAll(int fd, unsigned char* out, size_t want, size_t& got) {
  got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, out + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const unsigned char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes counts as a failure, since retrying it could loop forever.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The key's folder, opened as one of the program's own; none when it does not exist and create is false.
UniqueFd keyFolder(const std::filesystem::path& keyFile, bool create) {
  const std::filesystem::path folder = keyFile.has_parent_path() ? keyFile.parent_path() : ".";
  struct stat info {};
  // Only a missing folder gives the empty descriptor; other lstat errors fall through to
  // openOwnFolder, which reports them.
  if (!create && ::lstat(folder.c_str(), &info) != 0 && errno == ENOENT) return UniqueFd();
  try {
    return openOwnFolder(folder, FolderAccess::Private);
  } catch (const Failure& f) {
    throw Failure(kNoKey).about(f.description());
  }
}

}  // namespace

PasswordVault::PasswordVault(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

PasswordVault::~PasswordVault() { sodium_memzero(key_.data(), key_.size()); }

bool PasswordVault::isSealed(const std::u16string& stored) { return stored.starts_with(std::u16string_view(kMarker)); }

bool PasswordVault::loadKey() {
  // The key is read once per vault; later changes to the file are not noticed.
  if (haveKey_) return true;
  ensureSodium();
  const UniqueFd folder = keyFolder(keyFile_, false);
  if (!folder) return false;
  // O_NOFOLLOW refuses a symbolic link in the key's place, and O_NONBLOCK keeps the open from
  // hanging on a FIFO of that name.
  const int fd = ::openat(folder.get(), keyFile_.filename().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return false;
    throw Failure(kNoKey);
  }
  // Another user's key is no key of ours; one that others may read is ours to close again.
  struct stat info {};
  // Owner and mode are checked on the open descriptor, so they belong to the very file that is
  // read below.
  if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) {
    ::close(fd);
    throw Failure(kForeignKey);
  }
  if ((info.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
    ::close(fd);
    throw Failure(kLooseKey);
  }
  // One byte more than a key, to tell a longer file from a key.
  unsigned char buffer[crypto_secretbox_KEYBYTES + 1];
  Wipe wipe{buffer, sizeof buffer};
  size_t got = 0;
  const bool ok = readAll(fd, buffer, sizeof buffer, got);
  ::close(fd);
  if (!ok) throw Failure(kNoKey);
  // The buffer holds 33 bytes: a 32-byte file gives 32, a shorter one less and a longer one 33,
  // and only 32 is a key.
  if (got != crypto_secretbox_KEYBYTES) throw Failure(kBadKey);
  std::copy(buffer, buffer + crypto_secretbox_KEYBYTES, key_.begin());
  haveKey_ = true;
  return true;
}

// The key is written to a private temporary file and linked to its name only when complete, so no other
// process ever sees a partial key or a key with a wider mode; when two starts race, the first link wins and
// the other reads that key.
void PasswordVault::createKey() {
  const UniqueFd folder = keyFolder(keyFile_, true);
  const std::string name = keyFile_.filename().string();
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    unsigned char random[6];
    randombytes_buf(random, sizeof random);
    temporary = "." + name + ".";
    for (const unsigned char r : random) temporary += "abcdefghijklmnopqrstuvwxyz0123456789"[r % 36];
    fd = ::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // Only a name already taken is worth another random one; other errors would come back on each
    // attempt.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) throw Failure(kNoKey);

  Key fresh;
  Wipe wipe{fresh.data(), fresh.size()};
  randombytes_buf(fresh.data(), fresh.size());
  // The data is synced before the link gives it the key's name, so that a crash does not leave
  // that name on an empty or partial file.
  const bool written = ::fchmod(fd, 0600) == 0 && writeAll(fd, fresh.data(), fresh.size()) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    throw Failure(kNoKey);
  }
  // Unlike a rename, linkat fails when the name exists, so a key that is already there is never
  // replaced.
  const bool linked = ::linkat(folder.get(), temporary.c_str(), folder.get(), name.c_str(), 0) == 0;
  // Saved at once, because unlinkat may overwrite errno.
  const int linkError = errno;
  ::unlinkat(folder.get(), temporary.c_str(), 0);
  if (!linked && linkError != EEXIST) throw Failure(kNoKey);
  // The key is taken from the file and not from fresh: after a lost race the file holds the other
  // process's key, and values sealed with fresh could not be opened later.
  if (!loadKey()) throw Failure(kNoKey);
}

std::u16string PasswordVault::seal(const std::u16string& plain) {
  if (!loadKey()) createKey();

  std::string message = toUtf8(plain);
  Wipe wipeMessage{message.data(), message.size()};
  // The box is a 24-byte nonce, a 16-byte authentication tag and the message: 8 bytes of password
  // make 48 bytes, or 64 base64 characters.
  std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size());
  unsigned char* nonce = box.data();
  // Each seal draws a new nonce, which must not repeat under one key; the same password therefore
  // gives a different text each time.
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(message.data()),
                        message.size(), nonce, key_.data());

  std::string text(sodium_base64_encoded_len(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
  text.resize(text.size() - 1);  // the terminating zero
  return std::u16string(kMarker) + std::u16string(text.begin(), text.end());
}

std::u16string PasswordVault::open(const std::u16string& stored) {
  // A value without the marker is taken as plain text and returned as it is.
  if (!isSealed(stored)) return stored;
  try {
    if (!loadKey()) throw Failure(kKeyMissing);
  } catch (const Failure& f) {
    throw Failure(f.description() + kRetype).about(f.subject());
  }
  const Failure unopenable(kCannotOpen + kRetype);

  std::string text;
  for (size_t i = std::u16string_view(kMarker).size(); i < stored.size(); ++i) {
    // Checked before the narrowing cast, which could otherwise turn a wider character into a valid
    // base64 one.
    if (stored[i] >= 0x80) throw unopenable;
    text += static_cast<char>(stored[i]);
  }
  if (text.empty()) throw unopenable;
  std::vector<unsigned char> box(text.size());
  size_t boxSize = 0;
  if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &boxSize, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    throw unopenable;
  }
  // Keeps the subtractions below from wrapping around; exactly 40 bytes is allowed and stands for
  // an empty password.
  if (boxSize < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) throw unopenable;
  const unsigned char* nonce = box.data();
  const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
  const size_t cipherSize = boxSize - crypto_secretbox_NONCEBYTES;
  std::string message(cipherSize - crypto_secretbox_MACBYTES, '\0');
  Wipe wipeMessage{message.data(), message.size()};
  // The tag is verified as well, so a wrong key or a changed byte fails here instead of giving a
  // garbled password.
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(message.data()), cipher, cipherSize, nonce,
                                 key_.data()) != 0) {
    throw unopenable;
  }
  return fromUtf8(message);
}
