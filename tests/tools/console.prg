// The console commands over piped standard input and plain-text output: ACCEPT, INPUT, WAIT,
// CLS / CLEAR, @ SAY, SET ALTERNATE / CONSOLE / PRINTER, and the key codes of inkey.ch
// against what INKEY answers for the bytes that follow the typed lines (see check-console).
#include "inkey.ch"

PROCEDURE Main()
   LOCAL c, n, k, i, aKeys

   ACCEPT "Nombre: " TO c          // "Ana D\xedaz" with CR LF: the byte stays
   ? "[" + c + "]", Len(c)
   ACCEPT TO c                     // an empty line
   ? "[" + c + "]", Len(c)
   INPUT "Valor: " TO n            // 6 * 7
   ? n, ValType(n)
   INPUT "Texto: " TO n            // "ab" + "c"
   ? n, ValType(n)
   INPUT "Lista: " TO n            // {1, "x", .T.}
   ? ValType(n), Len(n), n[2]
   INPUT "Nada: " TO n             // an empty line: NIL
   ? ValType(n)
   WAIT "Tecla: " TO k             // "s\xed": its first character only
   ? "[" + k + "]"
   WAIT TO k                       // an empty line: ""
   ? "[" + k + "]", Len(k)
   WAIT                            // the default prompt, the key dropped

   CLS
   @ 1, 4 SAY "a"
   @ 1, 8 SAY "b"
   @ 3, 2 SAY 42
   @ 3, 0 SAY "izq"
   ?
   CLEAR
   @ 0, 3 SAY "tras CLEAR"
   CLEAR SCREEN
   @ 1, 1 SAY "tras CLEAR SCREEN"

   SET ALTERNATE TO salida
   SET ALTERNATE ON
   ? "uno"
   SET CONSOLE OFF
   ? "dos"
   ?? "+"
   SET CONSOLE ON
   SET ALTERNATE OFF
   ? "tres"
   SET ALTERNATE ON
   ? "cuatro"
   SET ALTERNATE TO
   ? "cinco"
   SET ALTERNATE TO salida ADDITIVE
   SET ALTERNATE ON
   ? "seis"
   SET ALTERNATE TO
   ? "alternativo:", StrTran(StrTran(MemoRead("salida.txt"), Chr(13), "\r"), Chr(10), "\n")

   SET PRINTER TO listado
   SET PRINTER ON
   ? "p1"
   SET PRINTER OFF
   ? "p2"
   SET PRINTER ON
   ?? "p3"
   SET PRINTER TO
   ? "impresora:", StrTran(StrTran(MemoRead("listado.prn"), Chr(13), "\r"), Chr(10), "\n")

   // The bytes after the lines: each key's bytes and the constant INKEY must answer.
   aKeys := {{"CR", K_ENTER}, {"LF", K_ENTER}, {"a", Asc("a")}, {"Z", Asc("Z")}, ;
             {"espacio", K_SPACE}, {"tab", K_TAB}, {"DEL 127", K_BS}, ;
             {"ESC [A", K_UP}, {"ESC [B", K_DOWN}, {"ESC [C", K_RIGHT}, {"ESC [D", K_LEFT}, ;
             {"ESC [H", K_HOME}, {"ESC [F", K_END}, {"ESC OH", K_HOME}, {"ESC OF", K_END}, ;
             {"ESC [2~", K_INS}, {"ESC [3~", K_DEL}, {"ESC [5~", K_PGUP}, {"ESC [6~", K_PGDN}, ;
             {"ESC", K_ESC}}
   FOR i := 1 TO Len(aKeys)
      k := Inkey()
      ? PadR(aKeys[i][1], 8), k, IIf(k == aKeys[i][2], "bien", "MAL, se esperaba " + Str(aKeys[i][2]))
   NEXT
   ? "fin de la entrada:", Inkey(), "ultima:", LastKey() == K_ESC
   ?
RETURN
