REM The Mandelbrot set printed in text, 60 columns by 21 rows.
MAXIT = 50
PASSES = 40
FOR P = 1 TO PASSES
TOTAL = 0
FOR Y = 0 TO 20
  CI = -1.2 + Y * 0.12
  L$ = ""
  FOR X = 0 TO 59
    CR = -2.1 + X * 0.05
    ZR = 0
    ZI = 0
    X2 = 0
    Y2 = 0
    K = 0
    DO
      ZI = 2 * ZR * ZI + CI
      ZR = X2 - Y2 + CR
      X2 = ZR * ZR
      Y2 = ZI * ZI
      K = K + 1
      R = X2 + Y2
    LOOP UNTIL K >= MAXIT OR R > 4
    TOTAL = TOTAL + K
    IF K >= MAXIT THEN
      L$ = L$ + "#"
    ELSE
      L$ = L$ + MID$(".,:;-=+*%@", (K MOD 10) + 1, 1)
    END IF
  NEXT X
  IF P = PASSES THEN PRINT L$
NEXT Y
NEXT P
PRINT "TOTAL "; TOTAL
SYSTEM
