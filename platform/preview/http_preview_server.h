// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/preview_module_abi.h"

// The live preview's web server over cpp-httplib, on 127.0.0.1 only. Every address begins with a random
// secret of its document's page; a request without a known secret, with a Host other than the server's own
// or with a method other than GET and HEAD gets a bare 404. Requests are answered on the library's threads.
class HttpPreviewServer : public PreviewServer {
 public:
  HttpPreviewServer(PreviewSource& source, PreviewServerOptions options);
  ~HttpPreviewServer() override;
  HttpPreviewServer(const HttpPreviewServer&) = delete;
  HttpPreviewServer& operator=(const HttpPreviewServer&) = delete;

  // The port, or 0 when none could be had.
  int port() const { return port_; }

  std::string serve(int32_t document, const std::optional<std::filesystem::path>& file) override;
  void stopServing(int32_t document) override;
  void documentChanged(int32_t document) override;
  void showChangesNow() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct FileStamp {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    bool operator==(const FileStamp&) const = default;
  };
  // One document's page and what its reloads depend on; guarded by mutex_.
  struct Page {
    int32_t document = 0;
    std::string secret;
    std::string name;                                      // the page's own path below the secret; "" when untitled
    std::optional<std::filesystem::path> folder;           // canonical; none for an untitled document
    uint64_t serial = 0;                                   // counts the changes; each stream reloads once per new count
    Clock::time_point due;                                 // when the latest change is shown
    std::set<int32_t> otherDocuments;                      // open documents whose text the page's files were
    std::map<std::filesystem::path, FileStamp> diskFiles;  // files served from the disk, as they were
  };

  bool acceptable(const httplib::Request& request) const;
  void answer(const httplib::Request& request, httplib::Response& response);
  void answerFile(const std::shared_ptr<Page>& page, const std::string& relative, httplib::Response& response);
  void answerEvents(const std::shared_ptr<Page>& page, const httplib::Request& request, httplib::Response& response);
  // Sends reloads to one browser page until it goes, the page is no longer served or the server stops.
  bool streamEvents(const std::shared_ptr<Page>& page, uint64_t sent, httplib::DataSink& sink);
  // Counts a change of a file the page was served from the disk; mutex_ held.
  void lookAtDisk(Page& page);
  void changed(Page& page, Clock::time_point due);
  std::shared_ptr<Page> pageOf(int32_t document) const;

  PreviewSource& source_;
  PreviewServerOptions options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::map<std::string, std::shared_ptr<Page>> pages_;  // by secret
  bool stopping_ = false;
  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
};
