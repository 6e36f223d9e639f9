REM String building by concatenation, then slicing with MID$, LEFT$ and RIGHT$.
N = 4500
W$ = ""
C = 0
FOR I = 0 TO N - 1
  W$ = W$ + CHR$(65 + (I MOD 26))
NEXT I
FOR K = 1 TO 300
  R$ = ""
  FOR I = 1 TO LEN(W$) STEP 3
    P$ = MID$(W$, I, 3)
    C = C + ASC(P$) + LEN(LEFT$(W$, I MOD 10))
    R$ = RIGHT$(P$, 1) + R$
  NEXT I
NEXT K
PRINT "LEN "; LEN(W$)
PRINT "C "; C
PRINT "R "; LEFT$(R$, 10)
SYSTEM
