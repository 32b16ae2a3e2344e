// SPDX-License-Identifier: GPL-3.0-or-later
// Detection and decoding of a page as opening does it, next to decoding alone; the save guard's scan.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>

#include "core/raw_byte.h"
#include "core/text_encoding.h"
#include "core/utf.h"
#include "files/document_file.h"
#include "files/save_guard.h"
#include "tests/support/japanese_corpus.h"

namespace {
constexpr size_t kPageBytes = 65000;

struct Page {
  std::string bytes;
  std::u16string text;
  Encoding encoding;
};

// Corpus pages strung together to 65,000 bytes in the encoding, cut on a whole character.
Page page(const std::string& iconvName, Encoding encoding) {
  std::string utf8;
  for (int i = 0; corpus::encodedAs(utf8, iconvName).size() < kPageBytes; ++i) utf8 += corpus::page(i, iconvName).utf8;
  Page p{corpus::encodedAs(utf8, iconvName), {}, encoding};
  while (p.bytes.size() > kPageBytes) {
    utf8.pop_back();
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.back()) & 0xC0) == 0x80) utf8.pop_back();
    utf8.pop_back();
    p.bytes = corpus::encodedAs(utf8, iconvName);
  }
  // The expected text: the whole page, every byte a character (the code page reads 〜 as its own ～).
  p.text = decodeText(p.bytes, encoding);
  if (p.text.size() != fromUtf8(utf8).size() || std::any_of(p.text.begin(), p.text.end(), isRawByteUnit))
    throw std::runtime_error("the page does not read back whole");
  return p;
}

const Page& pageOf(int index) {
  static const Page pages[] = {page("CP932", Encoding::ShiftJis), page("EUC-JP", Encoding::EucJp),
                               page("UTF-8", Encoding::Utf8)};
  return pages[index];
}

void BM_DetectAndDecode(benchmark::State& state) {
  const Page& p = pageOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const DocumentText document = decodeDocument(p.bytes);
    if (document.format.encoding != p.encoding || document.text != p.text) throw std::runtime_error("wrong text");
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes.size()));
  state.SetLabel(state.range(0) == 0 ? "Shift_JIS" : state.range(0) == 1 ? "EUC-JP" : "UTF-8");
}
BENCHMARK(BM_DetectAndDecode)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_DecodeOnly(benchmark::State& state) {
  const Page& p = pageOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const std::u16string text = decodeText(p.bytes, p.encoding);
    if (text != p.text) throw std::runtime_error("wrong text");
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * p.bytes.size()));
  state.SetLabel(state.range(0) == 0 ? "Shift_JIS" : state.range(0) == 1 ? "EUC-JP" : "UTF-8");
}
BENCHMARK(BM_DecodeOnly)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A 1 MiB Japanese document with a few characters code page 932 lacks, scanned before a save.
void BM_GuardScan1MiB(benchmark::State& state) {
  std::u16string text;
  int unfit = 0;
  for (int i = 0; text.size() * 2 < (1u << 20); ++i) {
    text += fromUtf8(corpus::page(i % corpus::kPages, "CP932").utf8);
    if (i % 10 == 0) {
      text += u"caf\u00e9 \U0001F600";
      unfit += 2;
    }
  }
  for (auto _ : state) {
    const UnfitReport report = findUnfitCharacters(text, Encoding::ShiftJis);
    if (report.count != static_cast<size_t>(unfit)) throw std::runtime_error("wrong count");
    benchmark::DoNotOptimize(report);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_GuardScan1MiB)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
