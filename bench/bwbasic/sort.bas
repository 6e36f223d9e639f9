REM Heap sort of N pseudo-random numbers in an array, then checks of the sorted order.
N = 100000
DIM A(100001)
X = 1
C = 0
FOR I = 1 TO N
  X = (X * 75 + 74) MOD 65537
  A(I) = X
NEXT I
FOR K = INT(N / 2) TO 1 STEP -1
  R = K
  M = N
  GOSUB Sift
NEXT K
FOR E = N TO 2 STEP -1
  T = A(1)
  A(1) = A(E)
  A(E) = T
  R = 1
  M = E - 1
  GOSUB Sift
NEXT E
FOR I = 2 TO N
  IF A(I - 1) > A(I) THEN C = C + 1
NEXT I
PRINT "FIRST "; A(1)
PRINT "MIDDLE "; A(N / 2)
PRINT "LAST "; A(N)
PRINT "UNSORTED "; C
SYSTEM
Sift:
J = R * 2
D = 0
WHILE J <= M AND D = 0
  IF J < M AND A(J + 1) > A(J) THEN J = J + 1
  IF A(R) < A(J) THEN
    T = A(R)
    A(R) = A(J)
    A(J) = T
    R = J
    J = R * 2
  ELSE
    D = 1
  END IF
WEND
RETURN
