REM A small solar system: the sun lights the scene from the middle, three planets turn
REM around it at their own speeds, a moon turns around the third one, and the camera
REM circles slowly above the plane of the orbits.
CAPTION 0,"VELTRIANE solar system"
SCENE3D 1
FULL_SPACE 1
COLOR 1,0,0,24
LIGHT_POSITION 0,0,0

REM The sun shines by its own colour.
3D_SPHERE 1,1
3D_COLOR 1,255,190,40

REM Each planet hangs on a small pivot hidden inside the sun: turning the pivot carries
REM the planet round its orbit.
DIM I
DIM R
FOR I=1 TO 3
  3D_SPHERE 10+I,0.05
  R=1.2+I*1.1
  3D_SPHERE 20+I,0.15+I*0.08
  3D_X_POSITION 20+I,R
  3D_CHAIN 20+I,10+I
NEXT I
3D_COLOR 21,150,150,160
3D_COLOR 22,230,140,60
3D_COLOR 23,40,90,230

REM The moon is chained to the third planet, which spins so the moon goes round it.
3D_SPHERE 30,0.1
3D_COLOR 30,200,200,200
3D_X_POSITION 30,0.7
3D_CHAIN 30,23

REM The orbits, drawn as thin grey rings of line nodes.
DIM A
FOR I=1 TO 3
  R=1.2+I*1.1
  FOR A=0 TO 360 STEP 10
    3D_LINE 40+I,R*COS(A*3.14159265/180),0,R*SIN(A*3.14159265/180)
  NEXT A
  3D_COLOR 40+I,90,90,110
NEXT I

CAM_POSITION 0,4,10
DIM T
FOR T=0 TO 20000
  3D_Y_ROTATE 11,T*1.6+60
  3D_Y_ROTATE 12,T*1.0+150
  3D_Y_ROTATE 13,T*0.6+250
  3D_Y_ROTATE 23,T*4
  CAM_POSITION 10*SIN(T/400),4,10*COS(T/400)
  WAIT 20
NEXT T
END
