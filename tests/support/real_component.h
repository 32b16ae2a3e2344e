// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

// Set by `make test`, which installs every tool the tests use before it runs them: there a missing tool is
// a broken machine, and a test that needs it fails instead of skipping.
inline constexpr char kRequireRealComponents[] = "PELODEK_REQUIRE_REAL_COMPONENTS";

inline bool realComponentsRequired() {
  const char* value = std::getenv(kRequireRealComponents);
  return value && *value && std::string_view(value) != "0";
}

// Ends the test for want of a real component (a tool, a server, a mount): a skip that says which, or a
// failure where the components are required.
#define SKIP_WITHOUT_COMPONENT(why)                                                              \
  do {                                                                                           \
    if (realComponentsRequired())                                                                \
      GTEST_FAIL() << why << " (" << kRequireRealComponents << " is set, as make test sets it)"; \
    GTEST_SKIP() << why;                                                                         \
  } while (false)
