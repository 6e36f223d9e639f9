REM Primes: the sieve of Eratosthenes up to 1000, printed ten to a line,
REM then the twin primes and the largest gap between two primes.
DIM LIMIT, I, J, COUNT_P, TWINS, PREVIOUS, GAP, GAP_AT, LINE$, F%(1000)
LIMIT=1000
FOR I=2 TO LIMIT
  IF F%(I)=0
    IF I*I<=LIMIT
      FOR J=I*I TO LIMIT STEP I
        F%(J)=1
      NEXT J
    END_IF
  END_IF
NEXT I

PRINT "The primes up to ";LIMIT;":"
LINE$=""
FOR I=2 TO LIMIT
  IF F%(I)=0
    COUNT_P=COUNT_P+1
    LINE$=LINE$+RIGHT$("    "+STR$(I),5)
    IF MOD(COUNT_P,10)=0
      PRINT LINE$
      LINE$=""
    END_IF
    IF PREVIOUS>0
      IF (I-PREVIOUS)=2 THEN TWINS=TWINS+1
      IF (I-PREVIOUS)>GAP
        GAP=I-PREVIOUS
        GAP_AT=PREVIOUS
      END_IF
    END_IF
    PREVIOUS=I
  END_IF
NEXT I
IF LEN(LINE$)>0 THEN PRINT LINE$
PRINT
PRINT COUNT_P;" primes, ";TWINS;" pairs of twin primes."
PRINT "The largest gap is ";GAP;", after ";GAP_AT;"."
END
