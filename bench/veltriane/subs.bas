REM SUB calls with parameters; the SUB updates global totals.
DIM N, I, S, T
N=800000
FOR I=1 TO N
  ACCUMULATE(I, MOD(I,7)+1)
NEXT I
PRINT "S ";S
PRINT "T ";T
END

SUB ACCUMULATE(A, B)
  S=S+A*B-MOD(A,B)
  T=T+1
END_SUB
