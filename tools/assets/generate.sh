#!/bin/sh
# Regenerates assets/ and docs/assets.png, then checks the tree. Needs Debian's python3-cairo,
# python3-numpy, lame and mpg123.
set -e
here=$(dirname "$0")
/usr/bin/python3 "$here/generate.py"
/usr/bin/python3 "$here/check_levels.py"
