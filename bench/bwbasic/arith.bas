REM Tight arithmetic loop: a linear congruential generator stepped N times.
N = 3000000
X = 1
S = 0
FOR I = 1 TO N
  X = (X * 75 + 74) MOD 65537
  S = S + X
NEXT I
PRINT "X "; X
PRINT "S "; S
SYSTEM
