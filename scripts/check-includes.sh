#!/usr/bin/env bash
# Fails when a source file includes across its layer's bounds: each folder
# may include its own headers and those of the folders below it, and the
# core (input/, geometry/, output/) only the C++ standard library besides.
set -uo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"

# The headers of the C++ standard library, C compatibility headers included.
STD='algorithm|any|array|atomic|barrier|bit|bitset|cassert|cctype|cerrno|cfenv|cfloat|charconv|chrono|cinttypes|climits|clocale|cmath|codecvt|compare|complex|concepts|condition_variable|coroutine|csetjmp|csignal|cstdarg|cstddef|cstdint|cstdio|cstdlib|cstring|ctime|cuchar|cwchar|cwctype|deque|exception|execution|expected|filesystem|format|forward_list|fstream|functional|future|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|latch|limits|list|locale|map|memory|memory_resource|mutex|new|numbers|numeric|optional|ostream|queue|random|ranges|ratio|regex|scoped_allocator|semaphore|set|shared_mutex|source_location|span|sstream|stack|stdexcept|stop_token|streambuf|string|string_view|syncstream|system_error|thread|tuple|type_traits|typeindex|typeinfo|unordered_map|unordered_set|utility|valarray|variant|vector|version'
POSIX='unistd\.h|fcntl\.h|signal\.h|sys/[a-z_]+\.h'

# folder | project folders (or header patterns) it may include | system
# headers it may include
RULES=(
  "input|input/|$STD"
  "geometry|input/ geometry/|$STD"
  "output|input/ geometry/ output/|$STD"
  "export|input/ geometry/ output/ export/|$STD|$POSIX|Q[A-Za-z]*|dxflib/.*|nlohmann/.*"
  "app|input/ geometry/ output/ export/ app/ ui_[A-Za-z0-9]+\\.h$|$STD|$POSIX|Q[A-Za-z]*|ui_[A-Za-z0-9]+\.h"
  "cli|input/ geometry/ output/ export/ cli/|$STD|$POSIX|Q[A-Za-z]*|CLI/.*|nlohmann/.*"
  "web|input/ geometry/ output/ export/ web/|$STD|nlohmann/.*|emscripten(/.*)?\.h"
)

status=0
for rule in "${RULES[@]}"; do
  folder="${rule%%|*}"
  rest="${rule#*|}"
  allowed="${rest%%|*}"
  system="${rest#*|}"
  project_re="^($(echo "$allowed" | tr ' ' '|'))"
  while IFS= read -r -d '' file; do
    while IFS= read -r line; do
      number="${line%%:*}"
      text="${line#*:}"
      if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        target="${BASH_REMATCH[1]}"
        if ! [[ "$target" =~ $project_re ]]; then
          echo "$file:$number: $folder/ may not include \"$target\"" >&2
          status=1
        fi
      elif [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        target="${BASH_REMATCH[1]}"
        if ! [[ "$target" =~ ^($system)$ ]]; then
          echo "$file:$number: $folder/ may not include <$target>" >&2
          status=1
        fi
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
  done < <(find "$folder" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

[ "$status" -eq 0 ] && echo "Includes: every layer stays within its bounds."
exit "$status"
