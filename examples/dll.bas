' Calls the small C library of examples/clib (built as lib/libvelclib.so).
DIM G, N, R%, T$, Z
DLL_ON "velclib.dll"
G = DLL_CALL2("Gcd", 84, 36)
PRINT "Gcd(84, 36) = "; G
T$ = "Hello from BASIC"
N = DLL_CALL1("Count_Vowels", ADR(T$))
PRINT "Vowels in '"; T$; "': "; N
R% = 0
Z = DLL_CALL3("Add_Into", ADR(R%), 40, 2)
PRINT "Add_Into wrote "; R%
DLL_OFF
