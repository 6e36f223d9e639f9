REM SUB calls with parameters; the SUB updates global totals.
N = 800000
S = 0
T = 0
FOR I = 1 TO N
  CALL Accumulate I, (I MOD 7) + 1
NEXT I
PRINT "S "; S
PRINT "T "; T
SYSTEM

SUB Accumulate(A, B)
  S = S + A * B - (A MOD B)
  T = T + 1
END SUB
