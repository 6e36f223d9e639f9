' Plays a sound file each time the button is clicked.
' Needs ON_CLICK (the events of window objects) and FILE_LOAD on a SOUND object (the files
' statements): until both are in the interpreter this program stops at the first of them.
LABEL RING
CAPTION 0,"Sound button"
BUTTON 1
CAPTION 1,"Ring"
LEFT 1,20
TOP 1,20
WIDTH 1,120
SOUND 2
FILE_LOAD 2,"/usr/share/sounds/freedesktop/stereo/complete.oga"
ON_CLICK 1,RING
PRINT "Click the button; close the window to leave."
END
RING:
PLAY 2
RETURN
