REM Nested FOR loops over integer and real loop variables.
REM bwBASIC 2.20 fails on integer FOR variables and on fractional STEP values, so
REM this version counts with real variables and derives X from a whole counter.
N = 2000
S = 0
R = 0
FOR I = 1 TO N
  FOR J = 1 TO N
    S = S + I * J
  NEXT J
  FOR Q = 0 TO 4
    X = Q * 0.25
    R = R + X * I
  NEXT Q
NEXT I
PRINT "S "; S
PRINT "R "; R
PRINT "I "; I
SYSTEM
