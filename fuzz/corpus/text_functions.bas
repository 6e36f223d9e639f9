DIM A$
A$="Hello World"
PRINT LEFT$(A$,5);RIGHT$(A$,5);MID$(A$,3,2)
PRINT LEN(A$);ASC(A$);CHR$(65);UPPER$(A$);LOWER$(A$)
PRINT INSTR(A$,"o");INSTR_POS(A$,"o",6);INSERT$(A$,"!",6)
PRINT STRING$(3,"*");REVERSE$(A$);TRIM$("  x  ");STR$(0.1+0.2)
PRINT VAL(" 12.5 ");NUMERIC("abc");HEX("FF");HEX$(-1)
