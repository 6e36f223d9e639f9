' A 1 ms TIMER for 2 s running a short label (no output per tick), and
' a 2 s TIMER prints the count of ticks and ends the interpreter.
DIM N
LABEL TICK
LABEL DONE
TIMER 1
TIMER_INTERVAL 1,1
TIMER 2
TIMER_INTERVAL 2,2000
ON_TIMER 1,TICK
ON_TIMER 2,DONE
PRINT "start"
END
TICK:
N=N+1
RETURN
DONE:
TIMER_OFF_ALL
PRINT "ticks "+STR$(N)
TERMINATE
