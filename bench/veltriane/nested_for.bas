REM Nested FOR loops over integer and real loop variables.
DIM N%, I%, J%, X, S, R
N%=2000
FOR I%=1 TO N%
  FOR J%=1 TO N%
    S=S+I%*J%
  NEXT J%
  FOR X=0 TO 1 STEP 0.25
    R=R+X*I%
  NEXT X
NEXT I%
PRINT "S ";S
PRINT "R ";R
PRINT "I ";I%
END
