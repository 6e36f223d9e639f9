REM The interpreter's start and end alone, subtracted from the timings of the others.
TERMINATE
