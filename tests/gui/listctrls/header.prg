// Image lists and header controls: the defaults, the sources loaded in order (resource bitmap,
// resource icon, bitmap file, icon file; empty entries and failed loads adding nothing), the sections a
// header makes of Items, Sizes, Alignments and the image list (read inside the process), the
// widths in widths of "B" and the fill-last rule, a click reported on release, and divider
// drags allowed, refused by FixedCols or by the section a grid fixes; wrong types.
#define WM_MOUSEMOVE     0x200
#define WM_LBUTTONDOWN   0x201
#define WM_LBUTTONUP     0x202
#define HDF_STRING       0x4000
#define HDF_IMAGE        0x0800
#define IDI_APPLICATION  32512

PROCEDURE Main()
   LOCAL il, f, h, b, tm, x, i, aCases
   ErrorBlock({|e| QOut("error", e:SubCode, e:Operation), Break(e)})

   ? "-- image list"
   il := TImageList():Create()
   ? il:Handle != 0, Len(il:Images), Show(GUIIMAGELIST(il:Handle))
   WriteBitmap("red.bmp")
   WriteIcon("blue.ico")
   // each case: the sources, then the image count they make
   aCases := {{{"", "HEAD", 0, IDI_APPLICATION}, 2}, ;
              {{"HEAD", "NOSUCH", "INDEX1"}, 2}, ;
              {{"red.bmp", "BRENTOVAL", "missing.bmp"}, 2}, ;
              {{"blue.ico", "missing.ico", "A"}, 2}, ;
              {{}, 0}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      il:Images := x[1]
      ? Show(il:Images), GUIIMAGELIST(il:Handle)[1] == x[2]
   NEXT
   il:Images := {"HEAD"}
   BEGIN SEQUENCE
      il:Images := "HEAD"
   END SEQUENCE
   ? Show(il:Images), GUIIMAGELIST(il:Handle)[1]
   BEGIN SEQUENCE
      il:Images := {"HEAD", .T., "INDEX1"}
   END SEQUENCE
   ? Show(il:Images), GUIIMAGELIST(il:Handle)[1]
   BEGIN SEQUENCE
      il:Handle := 5
   END SEQUENCE
   il:Destroy()

   ? "-- header defaults"
   f := TForm():Create()
   f:SetBounds(100, 100, 400, 200)
   h := THeaderControl():Create(f)
   tm := GUIFONTMETRICS(h:Font:Handle, "B")
   b := tm[1]
   ? h:Width, h:Height == tm[2] + 4, Len(h:Items), Len(h:Sizes), Len(h:Alignments), h:FixedCols
   ? h:ImageList:ClassName, h:ImageList:Handle != 0, Len(h:ImageList:Images)
   h:SetBounds(10, 20, 300, 80)
   ? h:Left, h:Top, h:Width, h:Height == tm[2] + 4
   GUIHEADERWATCH(h)

   ? "-- sections"
   h:Items := {"A", "BB"}
   f:Show()
   ? Show(GUIHEADEREVENTS())
   ? Sections(h, b)
   ? Show(h:Sizes) == Show({b, 300 - b})
   GUIHEADERWATCH(h, .F.)
   h:Sizes := {}
   h:Items := {"A", "BB"}
   ? Sections(h, b), h:Width == 3 * b, Show(GUIHEADEREVENTS())
   h:Sizes := {10}
   ? Sections(h, b), h:Sizes[1] == 10 * b, Len(h:Sizes)
   h:Items := {"x", "y", "zzz"}
   h:Alignments := {0, 1}
   ? Sections(h, b), Show(h:Alignments)
   // wrong types: nothing changes
   h:Alignments := {"a", 2}
   h:Sizes := {1, "a"}
   h:Sizes := 4
   ? Sections(h, b), Show(h:Alignments)
   BEGIN SEQUENCE
      h:Items := {"p", 1}
   END SEQUENCE
   BEGIN SEQUENCE
      h:Items := "p"
   END SEQUENCE
   ? Show(h:Items), Show(GUIHEADEREVENTS())
   h:Items := {""}
   ? Len(h:Items), Len(GUIHEADERITEMS(h:Handle)), Show(GUIHEADEREVENTS())

   ? "-- images"
   GUIHEADERWATCH(h, .T.)
   h:Alignments := {}
   h:Sizes := {}
   h:Items := {"a", "b", "c", "d"}
   h:ImageList:Images := {"", "HEAD", 0, IDI_APPLICATION}
   ? Sections(h, b)
   h:ImageList:Images := {"HEAD", "NOSUCH", "INDEX1"}
   ? Sections(h, b)
   // the image is painted: the bar draws its sections in its own window
   h:Items := {"", "b"}
   h:Sizes := {10, 10}
   h:ImageList:Images := {"HEAD"}
   ? "image painted", Inked(h, 10 * b) > 100
   GUIHEADEREVENTS()

   ? "-- click on release"
   h:Items := {"a", "b", "c"}
   h:Sizes := {5, 5, 5}
   GUIHEADEREVENTS()
   GUISEND(h:Handle, WM_LBUTTONDOWN, 1, MakeLong(2 * b, 5))
   ? "down", Show(GUIHEADEREVENTS())
   GUISEND(h:Handle, WM_LBUTTONUP, 0, MakeLong(2 * b, 5))
   ? "up", Show(GUIHEADEREVENTS())
   GUISEND(h:Handle, WM_LBUTTONDOWN, 1, MakeLong(7 * b, 5))
   GUISEND(h:Handle, WM_LBUTTONUP, 0, MakeLong(7 * b, 5))
   ? "second", Show(GUIHEADEREVENTS())

   ? "-- divider drags"
   // each case: FixedCols, the fixed section, the divider dragged (0-based section), whether
   // the drag is allowed (the full drag reports the move and the release)
   aCases := {{.F., -1, 0, .T.}, {.T., -1, 0, .F.}, {.F., 1, 1, .F.}, {.F., 1, 0, .T.}}
   FOR i := 1 TO Len(aCases)
      x := aCases[i]
      h:Sizes := {5, 5, 5}
      h:FixedCols := x[1]
      GUIHEADERWATCH(h, .T., .F., x[2])
      Drag(h, 5 * b * (x[3] + 1), 12)
      ? x[1], x[2], x[3], Show(GUIHEADEREVENTS()), ;
        Show(h:Sizes) == Show(Widths(5 * b, IIf(x[4], x[3], -1), 5 * b + 12))
   NEXT
   // the last section with the last-fixed flag
   h:Sizes := {5, 5, 5}
   h:FixedCols := .F.
   GUIHEADERWATCH(h, .F., .T., -1)
   Drag(h, 15 * b, 12)
   ? "last", Show(GUIHEADEREVENTS()), h:Width == 15 * b
   Drag(h, 10 * b, 12)
   ? "last", Show(GUIHEADEREVENTS())
   BEGIN SEQUENCE
      h:FixedCols := "x"
   END SEQUENCE
   ? h:FixedCols

   ? "-- destroyed with the header"
   il := h:ImageList
   h:Destroy()
   BEGIN SEQUENCE
      ? il:Handle
   END SEQUENCE
   f:Destroy()
RETURN

// The sections as the window has them: text, width in widths of "B" (or the pixels when not
// a whole number of them), the alignment, I when HDF_STRING comes with HDF_IMAGE, the image.
// Pixels of the first section's inside (of width w) that differ from the second section's
// background on the same row.
STATIC FUNCTION Inked(h, w)
   LOCAL x, y, n := 0, ref
   FOR y := 3 TO h:Height - 4
      ref := GUIPIXEL(h:Handle, w + 4, y)
      FOR x := 3 TO w - 4
         IF GUIPIXEL(h:Handle, x, y) != ref
            n++
         ENDIF
      NEXT
   NEXT
RETURN n

STATIC FUNCTION Sections(h, b)
   LOCAL a := GUIHEADERITEMS(h:Handle), c := "", x, w, fmt, i
   FOR i := 1 TO Len(a)
      x := a[i]
      w := Val(Field(x, "width"))
      fmt := Val(Field(x, "format"))
      c += "[" + Field(x, "text") + " " + IIf(w % b == 0, LTrim(Str(Int(w / b))) + "B", LTrim(Str(w)) + "px") + ;
           " " + LTrim(Str(Int(fmt % 4))) + IIf(fmt - fmt % 4 == HDF_STRING + HDF_IMAGE, " I", "") + ;
           " " + Field(x, "image") + "]"
   NEXT
RETURN c

STATIC FUNCTION Field(cLine, cKey)
   LOCAL n := At(cKey + "=", cLine), c
   c := SubStr(cLine, n + Len(cKey) + 1)
   IF " " $ c
      c := Left(c, At(" ", c) - 1)
   ENDIF
   IF Left(c, 2) == "0x"
      c := LTrim(Str(HexToNum(SubStr(c, 3))))
   ENDIF
RETURN c

STATIC FUNCTION HexToNum(c)
   LOCAL n := 0, i
   FOR i := 1 TO Len(c)
      n := n * 16 + At(Upper(SubStr(c, i, 1)), "0123456789ABCDEF") - 1
   NEXT
RETURN n

// The widths expected after dragging divider `nAt` (-1: none) of three sections of `nOld` to
// `nNew`; the last section keeps its entry while it fills the rest.
STATIC FUNCTION Widths(nOld, nAt, nNew)
   LOCAL a := {nOld, nOld, nOld}
   IF nAt >= 0
      a[nAt + 1] := nNew
   ENDIF
RETURN a

// A divider drag by sent messages: press on the divider at x, move by dx, release.
STATIC PROCEDURE Drag(h, x, dx)
   GUISEND(h:Handle, WM_LBUTTONDOWN, 1, MakeLong(x, 5))
   GUISEND(h:Handle, WM_MOUSEMOVE, 1, MakeLong(x + dx, 5))
   GUISEND(h:Handle, WM_LBUTTONUP, 0, MakeLong(x + dx, 5))
RETURN

STATIC FUNCTION MakeLong(x, y)
RETURN x + y * 65536

STATIC FUNCTION Show(a)
   LOCAL c := "{", x, i
   FOR i := 1 TO Len(a)
      x := a[i]
      c += IIf(Len(c) > 1, ",", "") + IIf(ValType(x) == "C", '"' + x + '"', LTrim(Str(x)))
   NEXT
RETURN c + "}"

// A 16 x 16 24-bit bitmap file, all red.
STATIC PROCEDURE WriteBitmap(cName)
   LOCAL n := FCreate(cName), cRow := Replicate(Chr(0) + Chr(0) + Chr(255), 16)
   FWrite(n, "BM" + L2Bin(54 + 768) + L2Bin(0) + L2Bin(54))
   FWrite(n, L2Bin(40) + L2Bin(16) + L2Bin(16) + I2Bin(1) + I2Bin(24) + L2Bin(0) + L2Bin(768) + ;
          L2Bin(0) + L2Bin(0) + L2Bin(0) + L2Bin(0))
   FWrite(n, Replicate(cRow, 16))
   FClose(n)
RETURN

// A 32 x 32 icon file of one 32-bit image, all blue.
STATIC PROCEDURE WriteIcon(cName)
   LOCAL n := FCreate(cName)
   FWrite(n, I2Bin(0) + I2Bin(1) + I2Bin(1))
   FWrite(n, Chr(32) + Chr(32) + Chr(0) + Chr(0) + I2Bin(1) + I2Bin(32) + L2Bin(40 + 4096 + 128) + L2Bin(22))
   FWrite(n, L2Bin(40) + L2Bin(32) + L2Bin(64) + I2Bin(1) + I2Bin(32) + L2Bin(0) + L2Bin(0) + ;
          L2Bin(0) + L2Bin(0) + L2Bin(0) + L2Bin(0))
   FWrite(n, Replicate(Chr(255) + Chr(0) + Chr(0) + Chr(255), 1024))
   FWrite(n, Replicate(Chr(0), 128))
   FClose(n)
RETURN
