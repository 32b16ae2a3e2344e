#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer target over the tag check and the tag pair file reader (not part of the tests):
#   fuzz/build.sh [output folder]   then   <output>/tag_check_fuzz -max_total_time=300 <corpus folder>
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-fuzz}
mkdir -p "$out"
c++ -std=c++20 -O1 -o "$out/generate_code_page_tables" "$root/tools/generate_code_page_tables.cpp"
"$out/generate_code_page_tables" "$out/code_page_tables.cpp"
clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$root" -I"$root/tests" \
  "$root/fuzz/tag_check_fuzz.cpp" \
  "$root"/check/*.cpp \
  "$root/core/code_page.cpp" "$out/code_page_tables.cpp" "$root/core/memory_edit_buffer.cpp" "$root/core/utf.cpp" \
  "$root/core/pad_registry.cpp" "$root/commands/pad_events.cpp" "$root/core/reported.cpp" \
  "$root/tests/support/fake_ui.cpp" "$root/tests/support/fake_services.cpp" "$root/tests/support/test_app.cpp" \
  -o "$out/tag_check_fuzz"
echo "$out/tag_check_fuzz"
