REM Heap sort of N pseudo-random numbers in an array, then checks of the sorted order.
DIM N, I, X, C, K, E, T, J, D, A(100001)
N=100000
X=1
FOR I=1 TO N
  X=MOD(X*75+74,65537)
  A(I)=X
NEXT I
FOR K=INT(N/2) TO 1 STEP -1
  SIFT(K, N)
NEXT K
FOR E=N TO 2 STEP -1
  T=A(1)
  A(1)=A(E)
  A(E)=T
  SIFT(1, E-1)
NEXT E
FOR I=2 TO N
  IF A(I-1)>A(I) THEN C=C+1
NEXT I
PRINT "FIRST ";A(1)
PRINT "MIDDLE ";A(N/2)
PRINT "LAST ";A(N)
PRINT "UNSORTED ";C
END

REM Moves A(R) down the heap of A(1) .. A(M) until both children are not larger.
SUB SIFT(R, M)
  J=R*2
  D=0
  WHILE J<=M AND D=0
    IF J<M
      IF A(J+1)>A(J) THEN J=J+1
    END_IF
    IF A(R)<A(J)
      T=A(R)
      A(R)=A(J)
      A(J)=T
      R=J
      J=R*2
    ELSE
      D=1
    END_IF
  END_WHILE
END_SUB
