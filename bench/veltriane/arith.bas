REM Tight arithmetic loop: a linear congruential generator stepped N times,
REM its values summed.
DIM N, I, X, S
N=3000000
X=1
FOR I=1 TO N
  X=MOD(X*75+74,65537)
  S=S+X
NEXT I
PRINT "X ";X
PRINT "S ";S
END
