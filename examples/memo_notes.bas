REM Memo notes: a memo filled from a text file, one line more, saved back in place, and the
REM newest line put on the clipboard. Run it several times: memo_notes.txt grows each time.
DIM I, N, NEWEST$
MEMO 1
WIDTH 1,400
HEIGHT 1,200
IF FILE_EXISTS("memo_notes.txt") = 1
  FILE_LOAD 1,"memo_notes.txt"
END_IF
ITEM_ADD 1,DATE$ + " " + TIME$ + "  notes opened"
REM The old file is replaced only once the new one is completely written.
FILE_SAVE 1,"memo_notes.txt"

N = COUNT(1)
PRINT_TARGET_IS 0
PRINT "The memo holds ";N;" lines:"
FOR I = 1 TO N
  PRINT ITEM_READ$(1,I)
NEXT I

REM A second memo shows the newest line; selected whole, it goes to the clipboard.
NEWEST$ = ITEM_READ$(1,N)
MEMO 2
TOP 2,210
WIDTH 2,400
HEIGHT 2,40
TEXT 2,NEWEST$
SELECT_TEXT 2,1,LEN(NEWEST$)
CLIPBOARD_COPY 2
PRINT "On the clipboard: ";CLIPBOARD_STRING_PASTE$
END
