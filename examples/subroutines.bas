REM Subroutines two ways: GOSUB to a label, and SUBs with parameters and local variables.
LABEL SHOW_LINE
DIM I, RESULT, TOTAL, TEXT_OUT$

REM GOSUB jumps to a label; RETURN comes back after the GOSUB.
FOR I=1 TO 3
  TEXT_OUT$="GOSUB call number "+STR$(I)
  GOSUB SHOW_LINE
NEXT I

REM A SUB receives its arguments in parameters of its own; it hands results back
REM through ordinary variables.
FACTORIAL(5)
PRINT "5! = ";RESULT
FACTORIAL(10)
PRINT "10! = ";RESULT

FOR I=1 TO 4
  ADD_SQUARE(I)
NEXT I
PRINT "1*1 + 2*2 + 3*3 + 4*4 = ";TOTAL

GREET("Ada", 2)
GREET("", 1)
END

SHOW_LINE:
PRINT TEXT_OUT$
RETURN

SUB FACTORIAL(N%)
  DIM_LOCAL K%
  RESULT=1
  FOR K%=2 TO N%
    RESULT=RESULT*K%
  NEXT K%
END_SUB

SUB ADD_SQUARE(X)
  TOTAL=TOTAL+X*X
END_SUB

SUB GREET(WHO$, TIMES%)
  DIM_LOCAL K%
  IF LEN(WHO$)=0
    PRINT "Nobody to greet."
    EXIT_SUB
  END_IF
  FOR K%=1 TO TIMES%
    PRINT "Hello, ";WHO$;"!"
  NEXT K%
END_SUB
