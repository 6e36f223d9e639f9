REM Fibonacci numbers by the doubly recursive definition, counting calls. bwBASIC 2.20 has
REM no usable recursive function: a GOSUB keeps each call's values on explicit stacks.
N = 25
C = 0
SP = 0
DIM SN(100), SR(100)
K = N
GOSUB Fib
PRINT "FIB "; R
PRINT "CALLS "; C
SYSTEM
Fib:
C = C + 1
IF K < 2 THEN
  R = K
ELSE
  SP = SP + 1
  SN(SP) = K
  K = K - 1
  GOSUB Fib
  SR(SP) = R
  K = SN(SP) - 2
  GOSUB Fib
  R = R + SR(SP)
  SP = SP - 1
END IF
RETURN
