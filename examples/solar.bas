REM A small solar system: the sun lights the scene from the middle, three planets turn
REM around it at their own speeds, a moon turns around the third one, and the camera
REM circles slowly above the plane of the orbits. The second planet wears bands painted
REM on a picture; a click on the view stops the orbits, another starts them again.
CAPTION 0,"VELTRIANE solar system"
DIM I
DIM R
DIM SPEED
DIM T
LABEL CLICKED_VIEW

REM The bands: stripes drawn on a small picture, kept in an IMAGE, the picture dropped.
PICTURE 50
WIDTH 50,64
HEIGHT 50,64
2D_TARGET_IS 50
FOR I=0 TO 7
  R=140+MOD(I,2)*90
  2D_PEN_COLOR R,R*0.55,R*0.25
  2D_FILL_COLOR R,R*0.55,R*0.25
  2D_RECTANGLE 0,I*8,64,I*8+8
NEXT I
IMAGE 51
2D_IMAGE_COPY 51,0,0,64,64
2D_TARGET_IS 0
DELETE 50

SCENE3D 1
FULL_SPACE 1
COLOR 1,0,0,24
LIGHT_POSITION 0,0,0

REM The sun shines by its own colour.
3D_SPHERE 1,1
3D_COLOR 1,255,190,40

REM Each planet hangs on a small pivot hidden inside the sun: turning the pivot carries
REM the planet round its orbit.
FOR I=1 TO 3
  3D_SPHERE 10+I,0.05
  R=1.2+I*1.1
  3D_SPHERE 20+I,0.15+I*0.08
  3D_X_POSITION 20+I,R
  3D_CHAIN 20+I,10+I
NEXT I
3D_COLOR 21,150,150,160
3D_IMAGE_TEXTURE 22,51
3D_COLOR 22,210,210,210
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
ON_CLICK 1,CLICKED_VIEW
SPEED=1
T=0
REPEAT
  3D_Y_ROTATE 11,T*1.6+60
  3D_Y_ROTATE 12,T*1.0+150
  3D_Y_ROTATE 13,T*0.6+250
  3D_Y_ROTATE 23,T*4
  CAM_POSITION 10*SIN(T/400),4,10*COS(T/400)
  WAIT 20
  T=T+SPEED
UNTIL T>20000
END

CLICKED_VIEW:
SPEED=1-SPEED
RETURN
