#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python package's tests (pytest) against the library at $YURN_LIBRARY
# and yurn-sim at $YURN_SIM. The first interpreter that has pytest runs
# them (Debian's python3-pytest belongs to /usr/bin/python3, which need not
# be the python3 found first). Exit 77, skipped, where none has it; under
# CI=true that fails instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${YURN_LIBRARY:?}" "${YURN_SIM:?}"

for candidate in ${PYTHON:-} python3 /usr/bin/python3; do
  if command -v "$candidate" >/dev/null && "$candidate" -c 'import pytest' 2>/dev/null; then
    # Nothing written into the source tree: no byte code, no pytest cache.
    export PYTHONPATH="$here${PYTHONPATH:+:$PYTHONPATH}" PYTHONDONTWRITEBYTECODE=1
    cd "$here"
    exec "$candidate" -m pytest -p no:cacheprovider -q tests
  fi
done
echo "no python3 with pytest: install python3-pytest (scripts/install-deps.sh)"
[ "${CI:-}" = true ] && exit 1
exit 77
