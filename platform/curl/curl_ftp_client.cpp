// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/curl/curl_ftp_client.h"

#include <curl/curl.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/code_page.h"
#include "core/utf.h"
#include "platform/curl/known_hosts.h"
#include "platform/curl/request_text.h"
#include "platform/curl/server_address.h"
#include "platform/curl/server_identity.h"

namespace {

constexpr char kRememberTls[] = "tls";
// A pin of the right form that no key has: the handshake then fails just after the certificate has been
// read, before anything of the account is sent.
constexpr char kNoKeyPin[] = "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";
// Removing the temporary after a failure, on a new connection where the old one is gone: a login and two
// commands.
constexpr long kCleanUpSeconds = 15;

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Slist {
  curl_slist* list = nullptr;
  Slist(std::initializer_list<std::string> items) {
    for (const std::string& item : items) list = curl_slist_append(list, item.c_str());
  }
  ~Slist() { curl_slist_free_all(list); }
  Slist(const Slist&) = delete;
  Slist& operator=(const Slist&) = delete;
};

}  // namespace

struct CurlFtpClient::Connection {
  CURL* curl = nullptr;
  UploadSession* session = nullptr;
  ServerAddress address;
  std::filesystem::path sshFolder;
  long connectTimeoutMs = 0;
  std::string base;        // scheme://host:port
  std::string folder;      // the current folder as the URL's path, ending in "/"
  std::string folderPath;  // the same as SFTP commands name it: empty for the login folder
  bool utf8 = false;       // the server reads names in UTF-8
  bool transferring = false;
  bool cleaningUp = false;
  bool hostKeyChecked = false;      // the host-key callback ran
  curl_socket_t newestSocket = -1;  // the last socket curl opened: a transfer's data connection
  std::vector<std::string> responses;
  std::string listing;  // the names of the last folder listing

  ~Connection() {
    if (curl) curl_easy_cleanup(curl);  // sends QUIT on an open FTP control connection
  }

  bool sftp() const { return address.kind == ServerAddress::Kind::Sftp; }

  // A name on the server as it travels: UTF-8 where the server reads it, else code page 932; nothing when
  // code page 932 has no form that reads back as the same name.
  std::optional<std::string> serverBytes(const std::string& utf8Text) const {
    if (utf8 || sftp()) return utf8Text;
    const std::u16string text = fromUtf8(utf8Text);
    std::string bytes = encodeCp932(text);
    if (decodeCp932(bytes) != text) return std::nullopt;
    return bytes;
  }

  // One request on the kept connection; the path names the folder and, for a transfer, the file.
  CURLcode perform(const std::string& path, std::FILE* upload = nullptr, curl_off_t size = 0,
                   curl_slist* quote = nullptr, curl_slist* postquote = nullptr, bool listFolder = false) {
    const std::string url = base + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, upload || listFolder ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, listFolder ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, upload ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, upload ? size : curl_off_t(-1));
    curl_easy_setopt(curl, CURLOPT_QUOTE, quote);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, postquote);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, cleaningUp ? kCleanUpSeconds : 0L);
    listing.clear();
    transferring = upload != nullptr;
    const CURLcode rc = curl_easy_perform(curl);
    transferring = false;
    return rc;
  }

  // The certificate the last request met, if it used TLS.
  std::optional<CertificateIdentity> certificate() {
    curl_certinfo* info = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CERTINFO, &info) != CURLE_OK || !info || info->num_of_certs < 1) {
      return std::nullopt;
    }
    for (curl_slist* field = info->certinfo[0]; field; field = field->next) {
      const std::string text = field->data;
      if (text.starts_with("Cert:")) return identifyCertificate(text.substr(5));
    }
    return std::nullopt;
  }

  void useTls(long level, const std::string& pin) {
    curl_easy_setopt(curl, CURLOPT_USE_SSL, level);
    curl_easy_setopt(curl, CURLOPT_CERTINFO, 1L);
    // A pinned key stands in for the authorities and the name.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, pin.empty() ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, pin.empty() ? 2L : 0L);
    curl_easy_setopt(curl, CURLOPT_PINNEDPUBLICKEY, pin.empty() ? nullptr : pin.c_str());
  }

  CURLcode loginFtp();

  // After a failed transfer: the commands that remove its scratch files, then a listing of the folder to
  // see that they have gone. curl opens a new connection, with a new login, where the failure closed the
  // old one. The user hears of any that stayed.
  void cleanUp(curl_slist* commands, const std::vector<std::string>& scratch) {
    cleaningUp = true;
    // A new connection's login leaves it in the login folder, where curl would send the commands before
    // changing to the folder: the folder first.
    CURLcode rc = perform(folder);
    if (rc == CURLE_OK) rc = perform(folder, nullptr, 0, commands, nullptr, true);
    cleaningUp = false;
    std::string left;
    for (const std::string& name : scratch) {
      if (rc == CURLE_OK && !listed(name)) continue;
      left += (left.empty() ? "" : "\n") + name;
    }
    if (!left.empty()) session->scratchLeft(hostOf(), left);
  }

  bool listed(const std::string& name) const {
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line == name || line.ends_with("/" + name)) return true;
    }
    return false;
  }

  std::string hostOf() const { return address.host + ":" + std::to_string(address.port); }
};

namespace {

// What the server's side has acknowledged: the bytes handed to the socket less those still in its queue.
int onProgress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto* c = static_cast<CurlFtpClient::Connection*>(data);
  if (c->transferring) {
    int queued = 0;
    if (c->newestSocket < 0 || ::ioctl(c->newestSocket, SIOCOUTQ, &queued) != 0) queued = 0;
    c->session->progress.bytesDone = std::max<curl_off_t>(0, uploaded - queued);
  }
  return c->session->progress.cancelled && !c->cleaningUp ? 1 : 0;
}

int onSocket(void* data, curl_socket_t socket, curlsocktype) {
  static_cast<CurlFtpClient::Connection*>(data)->newestSocket = socket;
  return CURL_SOCKOPT_OK;
}

size_t onResponse(char* text, size_t size, size_t count, void* data) {
  auto* c = static_cast<CurlFtpClient::Connection*>(data);
  std::string line(text, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  c->responses.push_back(line);
  return size * count;
}

size_t collectListing(char* text, size_t size, size_t count, void* data) {
  static_cast<CurlFtpClient::Connection*>(data)->listing.append(text, size * count);
  return size * count;
}

// The known keys of the host, one a line, as the user compares them.
std::string describeKnownKeys(const CurlFtpClient::Connection& c) {
  std::string text;
  for (const std::string& blob : knownHostKeys(c.sshFolder / "known_hosts", c.address.host, c.address.port)) {
    text += (text.empty() ? "" : "\n") + describeHostKey(blob);
  }
  return text;
}

int onHostKey(CURL*, const curl_khkey*, const curl_khkey* found, curl_khmatch match, void* data) {
  auto* c = static_cast<CurlFtpClient::Connection*>(data);
  c->hostKeyChecked = true;
  if (match == CURLKHMATCH_OK) return CURLKHSTAT_FINE;
  if (!found || found->len == 0) return CURLKHSTAT_REJECT;  // a raw key is what libssh2 hands over
  const std::string blob(found->key, found->len);
  const std::string host = c->hostOf();
  try {
    if (match == CURLKHMATCH_MISMATCH) {
      c->session->hostKeyChanged(host, describeKnownKeys(*c), describeHostKey(blob));
      return CURLKHSTAT_REJECT;
    }
    if (!c->session->trustHostKey(host, hostKeyFingerprint(blob))) return CURLKHSTAT_REJECT;
    // Written by us rather than curl, which would leave out the port.
    addKnownHost(c->sshFolder, knownHostsLine(c->address.host, c->address.port, blob));
    return CURLKHSTAT_FINE;
  } catch (...) {
    return CURLKHSTAT_REJECT;
  }
}

int onOfferedKey(void* data, int, const char* key, size_t length) {
  static_cast<std::string*>(data)->assign(key, length);
  return CURLKHMATCH_MISMATCH;
}

// curl offers the server only the key types that known_hosts holds for it, so a host with a key of another
// type fails the handshake before any key is shown. A second handshake that refuses whatever key comes learns
// the offered one; nothing of the account is sent.
bool offersOtherKeyType(const CurlFtpClient::Connection& c) {
  const std::string known = describeKnownKeys(c);
  if (known.empty()) return false;
  CURL* probe = curl_easy_init();
  if (!probe) return false;
  std::string offered;
  const std::string url = c.base + "/";
  curl_easy_setopt(probe, CURLOPT_URL, url.c_str());
  curl_easy_setopt(probe, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(probe, CURLOPT_PROTOCOLS_STR, "sftp");
  curl_easy_setopt(probe, CURLOPT_CONNECTTIMEOUT_MS, c.connectTimeoutMs);
  curl_easy_setopt(probe, CURLOPT_TIMEOUT, kCleanUpSeconds);
  curl_easy_setopt(probe, CURLOPT_SSH_HOSTKEYFUNCTION, onOfferedKey);
  curl_easy_setopt(probe, CURLOPT_SSH_HOSTKEYDATA, &offered);
  curl_easy_perform(probe);
  curl_easy_cleanup(probe);
  if (offered.empty() || known.find(hostKeyType(offered) + " ") != std::string::npos) return false;
  c.session->hostKeyChanged(c.hostOf(), known, describeHostKey(offered));
  return true;
}

}  // namespace

// The FTP login: TLS as the host's history asks; a certificate no authority vouches for is shown to the
// user and pinned when trusted, then the login runs again with the pin.
CURLcode CurlFtpClient::Connection::loginFtp() {
  const std::string key = address.memoryKey;
  std::string note = session->remembered(key);
  const bool required = address.kind == ServerAddress::Kind::Ftps || !note.empty();
  std::string pin = note.starts_with("sha256//") ? note : std::string();
  useTls(required ? CURLUSESSL_ALL : CURLUSESSL_TRY, pin);
  Slist feat{"*FEAT"};
  CURLcode rc = perform("/", nullptr, 0, feat.list);

  if (rc == CURLE_PEER_FAILED_VERIFICATION && pin.empty()) {
    useTls(CURLUSESSL_ALL, kNoKeyPin);
    perform("/");
    const std::optional<CertificateIdentity> id = certificate();
    if (!id || !session->trustCertificate(key, id->fingerprint)) return CURLE_PEER_FAILED_VERIFICATION;
    pin = id->publicKeyPin;
    session->remember(key, pin);
    useTls(CURLUSESSL_ALL, pin);
    responses.clear();
    rc = perform("/", nullptr, 0, feat.list);
  }
  if (rc == CURLE_SSL_PINNEDPUBKEYNOTMATCH) {
    const std::optional<CertificateIdentity> id = certificate();
    session->certificateChanged(key, pin, id ? id->fingerprint : std::string("?"),
                                id ? id->publicKeyPin : std::string("?"));
  }
  if (rc == CURLE_USE_SSL_FAILED && !note.empty()) session->encryptionRefused(key);
  if (rc != CURLE_OK) return rc;

  if (note.empty() && pin.empty() && certificate()) session->remember(key, kRememberTls);
  for (const std::string& line : responses) {
    if (line == " UTF8" || line == " UTF8 ON") utf8 = true;
  }
  if (utf8) {
    // Some servers read UTF-8 only once asked to.
    Slist opts{"*OPTS UTF8 ON"};
    rc = perform("/", nullptr, 0, opts.list);
  }
  return rc;
}

CurlFtpClient::CurlFtpClient(const FtpClientOptions& options) : options_(options) { initCurlOnce(); }

CurlFtpClient::~CurlFtpClient() = default;

// The configured proxy is whatever curl finds in the environment (ftp_proxy, all_proxy, no_proxy). The
// connection closes when it goes, at the end of this call.
UploadResult CurlFtpClient::upload(const UploadRequest& request, UploadSession& session) {
  std::unique_ptr<Connection> c;
  if (const int rc = connect(request, session, c); rc != CURLE_OK) return {UploadStep::Connect, rc};
  if (!request.remoteFolder.empty()) {
    if (const int rc = changeFolder(*c, request.remoteFolder); rc != CURLE_OK) return {UploadStep::Folder, rc};
  }
  if (const int rc = store(*c, request.localFile, request.remoteName); rc != CURLE_OK) {
    return {UploadStep::Store, rc};
  }
  return {};
}

int CurlFtpClient::connect(const UploadRequest& request, UploadSession& session,
                           std::unique_ptr<Connection>& connection) {
  const std::string& user = request.user;
  const std::string& password = request.password;
  const std::optional<ServerAddress> address = parseServerAddress(request.server, options_.portFor21);
  if (!address) return CURLE_URL_MALFORMAT;
  if (!safeForControlConnection(user) || !safeForControlConnection(password)) return CURLE_BAD_FUNCTION_ARGUMENT;

  auto c = std::make_unique<Connection>();
  c->session = &session;
  c->address = *address;
  c->sshFolder = options_.sshFolder.empty() ? userSshFolder() : std::filesystem::path(options_.sshFolder);
  c->connectTimeoutMs = options_.connectTimeoutMs;
  c->curl = curl_easy_init();
  if (!c->curl) return CURLE_FAILED_INIT;
  const bool sftp = c->sftp();
  // Implicit TLS where the port says so; everywhere else FTP asks for TLS with AUTH TLS.
  const bool implicitTls = address->kind == ServerAddress::Kind::Ftps && address->port == 990;
  c->base = std::string(sftp          ? "sftp://"
                        : implicitTls ? "ftps://"
                                      : "ftp://") +
            address->host + ":" + std::to_string(address->port);
  c->folder = sftp ? "/~/" : "/";
  CURL* curl = c->curl;
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, sftp ? "sftp" : "ftp,ftps");
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  // The user and password travel in code page 932 over FTP, as they always have; SSH takes UTF-8.
  const std::string userBytes = sftp ? user : encodeCp932(fromUtf8(user));
  const std::string passwordBytes = sftp ? password : encodeCp932(fromUtf8(password));
  curl_easy_setopt(curl, CURLOPT_USERNAME, userBytes.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, passwordBytes.c_str());
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options_.stallSeconds));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(options_.stallSeconds));
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, c.get());
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, onResponse);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, c.get());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectListing);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, c.get());
  curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, onSocket);
  curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, c.get());

  CURLcode rc;
  if (sftp) {
    const std::string knownHosts = (c->sshFolder / "known_hosts").string();
    curl_easy_setopt(curl, CURLOPT_SSH_KNOWNHOSTS, knownHosts.c_str());
    curl_easy_setopt(curl, CURLOPT_SSH_KEYFUNCTION, onHostKey);
    curl_easy_setopt(curl, CURLOPT_SSH_KEYDATA, c.get());
    curl_easy_setopt(
        curl, CURLOPT_SSH_AUTH_TYPES,
        static_cast<long>(CURLSSH_AUTH_PASSWORD | CURLSSH_AUTH_KEYBOARD | CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT));
    // With no password, the user's own key logs in, as ssh would.
    for (const char* name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
      const std::filesystem::path keyFile = c->sshFolder / name;
      std::error_code ec;
      if (!std::filesystem::exists(keyFile, ec)) continue;
      curl_easy_setopt(curl, CURLOPT_SSH_PRIVATE_KEYFILE, keyFile.c_str());
      break;
    }
    rc = c->perform(c->folder);
    if (rc != CURLE_OK && !c->hostKeyChecked && offersOtherKeyType(*c)) rc = CURLE_PEER_FAILED_VERIFICATION;
  } else {
    rc = c->loginFtp();
  }
  if (rc == CURLE_OK) connection = std::move(c);
  return rc;
}

int CurlFtpClient::changeFolder(Connection& c, const std::string& directory) {
  if (!safeForControlConnection(directory)) return CURLE_BAD_FUNCTION_ARGUMENT;
  const std::optional<std::string> bytes = c.serverBytes(directory);
  if (!bytes) return CURLE_REMOTE_ACCESS_DENIED;
  std::string path = *bytes;
  if (path.back() != '/') path += '/';
  std::string folder;
  if (c.sftp()) {
    // In the URL "/~/" starts a relative folder in the login folder; curl reads "/~/" only in unquoted
    // paths, so the quoted commands name the folder as it stands, which the server reads from the login
    // folder too.
    const bool absolute = path.front() == '/';
    c.folderPath = path;
    folder = absolute ? percentEncode(path, true) : "/~/" + percentEncode(path, true);
  } else {
    // With one CWD per request, curl sends the folder as it stands; a leading "/" must be encoded to stay
    // absolute.
    folder = "/" + (path.front() == '/' ? "%2F" + percentEncode(path.substr(1), true) : percentEncode(path, true));
  }
  // Over SFTP, listing the folder is the way to learn it is there.
  const CURLcode rc = c.perform(folder, nullptr, 0, nullptr, nullptr, c.sftp());
  if (rc == CURLE_OK) c.folder = folder;
  return rc;
}

int CurlFtpClient::store(Connection& c, const std::string& localFile, const std::string& remoteFile) {
  if (remoteFile.empty() || !safeForControlConnection(remoteFile) || remoteFile.find('/') != std::string::npos) {
    return CURLE_BAD_FUNCTION_ARGUMENT;
  }
  const std::optional<std::string> target = c.serverBytes(remoteFile);
  if (!target) return CURLE_REMOTE_ACCESS_DENIED;

  // The local file by its own name, as the file system has it.
  const std::filesystem::path local(localFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(local, ec)) return CURLE_READ_ERROR;
  const auto size = std::filesystem::file_size(local, ec);
  if (ec) return CURLE_READ_ERROR;
  std::FILE* file = std::fopen(local.c_str(), "rb");
  if (!file) return CURLE_READ_ERROR;
  c.session->progress.bytesTotal = static_cast<int64_t>(size);
  c.session->progress.bytesDone = 0;

  const std::string temporary = scratchName("upload");
  CURLcode rc;
  if (c.sftp()) {
    // OpenSSH's rename will not replace a file: the old page steps aside, the new one takes its name, and
    // the old one goes; when the new one cannot take the name, the old one comes back.
    const std::string old = scratchName("old");
    const std::string page = c.folderPath + *target;
    Slist swap{"*rename " + quoted(page) + " " + quoted(c.folderPath + old),
               "rename " + quoted(c.folderPath + temporary) + " " + quoted(page), "*rm " + quoted(c.folderPath + old)};
    rc = c.perform(c.folder + temporary, file, static_cast<curl_off_t>(size), nullptr, swap.list);
    std::fclose(file);
    if (rc != CURLE_OK) {
      Slist undo{"*rename " + quoted(c.folderPath + old) + " " + quoted(page),
                 "*rm " + quoted(c.folderPath + temporary)};
      c.cleanUp(undo.list, {temporary, old});
    }
  } else {
    Slist rename{"RNFR " + temporary, "RNTO " + *target};
    rc = c.perform(c.folder + temporary, file, static_cast<curl_off_t>(size), nullptr, rename.list);
    std::fclose(file);
    if (rc != CURLE_OK) {
      Slist remove{"*DELE " + temporary};
      c.cleanUp(remove.list, {temporary});
    }
  }
  return rc;
}
