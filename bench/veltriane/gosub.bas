REM GOSUB calls: a subroutine stepping a small recurrence, called N times.
LABEL STEP_VALUE
DIM N, I, V, S
N=3000000
V=7
FOR I=1 TO N
  GOSUB STEP_VALUE
NEXT I
PRINT "V ";V
PRINT "S ";S
END
STEP_VALUE:
V=MOD(V*31+I,1009)
S=S+V
RETURN
