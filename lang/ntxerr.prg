// The lock-retry handler of the index driver: INITHANDLER$ chains a block in front of the
// installed error block; LOCKERRHANDLER retries every lock failure (gencode 41) and hands
// any other error to the previous block.

FUNCTION LockErrHandler(e, bPrevious)
RETURN IIF(e:GenCode == 41, .T., Eval(bPrevious, e))

// Runs after ERRORSYS has installed the default handler: the previous block stays in a
// local that the new block keeps after this procedure has returned.
INIT PROCEDURE InitHandler()
   LOCAL bPrevious := ErrorBlock()
   ErrorBlock({|e| LockErrHandler(e, bPrevious)})
RETURN
