// Menus built on a form and a control, read back inside the process (another process cannot
// read them): command ids from 1 and 0x8000, separators 0 and sub-menu entries -1; the item
// texts with their shortcut texts, menu-bar entries caption only; states; 0, unknown and foreign
// item handles; out-of-order building calls; commands and Alt shortcuts running their blocks
// with the menu; the first of equal shortcuts; a disabled item consumed but not run; the long
// hint of a selected item; a destroyed menu leaving its form and every control naming it.
#define WM_COMMAND    0x111
#define WM_SYSCHAR    0x106
#define WM_MENUSELECT 0x11F
#define MF_POPUP      0x10

STATIC s_cLog := ""

PROCEDURE Main()
   LOCAL f, c, m, p, q, hFile, hOpen, hSep, hSave, hExit, hMore, hHelp, hQuit, hPop, aLines
   LOCAL hFirst, hSecond
   ErrorBlock({|e| QOut("error", e:SubCode, e:Description), Break(e)})
   f := TForm():Create()
   f:SetBounds(100, 100, 300, 200)
   c := TWinControl():Create(f)
   c:SetBounds(10, 10, 100, 30)

   m := TMainMenu():Create(f)
   ? "classes", m:ClassName, TPopupMenu():Create():ClassName, m:Handle != 0
   ? "read-only handle", Try({|| m:Handle := 1})
   ? "item before BeginMenu", m:MenuItem("&Lost"), m:Separator()
   m:BeginMenu()
   hFile := m:MenuItem("&File", "File|The file commands")
   m:BeginMenu()
   m:BeginMenu()       // two BeginMenus without an item between them: ignored
   hOpen := m:MenuItem("&Open", "Open|Opens a file", {|o| Note("open " + o:ClassName)}, ;
                       , , , .F., .T., .F., "o")
   hSep := m:Separator()
   hSave := m:MenuItem("&Save", "Save", {|| Note("save")}, , , , .T., .T., .F., "s")
   hExit := m:MenuItem("Save && Exit", "", {|| Note("exit")}, .F., .T.)
   m:MenuItem("Delete", "", NIL, , , , , , , 0x2E)
   m:MenuItem("Insert", "", NIL, , , , , , , 0x2D)
   m:MenuItem("Help on", "", NIL, , , , .F., .F., .T., 0x70)
   m:MenuItem("Back", "", NIL, , , , , , , 8)
   hFirst := m:MenuItem("First", "", {|| Note("first")}, , , , , , .T., "q")
   hSecond := m:MenuItem("Second", "", {|| Note("second")}, , , , , , .T., "q")
   hMore := m:MenuItem("&More")
   m:BeginMenu()
   m:MenuItem("&Deep", "", {|| Note("deep")})
   m:EndMenu()
   m:EndMenu()
   hHelp := m:MenuItem("&Help", "Help|Shows the help", {|| Note("help")})
   hQuit := m:MenuItem("E&xit", "", {|| Note("quit")}, .F.)
   m:EndMenu()
   m:EndMenu()         // no level open: nothing
   ? "after the last EndMenu", m:MenuItem("Late")
   f:Menu := m
   f:Show()
   ? "form menu", f:Menu == m
   List(GuiMenus(f:Handle))

   ? "captions", m:GetCaption(hFile), m:GetCaption(hSep) == "", m:GetCaption(hExit)
   ? "states", m:GetEnabled(hExit), m:GetChecked(hExit), m:GetEnabled(hOpen), m:GetChecked(hOpen)
   ? "no item", m:GetCaption(0), m:GetChecked(0), m:GetEnabled(12345), m:GetCaption(-1)
   m:SetCaption(0, "x")
   m:SetChecked(12345, .T.)
   m:SetEnabled(0, .F.)

   ? "commands"
   Command(f, 1)
   Command(f, 2)
   Command(f, 3)                        // disabled: not run
   Command(f, 10)                       // the deep item
   Command(f, 99)                       // nobody's
   ? "Alt+H runs the bar entry:", SysChar(f, "h"), s_cLog
   ? "Alt+X disabled, consumed:", SysChar(f, "x"), s_cLog
   ? "Alt+Q, equal shortcuts:", SysChar(f, "q"), s_cLog

   m:SetEnabled(hExit, .T.)
   m:SetChecked(hExit, .F.)
   m:SetChecked(hOpen, .T.)
   m:SetEnabled(hQuit, .T.)
   m:SetCaption(hOpen, "&Open file")
   m:SetCaption(hHelp, "&Info")
   ? "states after", m:GetEnabled(hExit), m:GetChecked(hExit), m:GetChecked(hOpen), ;
     m:GetEnabled(hQuit), m:GetCaption(hOpen)
   List(GuiMenus(f:Handle))
   Command(f, 3)
   ? "Alt+X enabled:", SysChar(f, "x"), s_cLog

   ? "hints"
   Application:OnShowHint := {|t| Note("hint <" + t + ">")}
   ShowSelect(f, 1, 0, MenuOf(f, "&Open file"))
   ShowSelect(f, 0, MF_POPUP, MenuOf(f, "&File"))
   ShowSelect(f, 4, 0, MenuOf(f, "Delete"))
   Application:OnShowHint := NIL

   ? "popup menu"
   p := TPopupMenu():Create(c)
   p:BeginMenu()
   hPop := p:MenuItem("&Copy", "", {|o| Note("copy " + o:ClassName)})
   p:Separator()
   p:MenuItem("First", "", {|| Note("first")}, , , , , , .T., "q")
   p:MenuItem("Second", "", {|| Note("second")}, , , , , , .T., "q")
   p:MenuItem("&Paste", "", {|| Note("paste")}, .F.)
   p:EndMenu()
   c:PopupMenu := p
   List(GuiMenus(p:Handle))
   ? "foreign handle", m:GetCaption(hPop), p:GetCaption(hOpen), p:GetCaption(hPop)
   Command(c, 32768)
   Command(c, 32771)                    // disabled
   ? "Alt+Q, equal shortcuts:", SysChar(c, "q"), s_cLog

   ? "destroyed"
   p:Destroy()
   ? "control's popup", c:PopupMenu
   Command(c, 32768)
   m:Destroy()
   ? "form's menu", f:Menu, Len(GuiMenus(f:Handle))
   Command(f, 1)
   Unowned()
   ? "no owner", TPopupMenu():Create("x"):Popup(10, 10)
   q := TMainMenu():Create()
   q:BeginMenu()
   q:EndMenu()
   f:Menu := q
   ? "another form", Try({|| TForm():Create():Menu := q}), Try({|| f:Menu := TPopupMenu():Create()})
   f:Close()
RETURN

// Controls with no form naming a popup menu that nobody owns: its destruction leaves both; a
// control destroyed first is forgotten by the menu it named; a control that names another menu
// keeps that one.
STATIC PROCEDURE Unowned()
   LOCAL a := TWinControl():Create(), b := TWinControl():Create(), d := TWinControl():Create()
   LOCAL p := TPopupMenu():Create(), q := TPopupMenu():Create()
   a:PopupMenu := p
   b:PopupMenu := p
   d:PopupMenu := q
   d:PopupMenu := p
   d:Destroy()
   p:Destroy()
   ? "no form", a:PopupMenu, b:PopupMenu
   a:PopupMenu := q
   a:PopupMenu := NIL
   q:Destroy()
   b:PopupMenu := TPopupMenu():Create()
   ? "renamed", a:PopupMenu, b:PopupMenu:ClassName
RETURN

// Each line as depth, position, id, text, whether it opens a sub-menu, then separator,
// checked, grayed and owner-drawn.
STATIC PROCEDURE List(aLines)
   LOCAL i
   FOR i := 1 TO Len(aLines)
      ? " ", Field(aLines[i], "depth"), Field(aLines[i], "pos"), Field(aLines[i], "id"), ;
        TextOf(aLines[i]), Field(aLines[i], "sub") != "0x00000000", Field(aLines[i], "separator"), ;
        Field(aLines[i], "checked"), Field(aLines[i], "grayed"), Field(aLines[i], "ownerdraw")
   NEXT
RETURN

STATIC PROCEDURE Command(o, nId)
   s_cLog := ""
   GuiPost(o:Handle, WM_COMMAND, nId, 0)
   Application:ProcessMessages()
   ? "  command", nId, "<" + s_cLog + ">"
RETURN

STATIC FUNCTION SysChar(o, cChar)
   s_cLog := ""
RETURN GuiSend(o:Handle, WM_SYSCHAR, Asc(cChar), 0)

STATIC PROCEDURE ShowSelect(f, nItem, nFlags, hMenu)
   s_cLog := ""
   GuiSend(f:Handle, WM_MENUSELECT, nItem + nFlags * 65536, hMenu)
   ? "  select", nItem, s_cLog
RETURN

// The Win32 menu holding the item whose text begins with cText.
STATIC FUNCTION MenuOf(f, cText)
   LOCAL aLines := GuiMenus(f:Handle), i
   FOR i := 1 TO Len(aLines)
      IF SubStr(TextOf(aLines[i]), 2, Len(cText)) == cText
         RETURN HexValue(Field(aLines[i], "menu"))
      ENDIF
   NEXT
RETURN 0

STATIC FUNCTION Try(b)
   LOCAL cResult := "ok", e, bOld := ErrorBlock({|x| Break(x)})
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      cResult := e:SubSystem + "/" + LTrim(Str(e:SubCode))
   END SEQUENCE
   ErrorBlock(bOld)
RETURN cResult

STATIC PROCEDURE Note(c)
   s_cLog += IIf(Empty(s_cLog), "", "; ") + c
RETURN

// The quoted text of a listing line.
STATIC FUNCTION TextOf(cLine)
   LOCAL n := At(' text="', cLine), cRest
   cRest := SubStr(cLine, n + 6)
RETURN Left(cRest, At('" sub=', cRest))

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(" " + cKey + "=", " " + cLine), cRest
   IF n == 0
      RETURN "?"
   ENDIF
   cRest := SubStr(cLine, n + Len(cKey) + 1)
   n := At(" ", cRest)
RETURN IIf(n == 0, cRest, Left(cRest, n - 1))

STATIC FUNCTION HexValue(c)
   LOCAL n := 0, i
   FOR i := 3 TO Len(c)
      n := n * 16 + At(SubStr(c, i, 1), "0123456789ABCDEF") - 1
   NEXT
RETURN n
