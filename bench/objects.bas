REM Window objects: creates N buttons and edit fields in a hidden form, moves and resizes
REM each, deletes them one by one, creates N more and deletes them with their form; then the
REM same with 1000 objects on the visible main window, which repaints after each creation.
DIM I, N, SHOWN, MOVED
N=5000
SHOWN=1000
FORM 10000-1
HIDE 9999
COMMAND_TARGET_IS 9999
FOR I=1 TO N
  IF I/2=INT(I/2)
    BUTTON I
  ELSE
    EDIT I
  END_IF
  LEFT I,I-INT(I/500)*500
  TOP I,INT(I/500)*20
  WIDTH I,40
  MOVED=MOVED+LEFT(I)
NEXT I
PRINT NUMBER_OBJECTS;" objects, moved ";MOVED
FOR I=1 TO N
  DELETE I
NEXT I
FOR I=1 TO N
  BUTTON I
  TOP I,I
NEXT I
COMMAND_TARGET_IS 0
DELETE 9999
PRINT NUMBER_OBJECTS;" objects after deleting the form"
FOR I=1 TO SHOWN
  BUTTON I
  LEFT I,(I-INT(I/50)*50)*10
  TOP I,INT(I/50)*20
  WIDTH I,10
NEXT I
FOR I=1 TO SHOWN
  DELETE I
NEXT I
PRINT NUMBER_OBJECTS;" objects after the visible ones"
END
