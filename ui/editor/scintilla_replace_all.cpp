// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/scintilla_replace_all.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/utf.h"

std::string foldedScintillaBytes(std::string_view bytes) {
  std::string folded(bytes.size(), '\0');
  // A loop the compiler can run many bytes at a time, then the few lead bytes of other letters.
  std::transform(bytes.begin(), bytes.end(), folded.begin(),
                 [](char c) { return static_cast<char>(static_cast<unsigned char>(c - 'a') < 26 ? c - 0x20 : c); });
  const size_t n = folded.size();
  const auto at = [&folded](size_t i) { return static_cast<unsigned char>(folded[i]); };
  // U+00E0-U+00FE but U+00F7: C3 A0-BE.
  for (size_t i = folded.find('\xC3'); i != std::string::npos && i + 1 < n; i = folded.find('\xC3', i + 1)) {
    if (at(i + 1) >= 0xA0 && at(i + 1) <= 0xBE && at(i + 1) != 0xB7)
      folded[i + 1] = static_cast<char>(at(i + 1) - 0x20);
  }
  // The full-width small letters U+FF41-U+FF5A: EF BD 81-9A.
  for (size_t i = folded.find('\xEF'); i != std::string::npos && i + 2 < n; i = folded.find('\xEF', i + 1)) {
    if (at(i + 1) == 0xBD && at(i + 2) >= 0x81 && at(i + 2) <= 0x9A) {
      folded[i + 1] = static_cast<char>(0xBC);
      folded[i + 2] = static_cast<char>(at(i + 2) + 0x20);
    }
  }
  return folded;
}

size_t lastOccurrence(std::string_view bytes, std::string_view find) {
  if (find.empty() || find.size() > bytes.size()) return std::string_view::npos;
  size_t limit = bytes.size() - find.size() + 1;  // candidates lie before it
  while (const void* hit = memrchr(bytes.data(), find[0], limit)) {
    const auto at = static_cast<size_t>(static_cast<const char*>(hit) - bytes.data());
    if (bytes.compare(at, find.size(), find) == 0) return at;
    limit = at;
  }
  return std::string_view::npos;
}

std::vector<std::pair<size_t, uint8_t>> rawMarkersIn(std::string_view bytes,
                                                     const std::function<int(long position)>& markerValue) {
  std::vector<std::pair<size_t, uint8_t>> markers;
  for (size_t at = bytes.find(static_cast<char>(kRawMarker)); at != std::string_view::npos;
       at = bytes.find(static_cast<char>(kRawMarker), at + 1)) {
    if (const int value = markerValue(static_cast<long>(at)); value >= 0)
      markers.emplace_back(at, static_cast<uint8_t>(value));
  }
  return markers;
}

size_t estimatedReplacedSize(std::string_view haystack, std::string_view find, size_t bySize, size_t sample) {
  if (find.empty() || bySize <= find.size()) return haystack.size();
  const std::string_view head = haystack.substr(0, sample);
  size_t count = 0;
  for (size_t at = head.find(find); at != std::string_view::npos; at = head.find(find, at + find.size())) ++count;
  if (count == 0) return haystack.size();
  const double growth = static_cast<double>(count) * static_cast<double>(bySize - find.size()) *
                        static_cast<double>(haystack.size()) / static_cast<double>(head.size());
  return haystack.size() + static_cast<size_t>(growth);
}

ReplacedBytes replaceEvery(std::string_view bytes, std::string_view haystack, std::string_view find,
                           std::string_view by, const std::vector<std::pair<size_t, uint8_t>>& oldMarkers,
                           size_t pieceBytes, const std::function<void(std::string piece)>& write) {
  ReplacedBytes r;
  const bool inPieces = !by.empty();
  // Room for the most matches there can be, up to twice the length: only what is written is touched.
  const size_t most = by.size() > find.size() ? bytes.size() / find.size() * (by.size() - find.size()) : 0;
  const size_t room =
      std::min(bytes.size() + std::min(most, bytes.size()), inPieces ? pieceBytes + by.size() : SIZE_MAX);
  std::string out;
  out.reserve(room);
  size_t written = 0;  // handed to write before out
  const auto handOver = [&] {
    written += out.size();
    write(std::exchange(out, std::string()));
    out.reserve(room);
  };
  // The unchanged bytes from from to to, cut where a piece is full, at the start of a character.
  const auto copy = [&](size_t from, size_t to) {
    while (inPieces && out.size() + (to - from) > pieceBytes) {
      size_t cut = from + (pieceBytes - std::min(pieceBytes, out.size()));
      for (int back = 0; back < 3 && cut > from && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80; ++back)
        --cut;
      out.append(bytes.data() + from, cut - from);
      handOver();
      from = cut;
    }
    out.append(bytes.data() + from, to - from);
  };
  // Matches hold no marker, so each moves with the bytes before it.
  auto nextMarker = oldMarkers.begin();
  // Where an empty replacement joined what stood on either side of a match.
  std::vector<size_t> joins;
  size_t from = 0;
  for (size_t at = haystack.find(find); at != std::string_view::npos; at = haystack.find(find, from)) {
    for (; nextMarker != oldMarkers.end() && nextMarker->first < at; ++nextMarker)
      r.markers.emplace_back(written + out.size() + (nextMarker->first - from), nextMarker->second);
    copy(from, at);
    out.append(by);
    if (by.empty() && (joins.empty() || joins.back() != out.size())) joins.push_back(out.size());
    from = at + find.size();
    ++r.count;
    if (inPieces && out.size() >= pieceBytes) handOver();
  }
  r.end = from;
  for (; nextMarker != oldMarkers.end(); ++nextMarker)
    r.markers.emplace_back(written + out.size() + (nextMarker->first - from), nextMarker->second);
  copy(from, bytes.size());
  // A raw lead byte before a join that now starts a character reaching past it becomes a marker; the
  // other bytes of that character are raw too, since a character before a match ends before it.
  const size_t carried = r.markers.size();
  for (const size_t join : joins) {
    for (size_t q = join >= 3 ? join - 3 : 0; q < join; ++q) {
      char32_t c = 0;
      const int length = utf8SequenceAt(out, q, c);
      if (length == 0 || q + static_cast<size_t>(length) <= join) continue;
      r.markers.emplace_back(q, static_cast<uint8_t>(out[q]));
      out[q] = static_cast<char>(kRawMarker);
    }
  }
  if (r.markers.size() > carried) std::sort(r.markers.begin(), r.markers.end());
  r.size = written + out.size();
  write(std::move(out));
  return r;
}
