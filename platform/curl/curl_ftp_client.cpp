#include "platform/curl/curl_ftp_client.h"

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/code_page.h"
#include "core/utf.h"

namespace {

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// CR or LF would end the command they travel in and start another on the control connection; NUL would cut
// the text short.
bool safeForControlConnection(const std::string& text) {
  return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

bool isHostNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

bool isAddressChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'; }

// The server setting as the host part of a URL, or empty when it is more than a host name or address.
std::string urlHost(const std::string& server) {
  if (server.empty()) return {};
  bool name = true;
  bool address = true;
  for (char c : server) {
    name = name && isHostNameChar(c);
    address = address && isAddressChar(c);
  }
  if (name) return server;
  if (address && server.find(':') != std::string::npos) return "[" + server + "]";
  if (server.size() > 2 && server.front() == '[' && server.back() == ']') {
    const std::string inner = server.substr(1, server.size() - 2);
    for (char c : inner) {
      if (!isAddressChar(c)) return {};
    }
    return server;
  }
  return {};
}

bool isUnreserved(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

// Percent-encodes every byte but the unreserved ones (and "/" when it separates folders), so the bytes of
// the code page reach the server unchanged.
std::string percentEncode(const std::string& bytes, bool keepSlash) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (isUnreserved(c) || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The folder as the path part of a URL, ending in "/". With one CWD per request, curl sends the folder as
// it stands; a leading "/" must be encoded to stay absolute.
std::string urlFolder(const std::string& folder) {
  std::string path = folder.front() == '/' ? "%2F" + percentEncode(folder.substr(1), true) : percentEncode(folder, true);
  if (path.back() != '/') path += '/';
  return path;
}

}  // namespace

struct CurlFtpClient::Connection {
  Handle internet = 0;
  CURL* curl = nullptr;
  std::string base;    // ftp://host:port/
  std::string folder;  // the current folder's URL path, empty for the login folder

  ~Connection() {
    if (curl) curl_easy_cleanup(curl);  // sends QUIT on the open control connection
  }

  // One request on the kept control connection; the URL names the folder and, for a transfer, the file.
  CURLcode perform(const std::string& path, std::FILE* upload = nullptr, curl_off_t size = 0) {
    const std::string url = base + path;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, upload ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, upload ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_READDATA, upload);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, upload ? size : curl_off_t(-1));
    return curl_easy_perform(curl);
  }
};

CurlFtpClient::CurlFtpClient(const FtpClientOptions& options) : options_(options) { initCurlOnce(); }

CurlFtpClient::~CurlFtpClient() = default;

bool CurlFtpClient::fail(int code) {
  error_ = code;
  return false;
}

FtpClient::Handle CurlFtpClient::InternetOpen(const std::string&, int, const std::string&, const std::string&,
                                              int) {
  // The configured proxy is whatever curl finds in the environment (ftp_proxy, all_proxy, no_proxy).
  const Handle h = next_++;
  internets_[h] = true;
  error_ = 0;
  return h;
}

FtpClient::Handle CurlFtpClient::InternetConnect(Handle internet, const std::string& server, int port,
                                                 const std::string& user, const std::string& password, int, int,
                                                 int) {
  if (!internets_.count(internet)) {
    fail(CURLE_BAD_FUNCTION_ARGUMENT);
    return 0;
  }
  const std::string host = urlHost(server);
  if (host.empty()) {
    fail(CURLE_URL_MALFORMAT);
    return 0;
  }
  if (!safeForControlConnection(user) || !safeForControlConnection(password)) {
    fail(CURLE_BAD_FUNCTION_ARGUMENT);
    return 0;
  }
  const int realPort = port == 21 ? options_.portFor21 : port;
  if (realPort <= 0 || realPort > 65535) {
    fail(CURLE_URL_MALFORMAT);
    return 0;
  }

  auto c = std::make_unique<Connection>();
  c->internet = internet;
  c->curl = curl_easy_init();
  if (!c->curl) {
    fail(CURLE_FAILED_INIT);
    return 0;
  }
  c->base = "ftp://" + host + ":" + std::to_string(realPort) + "/";
  CURL* curl = c->curl;
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
  curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
  curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
  curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
  curl_easy_setopt(curl, CURLOPT_PASSWORD, password.c_str());
  // Connect and log in now, so a wrong account shows at this step; the connection stays open for the rest.
  const CURLcode rc = c->perform("");
  if (rc != CURLE_OK) {
    fail(rc);
    return 0;
  }
  const Handle h = next_++;
  connections_[h] = std::move(c);
  error_ = 0;
  return h;
}

bool CurlFtpClient::FtpSetCurrentDirectory(Handle connection, const std::string& directory) {
  const auto it = connections_.find(connection);
  if (it == connections_.end()) return fail(CURLE_BAD_FUNCTION_ARGUMENT);
  if (directory.empty() || !safeForControlConnection(directory)) return fail(CURLE_BAD_FUNCTION_ARGUMENT);
  const std::string folder = urlFolder(directory);
  const CURLcode rc = it->second->perform(folder);
  if (rc != CURLE_OK) return fail(rc);
  it->second->folder = folder;
  error_ = 0;
  return true;
}

bool CurlFtpClient::FtpPutFile(Handle connection, const std::string& localFile, const std::string& remoteFile,
                               int flags, int) {
  const auto it = connections_.find(connection);
  if (it == connections_.end()) return fail(CURLE_BAD_FUNCTION_ARGUMENT);
  if (flags != kTransferTypeBinary) return fail(CURLE_BAD_FUNCTION_ARGUMENT);
  if (remoteFile.empty() || !safeForControlConnection(remoteFile)) return fail(CURLE_BAD_FUNCTION_ARGUMENT);

  // The local path arrives in the code page like every other text; the file system names files in UTF-8.
  const std::filesystem::path local(toUtf8(decodeCp932(localFile)));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(local, ec)) return fail(CURLE_READ_ERROR);
  const auto size = std::filesystem::file_size(local, ec);
  if (ec) return fail(CURLE_READ_ERROR);
  std::FILE* file = std::fopen(local.c_str(), "rb");
  if (!file) return fail(CURLE_READ_ERROR);
  const CURLcode rc =
      it->second->perform(it->second->folder + percentEncode(remoteFile, false), file, static_cast<curl_off_t>(size));
  std::fclose(file);
  if (rc != CURLE_OK) return fail(rc);
  error_ = 0;
  return true;
}

bool CurlFtpClient::InternetCloseHandle(Handle handle) {
  if (connections_.erase(handle)) {
    error_ = 0;
    return true;
  }
  if (internets_.erase(handle)) {
    // Closing the Internet handle closes the connections opened through it.
    std::erase_if(connections_, [handle](const auto& entry) { return entry.second->internet == handle; });
    error_ = 0;
    return true;
  }
  return fail(CURLE_BAD_FUNCTION_ARGUMENT);
}
