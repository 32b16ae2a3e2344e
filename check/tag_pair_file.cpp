// SPDX-License-Identifier: GPL-3.0-or-later
#include "check/tag_pair_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/code_page.h"

namespace {

const Failure kFileNotFound(53, u"ファイルが見つかりません。");
const Failure kFileUnreadable(57, u"ファイルを読み込めません。");
const Failure kPastEndOfFile(62, u"ファイルにこれ以上データがありません。");

bool isLineEnd(char16_t c) { return c == u'\r' || c == u'\n'; }

class FieldReader {
 public:
  explicit FieldReader(std::u16string_view text) : text_(text) {}

  // Skips what may stand before a field; at a line end only spaces, since the line end ends the field.
  // After a line end (or at the start) blank lines go too. False when the text has ended.
  bool nextFieldStarts() {
    for (;;) {
      while (i_ < text_.size() && text_[i_] == u' ') ++i_;
      if (!afterLineEnd_ || i_ >= text_.size() || !isLineEnd(text_[i_])) break;
      ++i_;
    }
    return i_ < text_.size() || !afterLineEnd_;
  }

  // Reads one field from the current place; nullopt when the text ends inside quotation marks.
  std::optional<std::u16string> field() {
    std::u16string value;
    if (i_ < text_.size() && text_[i_] == u'"') {
      const size_t close = text_.find(u'"', i_ + 1);
      if (close == std::u16string_view::npos) return std::nullopt;
      value = text_.substr(i_ + 1, close - i_ - 1);
      i_ = close + 1;
      while (i_ < text_.size() && text_[i_] != u',' && !isLineEnd(text_[i_])) ++i_;
    } else {
      const size_t start = i_;
      while (i_ < text_.size() && text_[i_] != u',' && !isLineEnd(text_[i_])) ++i_;
      value = text_.substr(start, i_ - start);
    }
    // Consume the delimiter: a comma, or one line end (CR LF counts once).
    afterLineEnd_ = true;
    if (i_ < text_.size()) {
      if (text_[i_] == u',') {
        afterLineEnd_ = false;
        ++i_;
      } else if (text_[i_] == u'\r' && i_ + 1 < text_.size() && text_[i_ + 1] == u'\n') {
        i_ += 2;
      } else {
        ++i_;
      }
    }
    return value;
  }

 private:
  std::u16string_view text_;
  size_t i_ = 0;
  bool afterLineEnd_ = true;
};

}  // namespace

TagPairs readTagPairs(std::u16string_view text) {
  TagPairs pairs;
  FieldReader reader(text);
  while (reader.nextFieldStarts()) {
    std::optional<std::u16string> opening = reader.field();
    if (!opening || !reader.nextFieldStarts()) {
      pairs.failure = kPastEndOfFile;
      break;
    }
    std::optional<std::u16string> closing = reader.field();
    if (!closing) {
      pairs.failure = kPastEndOfFile;
      break;
    }
    if (opening->empty() || closing->empty()) continue;
    pairs.opening.push_back(std::move(*opening));
    pairs.closing.push_back(std::move(*closing));
  }
  return pairs;
}

TagPairs readTagPairFile(const std::filesystem::path& file) {
  TagPairs pairs;
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    pairs.failure = kFileNotFound;
    return pairs;
  }
  std::ifstream in(file, std::ios::binary);
  if (std::filesystem::is_directory(status) || !in) {
    pairs.failure = kFileUnreadable;
    return pairs;
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    pairs.failure = kFileUnreadable;
    return pairs;
  }
  return readTagPairs(decodeCp932(bytes));
}

std::optional<std::u16string> refillTagLists(TagLists& tagLists, const std::filesystem::path& programFolder) {
  tagLists.opening.clear();
  tagLists.closing.clear();
  TagPairs pairs = readTagPairFile(programFolder / kTagPairFileName);
  tagLists.opening = std::move(pairs.opening);
  tagLists.closing = std::move(pairs.closing);
  if (!pairs.failure) return std::nullopt;
  return pairs.failure->description() + u" (in redIni)";
}
