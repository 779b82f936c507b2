// Windowed controls on a form: no window and the caption kept by the control until the form
// shows; ClientHeight set before the window; the windows' classes and styles as the probe
// lists them; Align 1-5 placing children in creation order (and the pass that ends at a
// client-aligned child); Z order by BringToFront and SendToBack; ParentFont and the parent's
// colour reaching children; OnPaint with its device context, and paints and non-client paints
// leaving the GDI count unchanged.
#define WM_NCPAINT 0x85

PROCEDURE Main()
   LOCAL f, a, b, c, k, aCases, x, i, n, nFree, aKids
   ErrorBlock({|e| QOut("error", e:Description, e:Operation), Break(e)})

   ? "-- before the window"
   f := TForm():Create()
   f:SetBounds(50, 50, 320, 260)
   f:ClientHeight := 200
   f:ClientWidth := 300
   a := TWinControl():Create(f)
   a:Caption := "Save && Exit"
   ? f:Handle, a:Handle, "[" + a:Hint + "]", a:Caption, Len(a:Caption), a:Visible
   f:Show()
   ? "client", f:ClientWidth, f:ClientHeight, a:Handle != 0, a:Caption
   ? Line(a:Handle, {"class", "style", "exstyle", "text", "visible"})
   ? Len(f:Controls), f:Controls[1] == a
   a:Destroy()
   ? Len(f:Controls)

   ? "-- align"
   // each case: the children's {Align, width, height, visible}, in creation order
   aCases := {{{1, 50, 30, .T.}, {2, 50, 20, .T.}, {3, 40, 10, .T.}, {4, 60, 10, .T.}, {5, 1, 1, .T.}}, ;
              {{5, 10, 10, .T.}, {1, 10, 30, .T.}, {2, 10, 30, .T.}}, ;
              {{1, 10, 30, .F.}, {1, 10, 40, .T.}, {0, 25, 25, .T.}, {3, 70, 10, .T.}}, ;
              {{5, 10, 10, .F.}, {1, 10, 30, .T.}}}
   FOR i := 1 TO Len(aCases)
      aKids := {}
      FOR n := 1 TO Len(aCases[i])
         x := aCases[i][n]
         k := TWinControl():Create(f)
         k:SetBounds(5, 5, x[2], x[3])
         k:Visible := x[4]
         k:Align := x[1]
         AAdd(aKids, k)
      NEXT
      FOR n := 1 TO Len(aKids)
         k := aKids[n]
         IF n == 1
            ? Str(i, 1) + ":"
         ENDIF
         ?? "", Bounds(k)
      NEXT
      FOR n := 1 TO Len(aKids)
         aKids[n]:Destroy()
      NEXT
   NEXT
   // the probe's rectangle of a client-aligned child is the form's client area
   k := TWinControl():Create(f)
   k:Align := 5
   ? SubStr(Line(k:Handle, {"rect"}), 6) == SubStr(Line(f:Handle, {"client"}), 8), Bounds(k)
   k:Destroy()

   ? "-- z order"
   a := Child(f, "A")
   b := Child(f, "B")
   c := Child(f, "C")
   ? ZOrder(f)
   a:BringToFront()
   ? ZOrder(f)
   c:SendToBack()
   ? ZOrder(f)

   ? "-- font and colour"
   b:ParentFont := .T.
   f:Font:Size := 14
   ? b:Font:Size, a:Font:Size, b:ParentFont
   b:Font:Size := 9
   ? b:Font:Size, b:ParentFont
   f:Brush:Color := 0x00FF00
   ? a:Brush:Color == 0x00FF00, c:Brush:Color == 0x00FF00
   k := TWinControl():Create(f)
   ? "new child", k:Brush:Color == 0x00FF00

   ? "-- paint"
   n := 0
   a:OnPaint := {|o, hDC| n++, IIf(hDC != 0, NIL, QOut("no dc"))}
   a:Repaint()
   a:Refresh()
   ? "paints", n
   nFree := GuiGdiFree()
   FOR i := 1 TO 1000
      a:Repaint()
   NEXT
   ? "after 1000", n, GuiGdiFree() - nFree
   FOR i := 1 TO 1000
      GuiSend(a:Handle, WM_NCPAINT, 1, 0)
   NEXT
   ? "after 1000 non-client", n, GuiGdiFree() - nFree
   f:Destroy()
RETURN

STATIC FUNCTION Bounds(o)
RETURN LTrim(Str(o:Left)) + "," + LTrim(Str(o:Top)) + " " + LTrim(Str(o:Width)) + "x" + LTrim(Str(o:Height))

// Attributes of a window's probe line.
STATIC FUNCTION Line(h, aNames)
   LOCAL c := IIf(ValType(h) == "C", h, GuiWindows(h)[1]), r := "", i, p, q
   FOR i := 1 TO Len(aNames)
      p := At(" " + aNames[i] + "=", c) + Len(aNames[i]) + 2
      q := p
      IF SubStr(c, p, 1) == '"'
         q := p + 1
         DO WHILE SubStr(c, q, 1) != '"'
            q++
         ENDDO
         q++
      ELSE
         DO WHILE q <= Len(c) .AND. SubStr(c, q, 1) != " "
            q++
         ENDDO
      ENDIF
      r += IIf(i == 1, "", " ") + aNames[i] + "=" + SubStr(c, p, q - p)
   NEXT
RETURN r

STATIC FUNCTION Child(f, cText)
   LOCAL o := TWinControl():Create(f)
   o:SetBounds(10, 10, 100, 40)
   o:Caption := cText
RETURN o

// The texts of the form's children, topmost first.
STATIC FUNCTION ZOrder(f)
   LOCAL a := GuiWindows(f:Handle), c := "", i
   FOR i := 2 TO Len(a)
      c += SubStr(Line(a[i], {"text"}), 7, 1)
   NEXT
RETURN c
