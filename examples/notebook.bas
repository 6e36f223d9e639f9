REM Notebook: keeps notes in a text file and a high-score table in a binary file.
REM Run it several times: the notes and the table grow from one run to the next.
DIM NOTE$, LINE$, COUNT_N, I, J, K, B, HI, LO, NEW_SCORE, PLACE, STAMP$
DIM NAMES$(6), SCORES(6)

REM The notebook: one note more at the end of notebook.txt, then every note.
STAMP$ = DATE$ + " " + TIME$
FILE_OPEN_APPEND 1,"notebook.txt"
FILE_WRITELN 1,STAMP$ + "  notebook opened"
FILE_CLOSE 1

PRINT "Notes so far:"
COUNT_N = 0
FILE_OPEN_READ 1,"notebook.txt"
WHILE FILE_EOF(1) = 0
  FILE_READLN 1,LINE$
  COUNT_N = COUNT_N + 1
  PRINT RIGHT$("   " + STR$(COUNT_N),3);". ";LINE$
END_WHILE
FILE_CLOSE 1

REM The high scores: five records of ten bytes, a name of eight characters (blanks after it)
REM and a score of two bytes, high byte first. A missing table starts from default names.
IF FILE_EXISTS("scores.bin") = 0
  FILEBIN_OPEN_WRITE 1,"scores.bin"
  FOR I = 1 TO 5
    NOTE$ = LEFT$("PLAYER" + STR$(I) + "        ",8)
    FOR K = 1 TO 8
      FILEBIN_WRITE 1,ASC(MID$(NOTE$,K,1))
    NEXT K
    B = (6 - I) * 100
    FILEBIN_WRITE 1,INT(B / 256)
    FILEBIN_WRITE 1,MOD(B,256)
  NEXT I
  FILEBIN_CLOSE 1
END_IF

FILEBIN_OPEN_READ 1,"scores.bin"
FOR I = 1 TO 5
  NAMES$(I) = ""
  FOR K = 1 TO 8
    FILEBIN_READ 1,B
    NAMES$(I) = NAMES$(I) + CHR$(B)
  NEXT K
  FILEBIN_READ 1,HI
  FILEBIN_READ 1,LO
  SCORES(I) = (HI * 256) + LO
NEXT I
FILEBIN_CLOSE 1

REM This run's score: one more note than last time, a hundred points each.
NEW_SCORE = COUNT_N * 100
PLACE = 6
FOR I = 5 TO 1 STEP -1
  IF NEW_SCORE > SCORES(I) THEN PLACE = I
NEXT I
IF PLACE <= 5
  FOR J = 5 TO (PLACE + 1) STEP -1
    NAMES$(J) = NAMES$(J - 1)
    SCORES(J) = SCORES(J - 1)
  NEXT J
  NAMES$(PLACE) = "YOU     "
  SCORES(PLACE) = NEW_SCORE
END_IF

REM Written back in place: the file keeps its size, each byte is overwritten.
FILEBIN_OPEN_WRITE 1,"scores.bin"
FOR I = 1 TO 5
  FOR K = 1 TO 8
    FILEBIN_WRITE 1,ASC(MID$(NAMES$(I),K,1))
  NEXT K
  FILEBIN_WRITE 1,INT(SCORES(I) / 256)
  FILEBIN_WRITE 1,MOD(SCORES(I),256)
NEXT I
FILEBIN_CLOSE 1

PRINT ""
PRINT "High scores (this run: ";NEW_SCORE;"):"
FOR I = 1 TO 5
  PRINT I;". ";NAMES$(I);" ";SCORES(I)
NEXT I
END
