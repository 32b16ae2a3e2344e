// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/html_checker.h"

// The checking library speaks English only: the program's own Japanese for its messages, by the library's
// message key. %1, %2, ... stand for the message's arguments in the library's order.
struct JapaneseHtmlMessage {
  std::string_view key;
  std::u16string_view text;
};
std::span<const JapaneseHtmlMessage> japaneseHtmlMessages();

// The message in Japanese where the table has its key, else in the library's English.
std::u16string htmlMessageText(const HtmlDiagnostic& d);
