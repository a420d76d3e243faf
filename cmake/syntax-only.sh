#!/bin/sh
# Compiler launcher of the targets compiled for their syntax only (-fsyntax-only writes no object):
# runs the compile, then leaves an empty object file in the object's place, so the build sees the
# file done until one of its sources changes.
"$@" || exit $?
while [ $# -gt 1 ]; do
  if [ "$1" = -o ]; then : >"$2"; exit 0; fi
  shift
done
