REM DATA and READ: read the pool of numbers and names, RESTORE, read again.
DIM N, K, J, V, S, L, NAME$
N=200000
FOR K=1 TO N
  RESTORE
  FOR J=1 TO 12
    READ V
    S=S+V*J
  NEXT J
  FOR J=1 TO 4
    READ NAME$
    L=L+LEN(NAME$)
  NEXT J
NEXT K
PRINT "S ";S
PRINT "L ";L
PRINT "LAST ";NAME$
END
DATA 3, 14, 15, 92, 65, 35
DATA 89, 79, 32, 38, 46, 26
DATA "alpha", "beta", "gamma", "delta"
