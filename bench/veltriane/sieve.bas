REM Sieve of Eratosthenes: count the primes up to N.
DIM N, I, J, C, F%(2000000)
N=2000000
FOR I=2 TO N
  IF F%(I)=0
    C=C+1
    IF I*I<=N
      FOR J=I*I TO N STEP I
        F%(J)=1
      NEXT J
    END_IF
  END_IF
NEXT I
PRINT "PRIMES ";C
END
