// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/preview/http_preview_server.h"

#include <sys/prctl.h>
#include <sys/random.h>

#include <system_error>

#include "net/preview_page.h"
#include "platform/preview/served_file.h"

namespace {
// Serves previews over HTTP and pushes reloads to them as server-sent events. serve registers a
// page under a secret; answer looks that secret up and hands the request to answerFile or, for the
// .events address, to answerEvents. The page text goes out with a script holding the serial it was
// built from, and streamEvents sends a reload once the page's serial differs and its due time has
// come. Changes arrive through documentChanged or, for files read from the disk, through
// lookAtDisk, which the streams run themselves. Callers and library threads share pages_ under
// mutex_, and wake_ makes sleeping streams look again.
constexpr char kEventsSuffix[] = ".events";
constexpr auto kKeepAlive = std::chrono::seconds(15);
constexpr auto kSpin = std::chrono::microseconds(300);

// 128 random bits, in hexadecimal.
std::string newSecret() {
  unsigned char bits[16];
  size_t done = 0;
  // getrandom can be interrupted by a signal; the loop then asks again for the bytes still
  // missing.
  while (done < sizeof bits) {
    const ssize_t n = ::getrandom(bits + done, sizeof bits - done, 0);
    if (n < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category());
    if (n > 0) done += static_cast<size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string secret;
  for (const unsigned char b : bits) {
    // High half first: the byte 0xA7 gives "a7", so 16 bytes make 32 characters that need no
    // escaping in an address.
    secret += kHex[b >> 4];
    secret += kHex[b & 15];
  }
  return secret;
}

void notFound(httplib::Response& response) {
  response.status = 404;
  response.body.clear();
}

// weakly_canonical also accepts a path whose last parts do not exist yet. On an error the page
// simply has no folder, and its links find nothing.
std::optional<std::filesystem::path> canonicalFolder(const std::optional<std::filesystem::path>& file) {
  if (!file) return std::nullopt;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::weakly_canonical(file->parent_path(), ec);
  if (ec) return std::nullopt;
  return folder;
}
}  // namespace

HttpPreviewServer::HttpPreviewServer(PreviewSource& source, PreviewServerOptions options)
    : source_(source), options_(options) {
  // Each browser page holds a thread with its event stream, and a browser opens several connections.
  http_.new_task_queue = [] { return new httplib::ThreadPool(32); };
  http_.set_keep_alive_timeout(2);
  http_.set_payload_max_length(size_t{64} * 1024);
  http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (acceptable(request)) return httplib::Server::HandlerResponse::Unhandled;
    notFound(response);
    return httplib::Server::HandlerResponse::Handled;
  });
  // The library sends HEAD requests to the Get handlers too, so this one pattern takes whatever
  // acceptable lets through.
  http_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) { answer(request, response); });
  http_.set_error_handler([](const httplib::Request&, httplib::Response& response) { response.body.clear(); });
  http_.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    response.set_header("Cache-Control", "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    // The secret in the address goes to no other site.
    response.set_header("Referrer-Policy", "no-referrer");
  });
  port_ = http_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    port_ = 0;
    return;
  }
  // The port is known before this thread starts, so acceptable can read port_ without the mutex.
  thread_ = std::thread([this] { http_.listen_after_bind(); });
  // A stop before the thread is listening would not reach it.
  for (int i = 0; i < 2000 && !http_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpPreviewServer::~HttpPreviewServer() {
  {
    // The streams are told first: each holds a library thread until it returns, and the join below
    // waits for those threads to end.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  http_.stop();
  if (thread_.joinable()) thread_.join();
}

// The port must match as well: on port 40123, "localhost:40123" passes and plain "localhost" does
// not.
bool HttpPreviewServer::acceptable(const httplib::Request& request) const {
  if (request.method != "GET" && request.method != "HEAD") return false;
  // A page of another site that has its name resolve to 127.0.0.1 sends its own name.
  const std::string host = request.get_header_value("Host");
  const std::string port = ":" + std::to_string(port_);
  return host == "127.0.0.1" + port || host == "localhost" + port;
}

std::string HttpPreviewServer::serve(int32_t document, const std::optional<std::filesystem::path>& file) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<Page> page;
  // pages_ is keyed by secret, so a document is found by looking through it. A second call for the
  // same document therefore returns the same address.
  for (const auto& [secret, p] : pages_) {
    if (p->document == document) page = p;
  }
  if (!page) {
    page = std::make_shared<Page>();
    page->document = document;
    page->secret = newSecret();
    if (file) page->name = file->filename().string();
    pages_[page->secret] = page;
  }
  // A page keeps its address; a save as moves only the folder its links find.
  page->folder = canonicalFolder(file);
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + page->secret + "/" + percentEncoded(page->name);
}

void HttpPreviewServer::stopServing(int32_t document) {
  {
    std::lock_guard lock(mutex_);
    // A running stream still holds its Page through a shared_ptr; it ends when it finds the secret
    // gone from pages_.
    std::erase_if(pages_, [&](const auto& entry) { return entry.second->document == document; });
  }
  wake_.notify_all();
}

// Needs mutex_ held. Each change replaces the due time, so a burst gives one reload: with a pause
// of 300 ms, edits at 0, 100 and 200 ms are shown together at 500 ms.
void HttpPreviewServer::changed(Page& page, Clock::time_point due) {
  ++page.serial;
  page.due = due;
}

void HttpPreviewServer::documentChanged(int32_t document) {
  {
    std::lock_guard lock(mutex_);
    const auto due = Clock::now() + std::chrono::milliseconds(options_.pauseMs);
    for (auto& [secret, page] : pages_) {
      if (page->document == document || page->otherDocuments.contains(document)) changed(*page, due);
    }
  }
  wake_.notify_all();
}

void HttpPreviewServer::showChangesNow() {
  {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    for (auto& [secret, page] : pages_) {
      // Due times are only moved earlier and serial stays as it is, so a page without a pending
      // change is not reloaded.
      if (page->due > now) page->due = now;
    }
  }
  wake_.notify_all();
}

void HttpPreviewServer::answer(const httplib::Request& request, httplib::Response& response) {
  // The answer starts as a 404, and every early return from here on leaves it so.
  notFound(response);
  const std::string& path = request.path;
  if (path.size() < 2 || path.front() != '/') return;
  const size_t slash = path.find('/', 1);
  // "/abc/img/a.png" gives "abc", with "img/a.png" left for answerFile; "/abc.events" has no
  // second slash and gives "abc.events".
  const std::string first = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
  std::shared_ptr<Page> page;
  bool events = false;
  {
    std::lock_guard lock(mutex_);
    if (const auto it = pages_.find(first); it != pages_.end() && slash != std::string::npos) {
      page = it->second;
    } else if (first.ends_with(kEventsSuffix) && slash == std::string::npos) {
      // sizeof counts the closing null, hence the 1 taken off: seven characters are cut.
      const auto own = pages_.find(first.substr(0, first.size() - (sizeof kEventsSuffix - 1)));
      if (own != pages_.end()) page = own->second;
      events = true;
    }
  }
  if (!page) return;
  if (events) {
    answerEvents(page, request, response);
  } else {
    answerFile(page, path.substr(slash + 1), response);
  }
}

void HttpPreviewServer::answerFile(const std::shared_ptr<Page>& page, const std::string& relative,
                                   httplib::Response& response) {
  std::optional<std::filesystem::path> folder;
  std::string name;
  uint64_t serial = 0;
  {
    std::lock_guard lock(mutex_);
    folder = page->folder;
    name = page->name;
    // Taken before the text is fetched: a change in between costs one reload too many, where a
    // serial read afterwards would hide it from the stream.
    serial = page->serial;
  }
  std::optional<PreviewText> text;
  std::optional<std::filesystem::path> file;
  bool ownPage = relative == name;
  if (ownPage) {
    text = source_.documentText(page->document);
  } else if (folder) {
    // An open document's text goes before the file's content on the disk, so unsaved edits show in
    // the preview.
    file = servedFile(*folder, relative);
    if (!file) return;
    text = source_.openFileText(*file);
  }
  if (text) {
    // The script goes into the page itself, not into the files it links to, so one browser page
    // opens one stream.
    const std::u16string script =
        ownPage ? reloadScript("/" + page->secret + kEventsSuffix + "?since=" + std::to_string(serial)) : u"";
    const std::string type = name.empty() && ownPage ? "text/html" : mediaTypeOf(relative);
    response.status = 200;
    response.set_content(pageBytes(text->text(), text->encoding, text->byteOrderMark, script),
                         type + "; charset=" + std::string(charsetName(text->encoding)));
    if (!ownPage) {
      std::lock_guard lock(mutex_);
      // From now on documentChanged counts a change of that document as a change of this page.
      page->otherDocuments.insert(text->document);
    }
    return;
  }
  if (!file) return;
  std::error_code ec;
  // Stamped before reading: a write during the read leaves a stamp that no longer matches, and the
  // next lookAtDisk reports it.
  const FileStamp stamp{std::filesystem::last_write_time(*file, ec), std::filesystem::file_size(*file, ec)};
  std::optional<std::string> bytes = readServedFile(*file);
  if (!bytes || ec) return;
  {
    std::lock_guard lock(mutex_);
    page->diskFiles[*file] = stamp;
  }
  response.status = 200;
  response.body = std::move(*bytes);  // not copied, as set_content would
  response.set_header("Content-Type", mediaTypeOf(*file));
}

void HttpPreviewServer::answerEvents(const std::shared_ptr<Page>& page, const httplib::Request& request,
                                     httplib::Response& response) {
  uint64_t since = 0;
  try {
    // A missing or malformed number throws, and the answer stays a 404.
    since = std::stoull(request.get_param_value("since"));
  } catch (const std::exception&) {
    return;
  }
  {
    std::lock_guard lock(mutex_);
    // A number ahead of the count would differ from serial at once and cause a needless reload: 9
    // against a serial of 4 becomes 4.
    since = std::min(since, page->serial);
  }
  response.status = 200;
  response.set_chunked_content_provider("text/event-stream", [this, page, since](size_t, httplib::DataSink& sink) {
    return streamEvents(page, since, sink);
  });
}

// Each pass looks at the disk, then sends a reload, sends a keep-alive or sleeps. mutex_ is held
// except while writing, spinning or waiting, and after each of these the loop checks again that
// the page is still served.
bool HttpPreviewServer::streamEvents(const std::shared_ptr<Page>& page, uint64_t sent, httplib::DataSink& sink) {
  ::prctl(PR_SET_TIMERSLACK, 1UL);  // this thread's timed waits end when asked, not up to 50 µs later
  auto lastWrite = Clock::now();
  std::unique_lock lock(mutex_);
  const auto served = [&] { return !stopping_ && pages_.contains(page->secret); };
  while (served()) {
    lookAtDisk(*page);
    const auto now = Clock::now();
    const char* message = nullptr;
    if (page->serial != sent && now >= page->due) {
      // Catches up in one step: from 3 to 5 sends one reload, not two.
      sent = page->serial;
      message = "data: reload\n\n";
    } else if (now - lastWrite >= kKeepAlive) {
      message = ":\n\n";  // a comment: finds out whether the browser page is still there
    }
    if (message) {
      // Writing can block on a slow browser, which must not hold up the other requests and the
      // callers of serve.
      lock.unlock();
      const bool written = sink.write(message, std::strlen(message));
      lock.lock();
      if (!written) return false;
      lastWrite = Clock::now();
      continue;
    }
    auto until = std::min(now + std::chrono::milliseconds(options_.diskPollMs), lastWrite + kKeepAlive);
    if (page->serial != sent) {
      if (page->due - now <= kSpin) {
        // A timed wake-up comes a tenth of a millisecond late, more on a busy machine: the last one is spun.
        const auto due = page->due;
        lock.unlock();
        while (Clock::now() < due) std::this_thread::yield();
        lock.lock();
        continue;
      }
      // Wakes early by kSpin and leaves the rest to the spin above: a change due in 10 ms sleeps
      // 9.7 ms.
      until = std::min(until, page->due - kSpin);
    }
    wake_.wait_until(lock, until);
  }
  return false;
}

void HttpPreviewServer::lookAtDisk(Page& page) {
  bool changedOnDisk = false;
  for (auto& [file, stamp] : page.diskFiles) {
    std::error_code ec;
    // A file that cannot be looked at gives the error values of both calls, so its removal counts
    // as one change and its return as another.
    const FileStamp now{std::filesystem::last_write_time(file, ec), std::filesystem::file_size(file, ec)};
    if (now == stamp) continue;
    // Storing the new stamp makes each change count once, however many streams look at this page;
    // the others see the raised serial.
    stamp = now;
    changedOnDisk = true;
  }
  if (changedOnDisk) changed(page, Clock::now());
}
