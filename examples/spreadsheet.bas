' Fills a spreadsheet with a small table of squares and reads a total back.
' Needs LibreOffice Calc with its UNO bindings (python3-uno).
DIM I, TOTAL$
EXCEL_START
EXCEL_FILE_NEW 1
EXCEL_WRITE "A1", "Number"
EXCEL_WRITE "B1", "Square"
FOR I = 1 TO 5
  EXCEL_WRITE "A" + STR$(I + 1), STR$(I)
  EXCEL_WRITE "B" + STR$(I + 1), "=A" + STR$(I + 1) + "^2"
NEXT I
EXCEL_WRITE "B7", "=SUM(B2:B6)"
TOTAL$ = EXCEL_READ$("B7")
PRINT "Sum of the squares of 1 to 5: "; TOTAL$
EXCEL_FILE_CLOSE 1
EXCEL_STOP
