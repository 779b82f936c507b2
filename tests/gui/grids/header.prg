// The grid's header and footer as the data browser sets them: captions with the header image
// list {"Head", "Index1", "Index2"}, a caption beyond Sizes getting (length + 2) x "B" of the
// header font, the last section taking the width left (AutoExpand), the rows below the
// header; wrong types of Header and Footer refused with nothing changed; the footer shown at
// the bottom; a larger header font leaving fewer rows. (Clicks and drags: mouse.sh.)
#define WM_KEYDOWN 0x100
#define VK_END     35

PROCEDURE Main()
   LOCAL f, g, a, i
   ErrorBlock({|e| QOut("error", e:SubSystem, e:SubCode, e:Operation), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 430, 250)
   g := TStringGrid():Create(f)
   g:SetBounds(8, 26, 400, 150)
   g:Header := {"Nombre", "Apellido", "Dirección"}
   g:RowSelect := .T.
   g:Sizes := {100}
   g:Alignments := {0, 0, 2}
   g:HeaderImageList:Images := {"Head", "Index1", "Index2"}
   a := {}
   FOR i := 1 TO 20
      AAdd(a, {"n" + LTrim(Str(i)), "l", "s"})
   NEXT
   g:Items := a
   f:Show()
   g:SetFocus()
   ? "captions", Len(g:Header), g:Header[3], "sub-objects", ValType(g:HeaderFont), ;
     ValType(g:HeaderImageList), g:HeaderImageList:ClassName()
   ? "B in the header font", GuiTextSize("B", g:HeaderFont:Name, g:HeaderFont:Height)[1]
   Sections(g)
   GuiSend(g:Handle, WM_KEYDOWN, VK_END, 0)
   ? "end: rows under the header", g:Row, g:RowPos, g:TopRow
   BEGIN SEQUENCE
      g:Header := {"x", 5}
   END
   BEGIN SEQUENCE
      g:Footer := "x"
   END
   ? "kept", Len(g:Header), Len(g:Footer)
   g:Footer := {"Total", "", "20"}
   g:ShowFooter := .T.
   g:FooterAlignments := {1, 1, 1}
   Sections(g)
   ? "footer shown, rows", g:Row, g:RowPos, g:TopRow
   // a larger header font makes the header taller: fewer rows fit under it
   g:ShowFooter := .F.
   g:HeaderFont:Size := 20
   ? "taller header", HeaderHeight(g) > 16, "rows", g:Row, g:RowPos, g:TopRow, ;
     "fit", Int((150 - HeaderHeight(g)) / 16)
RETURN

FUNCTION HeaderHeight(g)
   LOCAL a := GuiWindows(g:Handle), i, r
   FOR i := 2 TO Len(a)
      IF '"THeaderControl"' $ a[i] .AND. "visible=1" $ a[i]
         r := Rect(a[i], " rect=")
         RETURN Val(SubStr(r, RAt(",", r) + 1)) - Val(SubStr(r, At(",", r) + 1))
      ENDIF
   NEXT
RETURN 0

// The visible bars' sections: captions, widths, formats and images, and their places.
PROCEDURE Sections(g)
   LOCAL a := GuiWindows(g:Handle), i, c, h
   FOR i := 2 TO Len(a)
      c := a[i]
      IF '"THeaderControl"' $ c .AND. "visible=1" $ c
         h := HexValue(SubStr(c, At("hwnd=0x", c) + 7, 8))
         ? "bar at", Rect(c, " rect="), "grid client", Rect(a[1], " client=")
         AEval(GuiHeaderItems(h), {|x| QOut("  ", x)})
      ENDIF
   NEXT
RETURN

FUNCTION Rect(c, cKey)
   c := SubStr(c, At(cKey, c) + Len(cKey))
RETURN Left(c, At(" ", c) - 1)

FUNCTION HexValue(c)
   LOCAL n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n
