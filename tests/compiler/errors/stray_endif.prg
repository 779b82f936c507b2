// error: 2:1: ENDIF without a matching opening statement
ENDIF
