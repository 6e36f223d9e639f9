REM GOSUB calls: a subroutine stepping a small recurrence, called N times.
N = 3000000
V = 7
S = 0
FOR I = 1 TO N
  GOSUB StepValue
NEXT I
PRINT "V "; V
PRINT "S "; S
SYSTEM
StepValue:
V = (V * 31 + I) MOD 1009
S = S + V
RETURN
