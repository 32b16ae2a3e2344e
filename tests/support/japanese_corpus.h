// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <iconv.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/utf.h"

// Japanese pages of our own for the encoding tests: short and long, kana-heavy and kanji-heavy, with and
// without a charset declaration, as UTF-8 text; encodedAs() gives their bytes through the C library.
namespace corpus {

inline const std::vector<std::string>& kanaSentences() {
  static const std::vector<std::string> s{
      "きょうはとてもいいてんきですね。",
      "あしたはどこへいきましょうか。みんなでかんがえてください。",
      "このぺーじではわたしのすきなものをしょうかいします。",
      "ねこがにひき、いぬがいっぴきいます。まいにちさんぽにいきます。",
      "おかあさんがつくってくれたおべんとうはおいしかった。",
      "なつやすみにはうみへいって、すいかわりをしました。",
      "「ありがとう」といわれると、とてもうれしいきもちになります。",
      "ゆっくりでいいので、さいごまでよんでくださいね。",
      "コーヒーとケーキのおみせをさがしています。",
      "ホームページをつくるのは、はじめてです。よろしくおねがいします。",
      "メールはこちらまでどうぞ。おへんじはすこしおそくなるかもしれません。",
      "リンクはじゆうにはってください。バナーもあります。",
  };
  return s;
}

inline const std::vector<std::string>& kanjiSentences() {
  static const std::vector<std::string> s{
      "本日、当社は新製品の発表会を東京都内で開催致しました。",
      "地方自治体の財政状況に関する調査報告書を公開します。",
      "電子計算機の利用者数は年々増加傾向にある。",
      "明治時代の文学作品に見る近代化の影響について論ずる。",
      "営業時間：午前十時から午後七時まで（年中無休）",
      "鉄道路線図及び時刻表は駅構内の案内所で配布中。",
      "特定商取引法に基づく表記、個人情報保護方針。",
      "医療機関受診時には保険証を必ず持参して下さい。",
      "環境問題への取組として再生紙の使用を推進する。",
      "第三章　経済成長と社会構造の変化（前編）",
      "諸般の事情により、本講座は来月開講予定を延期致します。",
      "漢字検定試験の過去問題集、解答例付き。",
  };
  return s;
}

inline const std::vector<std::string>& mixedSentences() {
  static const std::vector<std::string> s{
      "東京駅から徒歩５分のところにあります。",
      "今日は朝から雨が降っていたので、家で本を読んでいました。",
      "新しいパソコンを買ったので、日記を書き始めました。",
      "お問い合わせは、下記のフォームからお願いいたします。",
      "料金：大人１，０００円、子供５００円（税込）",
      "最終更新日：２００３年４月１日　※ リンク切れを修正しました。",
      "ｶﾀｶﾅの半角文字もときどき使われています。ﾃｽﾄﾍﾟｰｼﾞ",
      "①から⑩までの番号と、Ⅰ、Ⅱ、Ⅲの数字を使います。",
      "掲示板の書き込みは、ルールを守って楽しくお願いします♪",
      "写真をクリックすると大きな画像が表示されます。",
      "【重要】サーバー移転のお知らせ〜新しいアドレスへ",
      "趣味は旅行と写真撮影です。北海道から沖縄まで行きました。",
  };
  return s;
}

// Labels the pages declare themselves in, by encoding name of the C library.
inline std::string declarationLabel(const std::string& encoding, int variant) {
  if (encoding == "CP932") return variant % 2 ? "Shift_JIS" : "x-sjis";
  if (encoding == "EUC-JP") return variant % 2 ? "EUC-JP" : "x-euc-jp";
  return variant % 2 ? "UTF-8" : "utf8";
}

struct Page {
  std::string utf8;
  bool declared = false;
};

// Page i of the corpus written for encoding: its text, and whether it declares its charset.
inline Page page(int i, const std::string& encoding) {
  std::mt19937 rng(static_cast<unsigned>(i) * 7919u + 13u);
  const int style = i % 3;  // kana-heavy, kanji-heavy, mixed
  const std::vector<std::string>& sentences = style == 0   ? kanaSentences()
                                              : style == 1 ? kanjiSentences()
                                                           : mixedSentences();
  const int paragraphs = 1 + static_cast<int>((i * 37) % 11) * ((i % 4) + 1);  // 1 to 41
  Page p;
  p.declared = i % 2 == 0;
  std::string head = "<HTML>\r\n<HEAD>\r\n";
  if (p.declared) {
    head += i % 4 == 0 ? "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" +
                             declarationLabel(encoding, i / 4) + "\">\r\n"
                       : "<meta charset=\"" + declarationLabel(encoding, i / 4) + "\">\r\n";
  }
  // Plain EUC-JP has no circled or Roman numerals.
  const auto holds = [&](const std::string& sentence) {
    return encoding != "EUC-JP" || sentence.find("①") == std::string::npos;
  };
  std::string title = sentences[rng() % sentences.size()];
  if (!holds(title)) title = sentences.front();
  head += "<TITLE>" + title + "</TITLE>\r\n</HEAD>\r\n<BODY>\r\n";
  std::string body;
  for (int k = 0; k < paragraphs; ++k) {
    body += "<P>";
    const int count = 1 + static_cast<int>(rng() % 4);
    for (int s = 0; s < count; ++s) {
      // Now and then a sentence from another style, as real pages mix them.
      const auto& from = rng() % 5 == 0 ? mixedSentences() : sentences;
      const std::string& sentence = from[rng() % from.size()];
      if (!holds(sentence)) continue;
      body += sentence;
    }
    body += "</P>\r\n";
  }
  p.utf8 = head + body + "</BODY>\r\n</HTML>\r\n";
  return p;
}

inline constexpr int kPages = 60;

// The UTF-8 text in the C library's encoding.
inline std::string encodedAs(const std::string& utf8, const std::string& encoding) {
  if (encoding == "UTF-8") return utf8;
  iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open " + encoding);
  std::string in = utf8;
  std::string out(in.size() * 2 + 16, '\0');
  char* inPtr = in.data();
  size_t inLeft = in.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) throw std::runtime_error("iconv " + encoding);
  out.resize(out.size() - outLeft);
  return out;
}
}  // namespace corpus
