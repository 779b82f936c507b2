// The system dialog classes without showing a dialog: each class's name, the properties a new
// one starts with, their setters (texts copied, non-strings, the 259-character buffers, the
// 16-bit page numbers, the drive letters), the filter's check keeping the old one, the event
// rule of OnFind and OnReplace, the read-only properties, an Execute that shows nothing (the
// format dialog, whose SHFormatDrive answers without a window here), and a destroyed dialog.
PROCEDURE Main()
   LOCAL o, f, a, c, i, j, aList1, aList2, aList3, aList4
   ErrorBlock({|e| Break(e)})

   ? "-- classes"
   aList1 := {"TFontDialog", "TColorDialog", "TOpenDialog", "TSaveDialog", "TFolderDialog", ;
              "TFormatDiskDialog", "TFindDialog", "TReplaceDialog", "TPrintDialog"}
   FOR i := 1 TO Len(aList1)
      c := aList1[i]
      o := &(c + "()"):Create()
      ? c, o:ClassName(), "[" + o:Caption + "]", o:Icon:ClassName(), o:Icon:Handle == 0
      o:Caption := "Título"
      ?? " " + o:Caption
      o:Caption := 12
      ?? " [" + o:Caption + "]"
      ?? " " + Try({|| o:Icon := NIL})
      o:Destroy()
      ?? " " + Try({|| o:Caption})
   NEXT

   ? "-- font"
   o := TFontDialog():Create()
   f := o:Font
   ? f:ClassName(), f:Name, f:Size, f:Bold, Try({|| o:Font := f})
   f:Destroy()
   ? "a script's Destroy leaves the owned font:", o:Font:Size

   ? "-- colour"
   o := TColorDialog():Create()
   ? o:Color
   o:Color := 0x0000FF
   ? o:Color, Try({|| o:Color := "red"}), o:Color

   ? "-- open and save"
   aList2 := {TOpenDialog():Create(), TSaveDialog():Create()}
   FOR i := 1 TO Len(aList2)
      o := aList2[i]
      ? o:ClassName(), "[" + o:FileName + "]", ValType(o:Filter), Len(o:Filter), o:FilterIndex
      o:FileName := "C:\Datos\notas.txt"
      ? o:FileName
      o:FileName := 5
      ? "a number is ignored:", o:FileName
      o:FileName := Replicate("x", 300)
      ? "cut to", Len(o:FileName)
      a := {{"Texto", "*.txt"}, {"Todo", "*.*"}}
      o:Filter := a
      ? Len(o:Filter), o:Filter[2][2]
      aList3 := {"*.txt", {"Texto", "*.txt"}, {{"Texto"}}, {{"Texto", 1}}, {{1, "*.txt"}}, {{"a", "*.a"}, 3}}
      FOR j := 1 TO Len(aList3)
         c := aList3[j]
         ?? " " + Try({|| o:Filter := c}) + " " + LTrim(Str(Len(o:Filter)))
      NEXT
      o:Filter := {}
      ? "empty accepted:", Len(o:Filter), Try({|| o:FilterIndex := 2}), o:FilterIndex
   NEXT

   ? "-- folder"
   o := TFolderDialog():Create()
   ? "[" + o:Folder + "]", "[" + o:Message + "]"
   o:Folder := "D:\Datos\"
   o:Message := "Elija una carpeta"
   ? o:Folder, o:Message
   o:Message := .T.
   o:Folder := NIL
   ? o:Folder, "[" + o:Message + "]"

   ? "-- format"
   o := TFormatDiskDialog():Create()
   ? o:Drive, o:FastFormat
   aList4 := {"C", "Z", "c", "Datos", "", 3, "["}
   FOR i := 1 TO Len(aList4)
      c := aList4[i]
      o:Drive := c
      ?? " " + o:Drive
   NEXT
   o:Drive := "D"
   o:FastFormat := .T.
   ? o:Drive, o:FastFormat, Try({|| o:FastFormat := 1}), o:FastFormat
   ? "no window here:", o:Execute(), o:Drive

   ? "-- find and replace"
   o := TReplaceDialog():Create()
   ? ValType(o:OnFind), ValType(o:OnReplace)
   o:OnFind := {|| NIL}
   o:OnReplace := {|| NIL}
   ? ValType(o:OnFind), ValType(o:OnReplace)
   ? Try({|| o:OnReplace := "x"}), ValType(o:OnReplace), Try({|| o:OnFind := 1}), ValType(o:OnFind)
   ? Try({|| TFindDialog():Create():OnReplace})

   ? "-- print"
   o := TPrintDialog():Create()
   ? "[" + o:Name + "]", o:AllPages, o:Collate, o:FromPage, o:ToPage, o:Copies, o:Orientation
   o:AllPages := .T.
   o:Collate := .T.
   o:FromPage := 2
   o:ToPage := 70000
   o:Copies := 3
   ? o:AllPages, o:Collate, o:FromPage, o:ToPage, o:Copies
   ? Try({|| o:Name := "x"}), Try({|| o:Orientation := 1}), Try({|| o:Copies := "2"}), o:Copies
RETURN

FUNCTION Try(b)
   LOCAL e
   BEGIN SEQUENCE
      Eval(b)
   RECOVER USING e
      RETURN e:SubSystem + "/" + LTrim(Str(e:GenCode)) + "/" + LTrim(Str(e:SubCode))
   END
RETURN "ok"
