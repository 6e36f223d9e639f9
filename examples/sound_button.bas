' Plays a chime each time the button is clicked. Run it from the top of the checkout: it
' loads examples/assets/chime.wav (made by examples/assets/make_chime.py).
' Without a sound card set SDL_AUDIODRIVER=dummy (or disk): a click on a machine where no
' audio driver can open stops the program with error 49.
LABEL RING
CAPTION 0,"Sound button"
BUTTON 1
CAPTION 1,"Ring"
LEFT 1,20
TOP 1,20
WIDTH 1,120
SOUND 2
FILE_LOAD 2,"examples/assets/chime.wav"
ON_CLICK 1,RING
PRINT "Click the button; close the window to leave."
END
RING:
PLAY 2
RETURN
