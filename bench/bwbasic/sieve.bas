REM Sieve of Eratosthenes: count the primes up to N.
N = 2000000
DIM F(2000000)
C = 0
FOR I = 2 TO N
  IF F(I) = 0 THEN
    C = C + 1
    IF I * I <= N THEN
      FOR J = I * I TO N STEP I
        F(J) = 1
      NEXT J
    END IF
  END IF
NEXT I
PRINT "PRIMES "; C
SYSTEM
