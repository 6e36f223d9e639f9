' menus.bas: a menu bar on the main window, built from MAIN_MENU and SUB_MENU objects.
' File holds New note, a separator line and Quit; View holds a checked entry and a sub-menu
' of colours; Help starts disabled until a note has been written. Choose the entries with
' the mouse, or with Alt and the underlined letters. Close the window or choose Quit to leave.
DIM NOTES, LINES
LABEL NEW_NOTE
LABEL QUIT
LABEL TOGGLE_LINES
LABEL BLUE
LABEL GREEN
LABEL ABOUT
CAPTION 0,"VELTRIANE menus example"
COLOR 0,236,240,245

MAIN_MENU 1
SUB_MENU 2
PARENT 2,1
CAPTION 2,"&File"
SUB_MENU 3
PARENT 3,2
CAPTION 3,"&New note"
SUB_MENU 4
PARENT 4,2
CAPTION 4,"-"
SUB_MENU 5
PARENT 5,2
CAPTION 5,"&Quit"

SUB_MENU 6
PARENT 6,1
CAPTION 6,"&View"
SUB_MENU 7
PARENT 7,6
CAPTION 7,"&Lines under the notes"
MARK_ON 7
LINES=1
SUB_MENU 8
PARENT 8,6
CAPTION 8,"&Colour"
SUB_MENU 9
PARENT 9,8
CAPTION 9,"&Blue"
SUB_MENU 10
PARENT 10,8
CAPTION 10,"&Green"

SUB_MENU 11
PARENT 11,1
CAPTION 11,"&Help"
SUB_MENU 12
PARENT 12,11
CAPTION 12,"&About"
INACTIVE 12

' The notes go into a memo just below the menu bar.
MEMO 20
LEFT 20,10
TOP 20,10
WIDTH 20,400
HEIGHT 20,200
ALPHA 21
LEFT 21,10
TOP 21,220
WIDTH 21,400
CAPTION 21,"Choose File, New note."

ON_CLICK 3,NEW_NOTE
ON_CLICK 5,QUIT
ON_CLICK 7,TOGGLE_LINES
ON_CLICK 9,BLUE
ON_CLICK 10,GREEN
ON_CLICK 12,ABOUT
END

NEW_NOTE:
NOTES=NOTES+1
ITEM_ADD 20,"Note "+STR$(NOTES)
IF LINES=1 THEN ITEM_ADD 20,"----------"
CAPTION 21,STR$(NOTES)+" note(s) written; Help, About is now active."
ACTIVE 12
RETURN

TOGGLE_LINES:
' The program keeps the mark: a click alone does not change it.
LINES=1-LINES
IF LINES=1
  MARK_ON 7
ELSE
  MARK_OFF 7
END_IF
RETURN

BLUE:
COLOR 20,200,220,255
RETURN

GREEN:
COLOR 20,200,255,210
RETURN

ABOUT:
MESSAGE "VELTRIANE menus example: "+STR$(NOTES)+" note(s)."
RETURN

QUIT:
TERMINATE
