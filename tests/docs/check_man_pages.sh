#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every section-3 page of the API reference renders without a warning
# from man and groff (the way lintian reads them).
#
#   check_man_pages.sh DOCS_DIR
set -euo pipefail
cd "$1/man"
pages=(man3/*.3)
[ -e "${pages[0]}" ] || { echo "FAIL: no pages in $1/man/man3"; exit 1; }
fail=0
for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page: $warnings"
    fail=1
  fi
done
echo "${#pages[@]} pages rendered"
exit $fail
