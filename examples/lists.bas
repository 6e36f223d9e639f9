REM Address book: names in a sorted list, the whole book in a grid with a heading row, the
REM book saved to a grid file and read back into a second grid, and the selection of an edit.
DIM I, N, R$, FILE$

CAPTION 0,"VELTRIANE address book"
FILE$ = "address_book.txt"

REM The grid: three columns under a heading row, no heading column needed beyond the first.
GRID 1
WIDTH 1,420
HEIGHT 1,170
GRID_ROW 1,6
GRID_COLUMN 1,3
GRID_COLUMN_WIDTH 1,130
GRID_FIXED_COLOR 1,220,230,245
GRID_WRITE 1,1,1,"Name"
GRID_WRITE 1,1,2,"Town"
GRID_WRITE 1,1,3,"Phone"

REM The names, sorted as they arrive (accented names sort with their base letters).
LIST 2
LEFT 2,430
WIDTH 2,160
HEIGHT 2,170
SORT_ON 2

DATA "Z" + CHR$(233) + "lie Martin", "Lyon", "04 72 00 00 01"
DATA "Albert Durand", "Paris", "01 45 00 00 02"
DATA CHR$(201) + "mile Petit", "Nantes", "02 40 00 00 03"
DATA "Berthe Moreau", "Lille", "03 20 00 00 04"
DATA "Charles Roux", "Brest", "02 98 00 00 05"
FOR I = 1 TO 5
  READ R$
  GRID_WRITE 1,I+1,1,R$
  ITEM_ADD 2,R$
  READ R$
  GRID_WRITE 1,I+1,2,R$
  READ R$
  GRID_WRITE 1,I+1,3,R$
NEXT I

PRINT "Names in order:"
N = COUNT(2)
FOR I = 1 TO N
  PRINT "  "; ITEM_READ$(2,I)
NEXT I

REM One more row between the heading and the first entry, then the book saved and loaded.
GRID_ROW_INSERT 1,2
GRID_WRITE 1,2,1,"(new entry)"
GRID_SAVE 1,7,3,FILE$
GRID 3
TOP 3,180
WIDTH 3,420
HEIGHT 3,170
GRID_ROW 3,7
GRID_COLUMN 3,3
GRID_COLUMN_WIDTH 3,130
GRID_LOAD 3,FILE$
PRINT "Read back from "; FILE$; ": "; GRID_READ$(3,3,1); " lives in "; GRID_READ$(3,3,2)
FILE_DELETE FILE$

REM An edit field with part of its text selected.
EDIT 4
LEFT 4,430
TOP 4,180
WIDTH 4,160
TEXT 4,"Search: Durand"
SELECT_TEXT 4,9,6
PRINT "Selected in the search field: "; SELECT_READ$(4)
END
