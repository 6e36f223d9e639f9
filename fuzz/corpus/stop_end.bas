PRINT "before"
STOP
END
PRINT "after"
