REM A recursive SUB: Fibonacci numbers by the doubly recursive definition, counting calls.
REM A SUB shares its parameters with the instance that called it, so each call keeps its own
REM values on explicit stacks.
DIM N, R, C, SP%, SN(100), SR(100)
N=25
FIB(N)
PRINT "FIB ";R
PRINT "CALLS ";C
END

SUB FIB(K)
  C=C+1
  IF K<2
    R=K
  ELSE
    SP%=SP%+1
    SN(SP%)=K
    FIB(K-1)
    SR(SP%)=R
    FIB(SN(SP%)-2)
    R=R+SR(SP%)
    SP%=SP%-1
  END_IF
END_SUB
