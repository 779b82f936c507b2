// Filling the list controls (bench/fill_c.c does the same in plain Win32 C): a combo box's
// Items and a memo's Lines with 10,000 and 100,000 lines, and the memo's lines read back when
// it loses the focus. Run by xbrun.exe; prints one line per step: name, lines, milliseconds.

PROCEDURE Main()
   LOCAL f, c, m, a, n, i, t, aSizes := {10000, 100000}
   f := TForm():Create()
   f:SetBounds(10, 10, 400, 300)
   c := TComboBox():Create(f)
   c:SetBounds(10, 10, 150, 100)
   m := TMemo():Create(f)
   m:SetBounds(10, 60, 300, 200)
   f:Show()
   Application:ProcessMessages()
   FOR i := 1 TO Len(aSizes)
      n := aSizes[i]
      a := Lines(n)
      t := Seconds()
      c:Items := a
      Report("combo", n, t)
      t := Seconds()
      m:Lines := a
      Report("memo", n, t)
      m:SetFocus()
      t := Seconds()
      c:SetFocus()
      Report("readback", n, t)
      IF Len(m:Lines) != n .OR. Len(c:Items) != n
         ? "MISMATCH", Len(m:Lines), Len(c:Items)
      ENDIF
      c:Items := {}
      m:Lines := {}
   NEXT
   f:Destroy()
RETURN

STATIC FUNCTION Lines(n)
   LOCAL a := Array(n), i
   FOR i := 1 TO n
      a[i] := "line " + LTrim(Str(i)) + " of the fill"
   NEXT
RETURN a

STATIC PROCEDURE Report(cName, n, t)
   ? cName, LTrim(Str(n)), LTrim(Str(Int((Seconds() - t) * 1000)))
RETURN
