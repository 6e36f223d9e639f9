REM Guess the number: the program thinks of a number from 1 to 100 and answers each guess
REM with higher or lower. The box always suggests the middle of what is left.
DIM SECRET, GUESS, TRIES, LOW, HIGH, ANSWER$, SUGGESTION$
SECRET=INT(RND(100))+1
LOW=1
HIGH=100
PRINT "I am thinking of a number from 1 to 100."
REPEAT
  SUGGESTION$=STR$(INT((LOW+HIGH)/2))
  ANSWER$=MESSAGE_INPUT$("Guess the number","Your guess, from "+STR$(LOW)+" to "+STR$(HIGH)+":",SUGGESTION$)
  IF NUMERIC(ANSWER$)=0
    ANSWER$=SUGGESTION$
  END_IF
  GUESS=INT(VAL(ANSWER$))
  TRIES=TRIES+1
  IF GUESS<SECRET
    PRINT GUESS;" is too low."
    IF GUESS>=LOW THEN LOW=GUESS+1
  END_IF
  IF GUESS>SECRET
    PRINT GUESS;" is too high."
    IF GUESS<=HIGH THEN HIGH=GUESS-1
  END_IF
UNTIL GUESS=SECRET OR TRIES>=10
IF GUESS=SECRET
  PRINT "Yes, ";SECRET;"! Found in ";TRIES;" tries."
  MESSAGE "Well done: "+STR$(SECRET)+" in "+STR$(TRIES)+" tries."
ELSE
  PRINT "Out of tries: the number was ";SECRET;"."
END_IF
END
