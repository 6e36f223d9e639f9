' The program of the file dialog test: an OPEN_DIALOG and a SAVE_DIALOG answered by a user, then
' the open dialog again, cancelled. @DIR@ and @OUT@ are put in by test_dialog_x11.sh.
DIM A$,B$,C$,K
LABEL TICK
CAPTION 0,"dialog test"
OPEN_DIALOG 1
FILTER 1,"Texts|*.txt|All files|*.*"
DIR_DIALOG 1,"@DIR@"
SAVE_DIALOG 2
FILTER 2,"Grids|*.grd"
DIR_DIALOG 2,"@DIR@"
' A timer that ticks while the first dialog is open: its label runs (once per tick, however
' long the user takes) when the statement that showed the dialog has finished, and leaves the
' chosen name alone.
TIMER 3
TIMER_INTERVAL 3,200
ON_TIMER 3,TICK
A$=FILE_NAME$(1)
PRINT A$
FILE_OPEN_WRITE 1,"@OUT@"
FILE_WRITELN 1,A$
FILE_WRITELN 1,"ticked "+STR$(K)
CAPTION 0,"opened"
B$=FILE_NAME$(2)
PRINT B$
FILE_WRITELN 1,B$
CAPTION 0,"saved"
C$=FILE_NAME$(1)
PRINT C$
FILE_WRITELN 1,C$
FILE_CLOSE 1
TERMINATE
TICK:
TIMER_OFF 3
K=1
RETURN
