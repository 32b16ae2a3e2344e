// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <stdexcept>
#include <string>
#include <utility>

#include "core/utf.h"

// An unexpected failure: its description is shown to the user followed by "(in routine)".
class Failure : public std::runtime_error {
 public:
  static constexpr int kCancelError = 32755;

  Failure(int number, const std::u16string& description)
      : std::runtime_error(toUtf8(description)), number_(number), description_(description) {}
  explicit Failure(const std::u16string& description) : Failure(0, description) {}

  int number() const { return number_; }
  const std::u16string& description() const { return description_; }
  bool isCancel() const { return number_ == kCancelError; }
  // What the failure concerns, such as a file's name and why it could not be used; shown on a line of
  // its own after "(in routine)".
  const std::u16string& subject() const { return subject_; }
  Failure about(std::u16string subject) const {
    Failure f = *this;
    f.subject_ = std::move(subject);
    return f;
  }

 private:
  int number_;
  std::u16string description_;
  std::u16string subject_;
};
