REM A walk through a misty garden of stone pillars: a textured sky box, a tiled lawn, fog,
REM a walking figure (an MD2 actor) that turns away whenever it bumps into a pillar, and a
REM camera that follows it. Run it from the top of the checkout, where examples/assets/ is.
DIM P$
P$="examples/assets/"
FORM 1
CAPTION 1,"VELTRIANE walk-through"
LEFT 1,0
TOP 1,0
WIDTH 1,600
HEIGHT 1,480
COMMAND_TARGET_IS 1
SCENE3D 2
FULL_SPACE 2

REM The sky box: six faces around the camera, never fogged.
3D_SKYBOX 1
3D_LOAD_TEXTURE_TOP 1,P$+"sky_top.bmp"
3D_LOAD_TEXTURE_BOTTOM 1,P$+"sky_bottom.bmp"
3D_LOAD_TEXTURE_LEFT 1,P$+"sky_left.bmp"
3D_LOAD_TEXTURE_RIGHT 1,P$+"sky_right.bmp"
3D_LOAD_TEXTURE_FRONT 1,P$+"sky_front.bmp"
3D_LOAD_TEXTURE_BACK 1,P$+"sky_back.bmp"

REM The lawn: a plane laid flat, stretched to 80 by 80 units, its tile repeated.
3D_PLANE 2
3D_X_ROTATE 2,-90
3D_SCALE 2,8,8,1
3D_U_TILE 2,20
3D_V_TILE 2,20
3D_LOAD_TEXTURE 2,P$+"ground.bmp"

REM Pillars on a grid, each a stone cylinder that collides as its box.
DIM I
DIM J
DIM N
N=10
FOR I=-2 TO 2
  FOR J=-2 TO 2
    IF MOD(I+J,2)=0
      N=N+1
      3D_CYLINDER N,3,0.5,0.5
      3D_POSITION N,I*6+1,1.5,J*6+1
      3D_LOAD_TEXTURE N,P$+"stone.bmp"
      3D_COLLISION_AS_CUBE N
    END_IF
  NEXT J
NEXT I

REM A sign over the garden.
3D_TEXT 40,"VELTRIANE"
3D_POSITION 40,0,4.5,-8
3D_COLOR 40,200,60,40

REM The walker: the model's second animation is its walk, played in a loop.
3D_ACTOR 50
3D_LOAD_OBJECT 50,P$+"walker.md2"
3D_POSITION 50,-3,0,-2
3D_ANIMATION_LOOP 50,1
3D_COLLISION_AS_SPHERE 50

REM The light is high over the garden; the mist starts a few steps away.
LIGHT_POSITION 10,40,25
FOG_ON
FOG_COLOR 205,215,232
FOG_DISTANCE_MIN 14
FOG_DISTANCE_MAX 60

DIM T
DIM K
DIM X
DIM Z
DIM H
H=25
FOR T=0 TO 30000
  3D_MOVE 50,0.06
  REM Bumping into a pillar, or leaving the lawn: step back and turn away.
  FOR K=11 TO N
    IF O3D_COLLISION(50,K)=1
      3D_MOVE 50,-0.12
      H=H+100
    END_IF
  NEXT K
  X=O3D_X_POSITION(50)
  Z=O3D_Z_POSITION(50)
  IF ABS(X)>16 OR ABS(Z)>16
    3D_MOVE 50,-0.12
    H=H+150
  END_IF
  H=H+0.4
  3D_Y_ROTATE 50,H
  REM The camera follows the walker from above the pillars, looking at it.
  CAM_POSITION X+2,7,Z+11
  POINT_OBJECT 50
  WAIT 20
NEXT T
END
