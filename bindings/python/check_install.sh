#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `pip install bindings/python` into a scratch directory, from a scratch
# copy (the build leaves nothing in the source tree), and the installed
# package then loads the library at $YURN_LIBRARY. Offline: the build uses
# the interpreter's own setuptools and wheel. Exit 77, skipped, where no
# python3 has pip, setuptools and wheel; under CI=true that fails instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
: "${YURN_LIBRARY:?}"

for candidate in ${PYTHON:-} python3 /usr/bin/python3; do
  command -v "$candidate" >/dev/null && "$candidate" -c 'import setuptools, wheel, pip' 2>/dev/null || continue
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir "$work/package"
  cp -r "$here/pyproject.toml" "$here/README.md" "$here/yurn" "$work/package/"
  "$candidate" -m pip install --quiet --root-user-action=ignore --disable-pip-version-check --no-build-isolation --no-deps --no-index --target "$work/site" "$work/package"
  cd "$work"
  PYTHONPATH="$work/site" PYTHONDONTWRITEBYTECODE=1 "$candidate" - "$work/site" <<'PYTHON'
import sys
import yurn
assert yurn.__file__.startswith(sys.argv[1]), yurn.__file__
assert yurn.status_text(yurn.YURN_BAD_LENGTH) == "bad length"
print(f"installed: {yurn.__file__}, {len(yurn._api.SIGNATURES)} exports")
PYTHON
  exit 0
done
echo "no python3 with pip, setuptools and wheel: install python3-pip (scripts/install-deps.sh)"
[ "${CI:-}" = true ] && exit 1
exit 77
