// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QString>
#include <filesystem>

#include "support/loopback_server.h"
#include "support/temp_folder.h"

// pyftpdlib on a free loopback port, anonymous writing into root, in one of these modes:
// - "stall": uploads read one byte a second, with a receive buffer of a few kilobytes on the data
//   connections, as a slow link has;
// - "cut": the first upload's control and data connections closed after its first kilobyte has been written;
// - "vanish": the server ends half a second into the first upload, read one byte a second;
// - "plain": an ordinary server.
class PyFtpServer {
 public:
  PyFtpServer(const std::filesystem::path& root, const char* mode)
      : server_(QStringLiteral("/usr/bin/python3"), {"-W", "ignore", script(), text(root), mode}),
        port_(server_.readPort()) {}

  // 0 when the server did not start.
  int port() const { return port_; }

 private:
  static QString text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }
  QString script() {
    TempFolder::writeBytes(folder_ / "server.py", kScript);
    return text(folder_ / "server.py");
  }

  static constexpr char kScript[] = R"(
import os, socket, sys, threading
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
class OneBytePerSecond(ThrottledDTPHandler):
    read_limit = 1
    ac_in_buffer_size = 1
    def __init__(self, sock, cmd_channel):
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        ThrottledDTPHandler.__init__(self, sock, cmd_channel)
class CutOnce(DTPHandler):
    ac_in_buffer_size = 1024
    cut = False
    def handle_read(self):
        DTPHandler.handle_read(self)
        if not CutOnce.cut:
            CutOnce.cut = True
            self.cmd_channel.close()
            self.close()
    handle_read_event = handle_read
class Vanish(OneBytePerSecond):
    def __init__(self, sock, cmd_channel):
        threading.Timer(0.5, lambda: os._exit(0)).start()
        OneBytePerSecond.__init__(self, sock, cmd_channel)
authorizer = DummyAuthorizer()
authorizer.add_anonymous(sys.argv[1], perm="elradfmwMT")
FTPHandler.authorizer = authorizer
FTPHandler.dtp_handler = {"stall": OneBytePerSecond, "cut": CutOnce, "vanish": Vanish, "plain": DTPHandler}[sys.argv[2]]
server = FTPServer(("127.0.0.1", 0), FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)";

  TempFolder folder_;
  ServerProcess server_;
  int port_;
};
