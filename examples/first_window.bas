' first_window.bas: a window that asks your name and greets you when you press the button.
LABEL GREET
CAPTION 0,"My first window"
ALPHA 1
CAPTION 1,"What is your name?"
LEFT 1,20
TOP 1,20
EDIT 2
LEFT 2,20
TOP 2,45
WIDTH 2,200
BUTTON 3
CAPTION 3,"Greet me"
LEFT 3,240
TOP 3,43
ON_CLICK 3,GREET
END

GREET:
PRINT_LOCATE 20,90
PRINT "Hello, "+TEXT$(2)+"!"
RETURN
