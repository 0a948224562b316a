#!/bin/sh
# Stands in for an outside program (elevator, loginctl): records its arguments, exits as told.
printf '%s\n' "$@" > "$STAND_IN_RECORD"
exit "$STAND_IN_EXIT"
