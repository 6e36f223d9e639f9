REM Sprites: catch the falling stars with the basket. The left and right arrow keys move it;
REM without a key pressed the basket follows the lowest star, so the game also plays itself.
REM The pictures are drawn on a hidden PICTURE (black is transparent), copied into IMAGE
REM buffers and loaded into sprites that move over a SCENE2D. A TIMER runs the label TICK
REM every 16 ms, which moves everything by one step; after 1200 steps (about 20 seconds) a
REM box tells the score and the game ends.
CAPTION 0,"VELTRIANE sprites example"
COLOR 0,20,20,40
FONT_COLOR 0,255,255,200
DIM I, K, SCORE, SHOWN, FRAME, BUSY, BX, DX, LOW, SX(6), SY(6), SPEED(6)
LABEL TICK

PICTURE 1
HIDE 1
2D_TARGET_IS 1
2D_PEN_COLOR 0,0,0
2D_FILL_COLOR 0,0,0
2D_RECTANGLE 0,0,104,104
REM The basket, 48 by 20: a woven box with a rim.
2D_PEN_COLOR 120,70,20
2D_FILL_COLOR 200,140,60
2D_RECTANGLE 2,6,45,19
2D_FILL_CROSS
2D_FILL_COLOR 120,70,20
2D_RECTANGLE 2,6,45,19
2D_FILL_SOLID
2D_FILL_COLOR 230,180,90
2D_RECTANGLE 0,2,47,6
REM The star, 24 by 24: a glowing disc with a bright core.
2D_PEN_COLOR 255,200,0
2D_FILL_COLOR 255,220,60
2D_CIRCLE 72,12,11
2D_PEN_COLOR 255,255,200
2D_FILL_COLOR 255,255,200
2D_CIRCLE 72,12,4
IMAGE 2
2D_IMAGE_COPY 2,0,0,48,20
IMAGE 3
2D_IMAGE_COPY 3,60,0,84,24
2D_TARGET_IS 0

REM The scene: a night-blue sky, 560 by 400 pixels.
SCENE2D 5
LEFT 5,20
TOP 5,20
WIDTH 5,560
HEIGHT 5,400
COLOR 5,10,10,60

BX=256
SPRITE 1
SPRITE_IMAGE_LOAD 1,2
SPRITE_POSITION 1,BX,372
FOR I=1 TO 6
  SPRITE I+1
  SPRITE_IMAGE_LOAD I+1,3
  SX(I)=20+(88*(I-1))
  SY(I)=0-(70*I)
  SPEED(I)=2+INT(RND(3))
  SPRITE_POSITION I+1,SX(I),SY(I)
NEXT I

PRINT_LOCATE 20,432
PRINT "Score: 0    (arrow keys move the basket)"
SHOWN=0
FRAME=0
TIMER 9
TIMER_INTERVAL 9,16
ON_TIMER 9,TICK
END

REM One step of the game. PRINT lets window messages run, so a tick may arrive while a step
REM is still printing: BUSY makes that tick wait for the next one.
TICK:
IF BUSY=1 THEN RETURN
BUSY=1
K=SCANCODE
IF K=37 THEN BX=BX-8
IF K=39 THEN BX=BX+8
IF K=0
  REM Follow the lowest star.
  LOW=1
  FOR I=2 TO 6
    IF SY(I)>SY(LOW) THEN LOW=I
  NEXT I
  IF (SX(LOW)-12)>BX THEN BX=BX+6
  IF (SX(LOW)-12)<BX THEN BX=BX-6
END_IF
IF BX<0 THEN BX=0
IF BX>512 THEN BX=512
SPRITE_X_POSITION 1,BX
FOR I=1 TO 6
  SY(I)=SY(I)+SPEED(I)
  DX=SX(I)-BX
  IF SY(I)>350 AND SY(I)<380 AND DX>-20 AND DX<44
    SCORE=SCORE+1
    SY(I)=400
  END_IF
  IF SY(I)>=400
    SY(I)=0-24-INT(RND(100))
    SX(I)=INT(RND(536))
    SPEED(I)=2+INT(RND(3))
  END_IF
  SPRITE_POSITION I+1,SX(I),SY(I)
NEXT I
IF SCORE<>SHOWN
  2D_PEN_COLOR 20,20,40
  2D_FILL_COLOR 20,20,40
  2D_RECTANGLE 20,428,300,450
  PRINT_LOCATE 20,432
  PRINT "Score: ";SCORE;"    (arrow keys move the basket)"
  SHOWN=SCORE
END_IF
FRAME=FRAME+1
IF FRAME>=1200
  TIMER_OFF 9
  MESSAGE "Game over: "+STR$(SCORE)+" stars caught."
  TERMINATE
END_IF
BUSY=0
RETURN
