REM A tour of VELTRIANE: numbers and texts, loops, a SUB, SELECT, DATA, text functions,
REM a prime sieve and a small Mandelbrot set, all printed on the main window.
LABEL TITLE
DIM T$, I%, X, N, K, V, C, NAME$, DISTANCE, W$, L$
DIM F%(100), CR, CI, ZR, ZI, X2, Y2, R, COLUMN, ROW

T$="Numbers and texts"
GOSUB TITLE
PRINT "1/4 is ";1/4;", 2*3-4*5 is ";2*3-4*5;", 1/3 is ";1/3
PRINT "Every step keeps 15 digits, so 0.1+0.2 is ";0.1+0.2
I%=2.5
PRINT "An integer variable rounds halves to even: 2.5 gives ";I%
PRINT "Texts join with +: "+"Hello"+", "+"world"

T$="A FOR table"
GOSUB TITLE
PRINT "   n  n*n  n*n*n"
FOR I%=1 TO 6
  PRINT RIGHT$("    "+STR$(I%),4);RIGHT$("     "+STR$(I%*I%),5);RIGHT$("       "+STR$(I%*I%*I%),7)
NEXT I%

T$="A SUB with parameters"
GOSUB TITLE
FRAME("VELTRIANE", "*")
FRAME("BASIC for everyone", "~")

T$="SELECT and CASE"
GOSUB TITLE
FOR V=1 TO 4
  SELECT V
  CASE 1
    PRINT V;" is one"
  CASE 2
    PRINT V;" is two"
  CASE 3
    PRINT V;" is three"
  END_SELECT
NEXT V
PRINT "(4 has no CASE, so nothing was printed for it)"

REM The window holds about 34 lines: show the rest on a fresh page.
MESSAGE "Next page: DATA and READ, text functions, primes and the Mandelbrot set"
CLS
T$="DATA and READ"
GOSUB TITLE
FOR K=1 TO 4
  READ NAME$
  READ DISTANCE
  PRINT LEFT$(NAME$+"          ",10);DISTANCE;" million km from the Sun"
NEXT K

T$="Text functions"
GOSUB TITLE
W$="Veltriane"
PRINT "UPPER$: ";UPPER$(W$);"  LOWER$: ";LOWER$(W$);"  REVERSE$: ";REVERSE$(W$)
PRINT "LEN: ";LEN(W$);"  MID$ from 3 for 4: ";MID$(W$,3,4);"  where tri starts: ";INSTR(W$,"tri")
PRINT "CHR$(65)+CHR$(66): ";CHR$(65)+CHR$(66);"  code of a: ";ASC("a");"  HEX$(255): ";HEX$(255)

T$="Primes below 100"
GOSUB TITLE
L$=""
FOR N=2 TO 100
  IF F%(N)=0
    L$=L$+STR$(N)+" "
    IF N*N<=100
      FOR K=N*N TO 100 STEP N
        F%(K)=1
      NEXT K
    END_IF
  END_IF
NEXT N
PRINT L$

T$="The Mandelbrot set"
GOSUB TITLE
FOR ROW=0 TO 12
  CI=-1.2+ROW*0.2
  L$=""
  FOR COLUMN=0 TO 47
    CR=-2.1+COLUMN*0.058
    ZR=0
    ZI=0
    X2=0
    Y2=0
    K=0
    REPEAT
      ZI=2*ZR*ZI+CI
      ZR=X2-Y2+CR
      X2=ZR*ZR
      Y2=ZI*ZI
      K=K+1
      R=X2+Y2
    UNTIL K>=30 OR R>4
    IF K>=30
      L$=L$+"#"
    ELSE
      L$=L$+MID$(" .:-=+*%@",MIN(K,9),1)
    END_IF
  NEXT COLUMN
  PRINT L$
NEXT ROW
PRINT
PRINT "That was VELTRIANE. Close the window to leave."
END

TITLE:
PRINT
PRINT "== ";T$;" =="
RETURN

SUB FRAME(TEXT_IN$, C$)
  DIM_LOCAL EDGE$
  EDGE$=STRING$(LEN(TEXT_IN$)+4,C$)
  PRINT EDGE$
  PRINT C$;" ";TEXT_IN$;" ";C$
  PRINT EDGE$
END_SUB

DATA "Mercury", 57.9, "Venus", 108.2
DATA "Earth", 149.6, "Mars", 227.9
