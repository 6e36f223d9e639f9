DIM A, B$, C%
A=1.5
B$="text"+"more"
C%=2.5
PRINT A;B$;C%
