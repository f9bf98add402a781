#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every source file names its licence in its first lines (after a #! line).
# Usage: licence_headers_test.sh SOURCE_ROOT
set -euo pipefail
root=$1
tag='SPDX-License-Identifier: GPL-3.0-or-later'
missing=0
while IFS= read -r -d '' file; do
  if ! head -n 2 "$file" | grep -qF "$tag"; then
    echo "no licence line in ${file#"$root"/}" >&2
    missing=1
  fi
done < <(find "$root"/src "$root"/tests "$root"/bench "$root"/fuzz "$root"/tools "$root"/scripts \
           "$root"/cmake "$root"/res "$root"/CMakeLists.txt -type f \
           \( -name '*.cpp' -o -name '*.h' -o -name '*.sh' -o -name '*.py' -o -name '*.bash' \
              -o -name '*.cmake' -o -name CMakeLists.txt \) -print0)
exit "$missing"
