#!/bin/sh
# Stands in for the elevator: records what it was asked to run, then exits as the test says.
printf '%s\n' "$@" > "$STAND_IN_RECORD"
exit "$STAND_IN_EXIT"
