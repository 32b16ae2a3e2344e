// SPDX-License-Identifier: GPL-3.0-or-later
// The live preview's reload event: from the end of the typing pause to the event reaching a client of the
// event stream, against a bare cpp-httplib server sending one event from its stream when told to after the
// same rest, in the same run. Each iteration checks that exactly one event arrived, and not before the pause
// was over.
// Run: build/bench/live_preview_bench
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "bench/support/ratio_reporter.h"
#include "platform/preview/http_preview_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kPauseMs = 30;

// Counts the events a client of an event stream receives, and when the last one came.
class StreamClient {
 public:
  StreamClient(int port, const std::string& path) : client_("127.0.0.1", port) {
    thread_ = std::thread([this, path] {
      client_.Get(path.c_str(), [this](const char* data, size_t length) {
        const std::string_view chunk(data, length);
        std::lock_guard lock(mutex_);
        for (size_t at = chunk.find("data:"); at != std::string_view::npos; at = chunk.find("data:", at + 1)) {
          ++events_;
          last_ = Clock::now();
        }
        arrived_.notify_all();
        return !stopping_;
      });
    });
  }
  ~StreamClient() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    client_.stop();
    thread_.join();
  }
  // The time the count reached n, or nullopt after a second.
  std::optional<Clock::time_point> waitFor(int n) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, std::chrono::seconds(1), [&] { return events_ >= n; })) return std::nullopt;
    return last_;
  }
  int events() {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  httplib::Client client_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  int events_ = 0;
  Clock::time_point last_;
  bool stopping_ = false;
};

// The yardstick: a stream that sends one event each time it is told to.
class BareServer {
 public:
  BareServer() {
    http_.Get("/events", [this](const httplib::Request&, httplib::Response& response) {
      response.set_chunked_content_provider("text/event-stream", [this](size_t, httplib::DataSink& sink) {
        std::unique_lock lock(mutex_);
        int sent = told_;
        while (!stopping_) {
          wake_.wait(lock, [&] { return stopping_ || told_ != sent; });
          if (stopping_) break;
          sent = told_;
          lock.unlock();
          if (!sink.write("data: reload\n\n", 14)) return false;
          lock.lock();
        }
        return false;
      });
    });
    port = http_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~BareServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    http_.stop();
    thread_.join();
  }
  void tell() {
    {
      std::lock_guard lock(mutex_);
      ++told_;
    }
    wake_.notify_all();
  }
  int port = 0;

 private:
  httplib::Server http_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  int told_ = 0;
  bool stopping_ = false;
};

// A program with one document and nothing else.
class OneDocument : public PreviewSource {
 public:
  std::optional<PreviewText> documentText(int32_t) override {
    return PreviewText{1, [] { return std::u16string(u"<p>page</p>"); }, Encoding::Utf8, false};
  }
  std::optional<PreviewText> openFileText(const std::filesystem::path&) override { return std::nullopt; }
};

void BM_BareServerEvent(benchmark::State& state) {
  BareServer server;
  StreamClient client(server.port, "/events");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int expected = 0;
  for (auto _ : state) {
    // Idle as long as the program's typing pause, so that both streams are woken from the same rest.
    std::this_thread::sleep_for(std::chrono::milliseconds(kPauseMs));
    const auto told = Clock::now();
    server.tell();
    const std::optional<Clock::time_point> arrived = client.waitFor(++expected);
    if (!arrived || client.events() != expected) return state.SkipWithError("not exactly one event");
    state.SetIterationTime(std::chrono::duration<double>(*arrived - told).count());
  }
}

void BM_PreviewReloadEvent(benchmark::State& state) {
  OneDocument source;
  HttpPreviewServer server(source, {.pauseMs = kPauseMs, .diskPollMs = 250});
  const std::string address = server.serve(1, std::nullopt);
  const std::string path = address.substr(address.find('/', 7));
  const std::string events = path.substr(0, path.size() - 1) + ".events?since=0";
  StreamClient client(server.port(), events);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int expected = 0;
  for (auto _ : state) {
    const auto typed = Clock::now();
    server.documentChanged(1);
    const std::optional<Clock::time_point> arrived = client.waitFor(++expected);
    if (!arrived || client.events() != expected) return state.SkipWithError("not exactly one event");
    const auto pauseEnd = typed + std::chrono::milliseconds(kPauseMs);
    if (*arrived < pauseEnd) return state.SkipWithError("the event came before the pause was over");
    state.SetIterationTime(std::chrono::duration<double>(*arrived - pauseEnd).count());
  }
}

}  // namespace

BENCHMARK(BM_BareServerEvent)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreviewReloadEvent)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  return bench::runWithRatios({{"BM_PreviewReloadEvent/iterations:300/manual_time",
                                "BM_BareServerEvent/iterations:300/manual_time", "", "bare_ratio"}});
}
