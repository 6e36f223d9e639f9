REM 500 cubes on a grid, every one moved and turned at every frame, for 300 frames. Each
REM frame ends with WAIT 1, which lets the view paint.
CAPTION 0,"VELTRIANE 500 objects"
SCENE3D 1
FULL_SPACE 1
CAM_POSITION 0,20,45
DIM I
DIM F
FOR I=1 TO 500
  3D_CUBE I,0.6
  3D_POSITION I,MOD(I,25)*1.5-18,0,INT(I/25)*1.5-15
  3D_COLOR I,MOD(I*37,255),MOD(I*91,255),200
NEXT I
FOR F=1 TO 300
  FOR I=1 TO 500
    3D_Y_ROTATE I,F*3+I
    3D_MOVE I,0.02
  NEXT I
  WAIT 1
NEXT F
PRINT "done"
TERMINATE
