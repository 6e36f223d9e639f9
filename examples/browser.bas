REM A web page inside a form, through the browser plug-in navlet.
REM The page is browser.html: in examples/ when the program runs from the top of the
REM checkout, else where the Debian package or "cmake --install" put the examples.
LABEL CLICKED
DIM R%, PAGE$
PAGE$="/usr/local/share/veltriane/examples/browser.html"
IF FILE_EXISTS("/usr/share/veltriane/examples/browser.html")=1 THEN PAGE$="/usr/share/veltriane/examples/browser.html"
IF FILE_EXISTS("examples/browser.html")=1 THEN PAGE$=DIR_CURRENT$+"/examples/browser.html"
PAGE$="file://"+PAGE$

REM The form that holds the browser, and an edit field that receives the clicks.
FORM 1
CAPTION 1, "Browser example"
WIDTH 1, 660
HEIGHT 1, 520
EDIT 2
PARENT 2, 1
LEFT 2, 10
TOP 2, 440
WIDTH 2, 300
ON_CHANGE 2, CLICKED

DLL_ON "navlet.dll"
R%=DLL_CALL1("WBCreate", HANDLE(1))
R%=DLL_CALL4("WBLocate", 10, 10, 630, 420)
REM WBUrl returns once the page has come; the form's events run meanwhile.
R%=DLL_CALL1("WBUrl", ADR(PAGE$))
REM Each click in the page now sets the edit field's text to "handle:x,y".
R%=DLL_CALL1("WBHook", HANDLE(2))
END

CLICKED:
PRINT "Clicked at "+TEXT$(2)
RETURN
