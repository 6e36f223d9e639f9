' A 10 ms TIMER for 2 s: each tick prints one line (the bench driver timestamps them), and
' a 2 s TIMER prints the count of ticks and ends the interpreter.
DIM N
LABEL TICK
LABEL DONE
TIMER 1
TIMER_INTERVAL 1,10
TIMER 2
TIMER_INTERVAL 2,2000
ON_TIMER 1,TICK
ON_TIMER 2,DONE
PRINT "start"
END
TICK:
N=N+1
PRINT "t"
RETURN
DONE:
TIMER_OFF_ALL
PRINT "ticks "+STR$(N)
TERMINATE
