' events.bas: buttons, a timer and an edit box driven by events.
' Type in the edit box, press "Copy" to print its text, watch the seconds tick;
' "Stop" halts the clock. Close the window to leave.
DIM SECONDS
LABEL COPIED
LABEL STOPPED
LABEL TICK
LABEL TYPED
CAPTION 0,"Events"
EDIT 1
TOP 1,10
LEFT 1,10
WIDTH 1,200
BUTTON 2
CAPTION 2,"Copy"
TOP 2,40
LEFT 2,10
BUTTON 3
CAPTION 3,"Stop"
TOP 3,40
LEFT 3,100
TIMER 4
TIMER_INTERVAL 4,1000
ON_CLICK 2,COPIED
ON_CLICK 3,STOPPED
ON_TIMER 4,TICK
ON_CHANGE 1,TYPED
PRINT_LOCATE 10,80
PRINT "Type, then press Copy."
END
COPIED:
PRINT "You typed: "+TEXT$(1)
RETURN
STOPPED:
TIMER_OFF 4
PRINT "Clock stopped at "+STR$(SECONDS)+" s"
RETURN
TICK:
SECONDS=SECONDS+1
CAPTION 0,"Events - "+STR$(SECONDS)+" s"
RETURN
TYPED:
CAPTION 2,"Copy "+STR$(LEN(TEXT$(1)))
RETURN
