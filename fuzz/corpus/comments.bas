REM a comment
' another
DIM X : REM trailing
X=1 : ' trailing too
PRINT "REM inside: quoted" : PRINT X
