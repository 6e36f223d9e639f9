' A button whose ON_CLICK label prints one line at once: the bench driver times a click sent
' through the X test extension to that line.
DIM N
LABEL PRESSED
CAPTION 0,"Click bench"
BUTTON 1
LEFT 1,20
TOP 1,20
WIDTH 1,100
HEIGHT 1,30
ON_CLICK 1,PRESSED
PRINT "ready"
END
PRESSED:
PRINT "c"
N=N+1
RETURN
