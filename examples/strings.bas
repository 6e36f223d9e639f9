REM Text functions: words of a sentence, a palindrome test, a Caesar cipher and padding.
DIM SENTENCE$, REST$, WORD$, P, WORDS, I, C, CODE$, PLAIN$, CLEAN$, CH$
SENTENCE$="Never odd or even, said the teacher"

REM Split the sentence at its blanks with INSTR, LEFT$ and RIGHT_POS$.
PRINT "Sentence: ";SENTENCE$
REST$=SENTENCE$+" "
WHILE LEN(REST$)>0
  P=INSTR(REST$," ")
  WORD$=LEFT$(REST$,P-1)
  REST$=RIGHT_POS$(REST$,P+1)
  IF LEN(WORD$)>0
    WORDS=WORDS+1
    PRINT "  word ";WORDS;": ";WORD$;" (";LEN(WORD$);" letters)"
  END_IF
END_WHILE

REM A palindrome ignores case, blanks and punctuation: keep the letters only.
PLAIN$="Never odd or even"
CLEAN$=""
FOR I=1 TO LEN(PLAIN$)
  CH$=UPPER$(MID$(PLAIN$,I,1))
  IF (ASC(CH$)>=65) AND (ASC(CH$)<=90) THEN CLEAN$=CLEAN$+CH$
NEXT I
IF CLEAN$=REVERSE$(CLEAN$)
  PRINT PLAIN$;" is a palindrome: ";CLEAN$
ELSE
  PRINT PLAIN$;" is no palindrome"
END_IF

REM Caesar cipher: shift each capital letter by 3 places, wrapping from Z to A.
CODE$=""
FOR I=1 TO LEN(CLEAN$)
  C=ASC(MID$(CLEAN$,I,1))-65
  CODE$=CODE$+CHR$(65+MOD(C+3,26))
NEXT I
PRINT "Shifted by 3: ";CODE$

REM Padding and trimming.
PRINT "[";RIGHT$("          "+"right",10);"] [";LEFT$("left"+"          ",10);"]"
PRINT "[";TRIM$("   trimmed   ");"] [";STRING$(5,"-");"] [";INSERT$("VELRIANE","T",4);"]"
PRINT "STR$ and VAL convert: ";STR$(VAL("12.5")*2);" and ";VAL("1.5")+1
END
