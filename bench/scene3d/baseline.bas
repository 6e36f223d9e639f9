REM The same loops as transforms.bas with an assignment in place of each transform statement.
SCENE3D 1
DIM I
DIM K
DIM A
FOR I=1 TO 100
  3D_CUBE I,1
NEXT I
FOR K=1 TO 1000
  FOR I=1 TO 100
    A=K
    A=0.01
  NEXT I
NEXT K
PRINT A
TERMINATE
