REM The cost of transform statements: 200000 of them on 100 objects, without drawing.
SCENE3D 1
DIM I
DIM K
FOR I=1 TO 100
  3D_CUBE I,1
NEXT I
FOR K=1 TO 1000
  FOR I=1 TO 100
    3D_Y_ROTATE I,K
    3D_MOVE I,0.01
  NEXT I
NEXT K
PRINT O3D_X_POSITION(1)
TERMINATE
