REM One- and two-index arrays: fill, combine, prefix sums and a weighted total.
DIM N, I, J, S, A(1200), M(1200,1200)
N=1200
FOR I=0 TO N
  A(I)=MOD(I*37,101)
NEXT I
FOR I=0 TO N
  FOR J=0 TO N
    M(I,J)=A(I)*A(J)-I
  NEXT J
NEXT I
FOR I=1 TO N
  A(I)=A(I)+A(I-1)
NEXT I
FOR I=0 TO N
  FOR J=0 TO N
    S=S+M(I,J)*(I+J)
  NEXT J
NEXT I
PRINT "A ";A(N)
PRINT "S ";S
END
