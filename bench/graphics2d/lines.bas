REM 2D_LINE throughput: 100000 lines across a 1000 by 1000 PICTURE, each from the top edge
REM to the bottom edge (1000 pixels), in changing colours. Lines per second: 100000 / time.
DIM I, C
PICTURE 1
WIDTH 1,1000
HEIGHT 1,1000
2D_TARGET_IS 1
FOR I=1 TO 100000
  C=MOD(I,256)
  2D_PEN_COLOR C,255-C,128
  2D_LINE MOD(I,1000),0,999-MOD(I,1000),999
NEXT I
PRINT COLOR_PIXEL_RED(1,500,500)
TERMINATE
