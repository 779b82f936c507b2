// ShowModal: the event order of a modal form closed by its close box (ModalResult 2), by a
// ModalResult set while its query refuses, and by hiding itself; the other windows disabled
// while it runs and enabled again after; a nested modal form; ShowModal of a visible form;
// and a BREAK out of an event inside the modal loop, which lands in RECOVER with the loop
// ended and the windows enabled again.
#define WM_CLOSE 16

PROCEDURE Main()
   LOCAL oOwner, m, n, aLog := {}, e
   ErrorBlock({|e| Break(e)})

   oOwner := TForm():Create()
   oOwner:Caption := "Owner"
   oOwner:Show()
   m := TForm():Create()
   m:Caption := "Modal"
   m:OnShow := {|f| AAdd(aLog, "show"), GuiPost(f:Handle, WM_CLOSE)}
   m:OnHide := {|f| AAdd(aLog, "hide")}
   m:OnClose := {|f, a| AAdd(aLog, "close")}

   ? "-- close box"
   m:OnCloseQuery := {|f, lOk| AAdd(aLog, "query owner " + Enabled(oOwner) + " modal " + Enabled(m))}
   m:ShowModal()
   ? Trail(aLog), m:ModalResult, m:Visible, Enabled(oOwner)

   ? "-- the query refuses, ModalResult ends the loop"
   m:OnCloseQuery := {|f, lOk| AAdd(aLog, "query"), f:ModalResult := 7, lOk := .F.}
   m:ShowModal()
   ? Trail(aLog), m:ModalResult, m:Visible, Enabled(oOwner)

   ? "-- hidden inside the loop"
   m:OnCloseQuery := {|f, lOk| AAdd(aLog, "query"), f:Hide(), lOk := .F.}
   m:ShowModal()
   ? Trail(aLog), m:ModalResult, m:Visible, Enabled(oOwner)

   ? "-- a visible form"
   oOwner:ModalResult := 9
   oOwner:ShowModal()
   ? oOwner:ModalResult, oOwner:Visible, Enabled(oOwner)

   ? "-- nested"
   n := TForm():Create()
   n:Caption := "Nested"
   n:OnShow := {|f| GuiPost(f:Handle, WM_CLOSE)}
   n:OnCloseQuery := {|f, lOk| AAdd(aLog, "inner owner " + Enabled(oOwner) + " outer " + Enabled(m) + ;
                                      " inner " + Enabled(n))}
   m:OnCloseQuery := {|f, lOk| n:ShowModal(), ;
                               AAdd(aLog, "outer owner " + Enabled(oOwner) + " outer " + Enabled(m))}
   m:OnShow := {|f| AAdd(aLog, "show"), GuiPost(f:Handle, WM_CLOSE)}
   m:ShowModal()
   ? Trail(aLog), n:ModalResult, m:ModalResult, Enabled(oOwner)

   ? "-- a BREAK from an event"
   m:OnCloseQuery := {|f, lOk| AAdd(aLog, "query"), Break("out")}
   BEGIN SEQUENCE
      m:ShowModal()
      AAdd(aLog, "not here")
   RECOVER USING e
      AAdd(aLog, "recovered " + e)
   END
   ? Trail(aLog), m:Visible, Enabled(oOwner)
   m:OnCloseQuery := NIL
   m:ShowModal()
   ? "again", Trail(aLog), m:ModalResult
RETURN

STATIC FUNCTION Enabled(o)
   LOCAL a := GuiWindows(o:Handle), n
   IF Len(a) == 0
      RETURN "none"
   ENDIF
   n := At(" enabled=", a[1])
RETURN SubStr(a[1], n + 9, 1)

STATIC FUNCTION Trail(aLog)
   LOCAL c := "", i
   FOR i := 1 TO Len(aLog)
      c += IIf(i == 1, "", ", ") + aLog[i]
   NEXT
   ASize(aLog, 0)
RETURN "[" + c + "]"
