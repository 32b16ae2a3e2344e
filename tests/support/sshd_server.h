// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>

#include "support/loopback_server.h"
#include "support/temp_folder.h"

// OpenSSH's sshd on a free loopback port, for the SFTP tests: three keys in its folder (host, of the type
// asked; other and client, ed25519), the client's key authorised, password logins refused, and an empty folder
// root(). Its SFTP sessions start in root() when asked, else in the user's home.
class SshdServer {
 public:
  explicit SshdServer(const char* hostKeyType, bool sessionsStartInRoot = false) {
    const std::filesystem::path& d = dir_.path();
    std::filesystem::create_directories(root());
    std::filesystem::create_directories("/run/sshd");
    for (const auto& [key, type] :
         {std::pair{"host", hostKeyType}, std::pair{"other", "ed25519"}, std::pair{"client", "ed25519"}}) {
      if (!runTool(QStringLiteral("ssh-keygen"), {"-q", "-t", type, "-N", "", "-f", path(key)})) {
        ADD_FAILURE() << "ssh-keygen made no " << key << " key";
        return;
      }
    }
    std::filesystem::copy_file(d / "client.pub", d / "authorized_keys");
    const int port = freeLoopbackPort();
    TempFolder::writeBytes(d / "sshd_config",
                           "Port " + std::to_string(port) + "\nListenAddress 127.0.0.1\nHostKey " +
                               (d / "host").string() + "\nAuthorizedKeysFile " + (d / "authorized_keys").string() +
                               "\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                               "PubkeyAuthentication yes\nUsePAM no\nStrictModes no\nPermitRootLogin yes\n"
                               "Subsystem sftp internal-sftp" +
                               (sessionsStartInRoot ? " -d " + root().string() : std::string()) + "\nPidFile none\n");
    server_ = std::make_unique<ServerProcess>(QStringLiteral("/usr/sbin/sshd"),
                                              QStringList{"-D", "-e", "-f", path("sshd_config")});
    if (server_->waitForPort(port)) port_ = port;
  }

  // 0 when sshd did not start.
  int port() const { return port_; }
  std::filesystem::path root() const { return dir_.path() / "root"; }

  // The client's key as the user's own, in the user's ssh folder.
  void giveClientKey(const std::filesystem::path& sshFolder) const {
    std::filesystem::create_directories(sshFolder);
    std::filesystem::copy_file(dir_.path() / "client", sshFolder / "id_ed25519");
  }
  // The known_hosts line of key for this server.
  std::string knownLine(const char* key) const {
    const std::string pub = TempFolder::readBytes(dir_.path() / (std::string(key) + ".pub"));
    return "[127.0.0.1]:" + std::to_string(port_) + " " + pub.substr(0, pub.rfind(' ')) + "\n";
  }
  // The key's SHA256 fingerprint as ssh-keygen writes it.
  std::string fingerprint(const char* key) const {
    QProcess p;
    p.start(QStringLiteral("ssh-keygen"), {"-l", "-E", "sha256", "-f", path(std::string(key) + ".pub")});
    p.waitForFinished(30000);
    const std::string text = p.readAllStandardOutput().toStdString();
    const size_t from = text.find("SHA256:");
    return text.substr(from, text.find(' ', from) - from);
  }

 private:
  QString path(const std::string& name) const { return QString::fromStdString((dir_.path() / name).string()); }

  TempFolder dir_;
  std::unique_ptr<ServerProcess> server_;
  int port_ = 0;
};
