// SPDX-License-Identifier: GPL-3.0-or-later
// The open command's work on the text alone, step by step: the bytes of a page to its encoding and UTF-16
// text, its line ends, and the UTF-8 the text box is filled with. The page is the one the open benchmark
// opens (65,000 bytes of Japanese HTML) and the same lines to 1 MiB, in each Japanese encoding.
#include <benchmark/benchmark.h>

#include <map>
#include <stdexcept>
#include <string>

#include "core/code_page.h"
#include "core/edit_buffer.h"
#include "core/settings.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/encoding_detection.h"
#include "ui/editor/scintilla_bytes.h"

namespace {
constexpr Encoding kEncodings[] = {Encoding::ShiftJis, Encoding::EucJp, Encoding::Utf8};

struct Page {
  std::string bytes;
  std::u16string text;
  Encoding encoding;
};

// Lines of markup, kana, kanji, a circled digit and half-width katakana, to size bytes in the encoding.
const Page& pageOf(const benchmark::State& state) {
  static std::map<std::pair<int64_t, int64_t>, Page> pages;
  const auto key = std::make_pair(state.range(0), state.range(1));
  auto [at, added] = pages.try_emplace(key);
  Page& p = at->second;
  if (added) {
    p.encoding = kEncodings[key.first];
    const size_t size = key.second == 0 ? kDefaultMaxOpenBytes : 1u << 20;
    const std::string line =
        encodeText(u"<P>日本語のテキストと ASCII text、①ｶﾅ～</P>\r\n", p.encoding, Unfit::CharacterReference);
    while (p.bytes.size() + line.size() <= size) p.bytes += line;
    p.bytes.append(size - p.bytes.size(), 'x');
    p.text = decodeText(p.bytes, p.encoding);
  }
  return p;
}

void label(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  static const char* const names[] = {"Shift_JIS", "EUC-JP", "UTF-8"};
  state.SetLabel(std::string(names[state.range(0)]) + (state.range(1) == 0 ? " 65 KB" : " 1 MiB"));
}

void check(bool good, const char* what) {
  if (!good) throw std::runtime_error(what);
}

void BM_DetectEncoding(benchmark::State& state) {
  const Page& p = pageOf(state);
  for (auto _ : state) {
    std::u16string decoded;
    const FileFormat format = detectEncoding(p.bytes, &decoded);
    check(format.encoding == p.encoding && (decoded.empty() || decoded == p.text), "wrong encoding");
    benchmark::DoNotOptimize(decoded);
  }
  label(state, p.bytes.size());
}

void BM_DecodeDocument(benchmark::State& state) {
  const Page& p = pageOf(state);
  for (auto _ : state) {
    const DocumentText document = decodeDocument(p.bytes);
    check(document.format.encoding == p.encoding && document.format.lineEnd == LineEnd::CrLf &&
              document.text.size() == p.text.size(),
          "wrong text");
    benchmark::DoNotOptimize(document);
  }
  label(state, p.bytes.size());
}

void BM_LineEndOf(benchmark::State& state) {
  const Page& p = pageOf(state);
  for (auto _ : state) check(lineEndOf(p.text) == LineEnd::CrLf, "wrong line end");
  label(state, p.bytes.size());
}

void BM_HoldsAsGiven(benchmark::State& state) {
  const Page& p = pageOf(state);
  for (auto _ : state) check(holdsAsGiven(p.text), "not held as given");
  label(state, p.bytes.size());
}

void BM_ToScintillaBytes(benchmark::State& state) {
  const Page& p = pageOf(state);
  const std::string utf8 = toUtf8(p.text);
  for (auto _ : state) {
    const ScintillaBytes held = toScintillaBytes({p.text});
    check(held.bytes.size() == utf8.size() && held.markers.empty(), "wrong bytes");
    benchmark::DoNotOptimize(held);
  }
  label(state, p.bytes.size());
}

// Each encoding at 65 KB and at 1 MiB.
void pages(benchmark::internal::Benchmark* b) {
  for (int64_t encoding = 0; encoding < 3; ++encoding)
    for (int64_t size = 0; size < 2; ++size) b->Args({encoding, size});
  b->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_DetectEncoding)->Apply(pages);
BENCHMARK(BM_DecodeDocument)->Apply(pages);
BENCHMARK(BM_LineEndOf)->Apply(pages);
BENCHMARK(BM_HoldsAsGiven)->Apply(pages);
BENCHMARK(BM_ToScintillaBytes)->Apply(pages);
}  // namespace

BENCHMARK_MAIN();
