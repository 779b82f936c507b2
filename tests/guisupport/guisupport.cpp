// Natives for GUI test programs (linked only into those, never into the product): the
// process's own windows and menus as text lines (the form of tools/winprobe/windowinfo.h,
// so a listing made inside the program reads like one made by winprobe; menus can only be
// read from inside: another process's menus answer nothing), posted and sent messages, and
// the number of GDI objects the process can still create.
//
//   GUIWINDOWS([hWnd])          array of window lines: hWnd and its descendants, or every
//                               top-level window of the process with its descendants
//   GUIMENUS(hWnd [, lSystem])  array of menu item lines of the window's menu bar (or its
//                               system menu); empty for a window without one; given a menu
//                               handle instead (a popup menu's), the lines of that menu
//   GUIPOST(hWnd, nMsg [, nWParam [, nLParam]])   .T. when posted
//   GUISEND(hWnd, nMsg [, nWParam [, nLParam]])   the window procedure's answer
//   GUITEXT(hWnd)               the window's text (GetWindowTextA)
//   GUICURSOR()                 the system cursor shown (32512 IDC_ARROW, 32513 IDC_IBEAM,
//                               ...; 0 for any other)
//   GUICLIP([cText])            the clipboard's text ("" when none); with cText, the
//                               clipboard is set to it first
//   GUISCROLLPOS(hWnd, nPos)    SetScrollInfo of a scroll-bar control's position (SIF_POS), as
//                               a drag leaves it; answers the position the bar then has
//   GUIGDIFREE()                the GDI objects that can still be made (GetGuiResources
//                               answers 0 under Wine: solid brushes are made until refused,
//                               counted and deleted, in a few milliseconds)
//   GUITEXTSIZE(cText, cFace, nHeight [, lBold])   {width, height} DrawTextA measures with
//                               DT_CALCRECT | DT_EXPANDTABS on the screen in a font made here
//   GUISTATUSFONT()             {face, height} of the system's status font (the hint font)
//   GUIDROP(hWnd, x, y, aFiles) sends WM_DROPFILES with a new drop of the file names at
//                               client x, y (the receiver's DragFinish frees it); its answer
//   GUIPIXEL(hWnd, x, y)        the colour (0x00BBGGRR) of a client pixel as the window shows
//   GUIHEADERITEMS(hWnd)        array of section lines of a header control ("text=... width=n
//                               format=0x... image=n", image -1 without HDI_IMAGE); another
//                               process's HDM_GETITEMA fills nothing
//   GUIIMAGELIST(nHandle)       {image count, width, height} of a system image list
//   GUISCROLLBAR(hWnd, lVert)   {min, max, page, pos} of a window's own scroll bar
//   GUIFONTMETRICS(nFont, cText)   {width of cText, tmHeight} in a font handle on the screen
//   GUICURSORPOS()              {x, y} of the pointer on the screen
//   GUIHOST(oControl)           hosts a control with no parent in a new plain top-level window
//                               (no form), as a native owner does (its ParentWindow), shows
//                               it there and answers the window
//   GUISYSCOLOR(n)              GetSysColor(n), 0x00BBGGRR
//   GUIMETRIC(n)                GetSystemMetrics(n)
//   GUIMENUFONT(cText)          {width DrawTextA measures (DT_CALCRECT | DT_EXPANDTABS) for cText,
//                               the magnitude of lfHeight} in the system's menu font (the
//                               non-client metrics')
//   GUIMENUITEMRECT(nMenu, nPos)   {left, top, right, bottom} of an item of a shown menu, on the
//                               screen (GetMenuItemRect); {} when it is not shown
//   GUIHEADERWATCH(oHeader [, lFillLast, lLastFixed, nFixedSection])   sets the flags a grid
//                               sets and the header's native callbacks, which log their calls
//   GUIHEADEREVENTS()           the logged calls ("click 1", "resize 0 40", "items 3") since the
//                               last call, then forgets them
#include "gui/header.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "tools/winprobe/windowinfo.h"
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>
#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace xb {

static HWND ParamWindow(uint16_t n) { return (HWND)(uintptr_t)(uint32_t)ParamLong(n); }

static void ReturnLines(const std::vector<std::string>& lines) {
    ReturnNewArray((uint32_t)lines.size());
    for (uint32_t i = 0; i < lines.size(); i++) {
        PushStringLen(lines[i].data(), (uint32_t)lines[i].size());
        PopToItem(ArrayElement(ReturnItem(), i + 1));
    }
}

static void Native_GUIWINDOWS() {
    std::vector<std::string> lines;
    if (vm.argCount >= 1) {
        HWND w = ParamWindow(1);
        if (IsWindow(w)) winprobe::ListWindowTree(w, 0, 0, true, lines);
    } else {
        int z = 0;
        for (HWND w : winprobe::TopLevelWindows(GetCurrentProcessId()))
            winprobe::ListWindowTree(w, 0, z++, true, lines);
    }
    ReturnLines(lines);
}

static void Native_GUIMENUS() {
    std::vector<std::string> lines;
    HWND w = ParamWindow(1);
    if (IsWindow(w)) {
        HMENU m = ParamLogical(2) ? GetSystemMenu(w, FALSE) : GetMenu(w);
        if (m) winprobe::ListMenu(m, 0, lines);
    } else if (IsMenu((HMENU)w)) {
        winprobe::ListMenu((HMENU)w, 0, lines);
    }
    ReturnLines(lines);
}

static void Native_GUIPOST() {
    ReturnLogical(PostMessageA(ParamWindow(1), (UINT)ParamLong(2), (WPARAM)ParamLong(3),
                               (LPARAM)ParamLong(4)) != 0);
}

static void Native_GUISEND() {
    ReturnLong((int32_t)SendMessageA(ParamWindow(1), (UINT)ParamLong(2), (WPARAM)ParamLong(3),
                                     (LPARAM)ParamLong(4)));
}

static void Native_GUITEXT() {
    HWND w = ParamWindow(1);
    int n = IsWindow(w) ? GetWindowTextLengthA(w) : 0;
    std::string text((size_t)n + 1, '\0');
    n = n > 0 ? GetWindowTextA(w, &text[0], n + 1) : 0;
    ReturnStringLen(text.data(), (uint32_t)n);
}

static void Native_GUICURSOR() {
    HCURSOR shown = GetCursor();
    int32_t id = 0;
    for (int32_t k = 32512; k <= 32651 && !id; k++)
        if (shown && LoadCursorA(nullptr, MAKEINTRESOURCEA(k)) == shown) id = k;
    ReturnLong(id);
}

static void Native_GUICLIP() {
    if (!OpenClipboard(nullptr)) {
        ReturnString("");
        return;
    }
    if (const char* set = ParamString(1)) {
        EmptyClipboard();
        size_t n = strlen(set) + 1;
        if (HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, n)) {
            memcpy(GlobalLock(g), set, n);
            GlobalUnlock(g);
            SetClipboardData(CF_TEXT, g);
        }
    }
    std::string text;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        if (const char* p = (const char*)GlobalLock(h)) text = p;
        GlobalUnlock(h);
    }
    CloseClipboard();
    ReturnStringLen(text.data(), (uint32_t)text.size());
}

static void Native_GUIGDIFREE() {
    std::vector<HBRUSH> made;
    made.reserve(70000);
    while (HBRUSH b = CreateSolidBrush(RGB(made.size() & 0xFF, 0, 0))) made.push_back(b);
    for (HBRUSH b : made) DeleteObject(b);
    ReturnLong((int32_t)made.size());
}

static void Native_GUITEXTSIZE() {
    const char* text = ParamString(1);
    const char* face = ParamString(2);
    HFONT font = CreateFontA(ParamLong(3), 0, 0, 0, ParamLogical(4) ? FW_BOLD : FW_NORMAL, 0, 0,
                             0, DEFAULT_CHARSET, 0, 0, 0, 0, face ? face : "");
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
    DrawTextA(dc, text ? text : "", -1, &r, DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    ReturnNewArray(2);
    PushLong(r.right - r.left);
    PopToItem(ArrayElement(ReturnItem(), 1));
    PushLong(r.bottom - r.top);
    PopToItem(ArrayElement(ReturnItem(), 2));
}

static void Native_GUIDROP() {
    std::string names;
    const Item* files = ParamItem(4, T_ARRAY);
    for (uint32_t i = 1; files && i <= ArrLen(files); i++)
        if (const char* n = ParamString(4, i)) names.append(n).push_back('\0');
    names.append(names.empty() ? 2 : 1, '\0');   // the list ends in an empty name
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    DROPFILES* d = (DROPFILES*)GlobalLock(h);
    d->pFiles = sizeof(DROPFILES);
    d->pt = {ParamLong(2), ParamLong(3)};
    memcpy(d + 1, names.data(), names.size());
    GlobalUnlock(h);
    ReturnLong((int32_t)SendMessageA(ParamWindow(1), WM_DROPFILES, (WPARAM)h, 0));
}

static void Native_GUISTATUSFONT() {
    NONCLIENTMETRICSA m = {};
    m.cbSize = sizeof m;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0);
    ReturnNewArray(2);
    PushStringLen(m.lfStatusFont.lfFaceName, (uint32_t)strlen(m.lfStatusFont.lfFaceName));
    PopToItem(ArrayElement(ReturnItem(), 1));
    PushLong(m.lfStatusFont.lfHeight);
    PopToItem(ArrayElement(ReturnItem(), 2));
}

static void Native_GUIPIXEL() {
    HWND w = ParamWindow(1);
    UpdateWindow(w);
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, ParamLong(2), ParamLong(3));
    ReleaseDC(w, dc);
    ReturnLong((int32_t)c);
}

static void Native_GUIHEADERITEMS() {
    std::vector<std::string> lines;
    HWND w = ParamWindow(1);
    int n = IsWindow(w) ? (int)SendMessageA(w, HDM_GETITEMCOUNT, 0, 0) : 0;
    for (int i = 0; i < n; i++) {
        char text[256] = "";
        HDITEMA it = {};
        it.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT | HDI_IMAGE;
        it.pszText = text;
        it.cchTextMax = sizeof text;
        SendMessageA(w, HDM_GETITEMA, i, (LPARAM)&it);
        char line[400];
        snprintf(line, sizeof line, "text=%s width=%d format=0x%X image=%d", text, it.cxy, it.fmt,
                 (it.fmt & HDF_IMAGE) ? it.iImage : -1);
        lines.push_back(line);
    }
    ReturnLines(lines);
}

static void Native_GUISCROLLBAR() {
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(ParamWindow(1), ParamLogical(2) ? SB_VERT : SB_HORZ, &si);
    ReturnNewArray(4);
    int values[] = {si.nMin, si.nMax, (int)si.nPage, si.nPos};
    for (uint32_t i = 0; i < 4; i++) SetInt(ArrayElement(ReturnItem(), i + 1), values[i]);
}

static void Native_GUIIMAGELIST() {
    HIMAGELIST il = (HIMAGELIST)(uintptr_t)(uint32_t)ParamLong(1);
    int cx = 0, cy = 0, n = il ? ImageList_GetImageCount(il) : 0;
    if (il) ImageList_GetIconSize(il, &cx, &cy);
    ReturnNewArray(3);
    int values[] = {n, cx, cy};
    for (uint32_t i = 0; i < 3; i++) SetInt(ArrayElement(ReturnItem(), i + 1), values[i]);
}

static void Native_GUIFONTMETRICS() {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, (HFONT)(uintptr_t)(uint32_t)ParamLong(1));
    const char* text = ParamString(2);
    SIZE size = {};
    TEXTMETRICA tm = {};
    GetTextExtentPoint32A(dc, text ? text : "", text ? (int)ParamStringLength(2) : 0, &size);
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    ReturnNewArray(2);
    SetInt(ArrayElement(ReturnItem(), 1), size.cx);
    SetInt(ArrayElement(ReturnItem(), 2), tm.tmHeight);
}

static void Native_GUICURSORPOS() {
    POINT pt = {};
    GetCursorPos(&pt);
    ReturnNewArray(2);
    SetInt(ArrayElement(ReturnItem(), 1), pt.x);
    SetInt(ArrayElement(ReturnItem(), 2), pt.y);
}

static std::vector<std::string> s_headerEvents;

static void LogHeader(const char* line) { s_headerEvents.push_back(line); }
static void WatchItems(void*, THeaderControl* h) {
    char line[40];
    snprintf(line, sizeof line, "items %d", (int)h->Items->count);
    LogHeader(line);
}
static void WatchResize(void*, THeaderControl*, int32_t section, int32_t width) {
    char line[40];
    snprintf(line, sizeof line, "resize %d %d", (int)section, (int)width);
    LogHeader(line);
}
static void WatchClick(void*, THeaderControl*, int32_t section) {
    char line[40];
    snprintf(line, sizeof line, "click %d", (int)section);
    LogHeader(line);
}

static void Native_GUIHEADERWATCH() {
    TObject* o = NativeParam(1);
    if (!o || o->ops != g_headerClass.ops) {
        ReturnLogical(false);
        return;
    }
    THeaderControl* h = static_cast<THeaderControl*>(o);
    if (vm.argCount >= 2) h->fillLast = ParamLogical(2) != 0;
    if (vm.argCount >= 3) h->lastFixed = ParamLogical(3) != 0;
    if (vm.argCount >= 4) h->fixedSection = ParamLong(4);
    h->itemsChanged = WatchItems;
    h->resized = WatchResize;
    h->clicked = WatchClick;
    ReturnLogical(true);
}

static void Native_GUIHEADEREVENTS() {
    ReturnLines(s_headerEvents);
    s_headerEvents.clear();
}

static void Native_GUISCROLLPOS() {
    SCROLLINFO si = {};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = ParamLong(2);
    ReturnLong(SetScrollInfo(ParamWindow(1), SB_CTL, &si, TRUE));
}

static void Native_GUIHOST() {
    TObject* o = NativeParam(1);
    if (!o || !o->kind.IsWinControl || static_cast<TWinControl*>(o)->Parent) return;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "XbHost";
    RegisterClassA(&wc);
    HWND w = CreateWindowExA(0, "XbHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 300,
                             200, nullptr, nullptr, wc.hInstance, nullptr);
    TWinControl* c = static_cast<TWinControl*>(o);
    c->ParentWindow = w;
    OpsOf(c)->updateShowing(c);
    ReturnLong((int32_t)(uintptr_t)w);
}

static void Native_GUISYSCOLOR() { ReturnLong((int32_t)GetSysColor(ParamLong(1))); }
static void Native_GUIMETRIC() { ReturnLong(GetSystemMetrics(ParamLong(1))); }

static void Native_GUIMENUFONT() {
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof ncm;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT font = CreateFontIndirectA(&ncm.lfMenuFont);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
    const char* text = ParamString(1);
    DrawTextA(dc, text ? text : "", -1, &r, DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    ReturnNewArray(2);
    SetInt(ArrayElement(ReturnItem(), 1), r.right - r.left);
    SetInt(ArrayElement(ReturnItem(), 2), ncm.lfMenuFont.lfHeight < 0 ? -ncm.lfMenuFont.lfHeight
                                                                       : ncm.lfMenuFont.lfHeight);
}

static void Native_GUIMENUITEMRECT() {
    RECT r;
    if (!GetMenuItemRect(nullptr, (HMENU)(uintptr_t)(uint32_t)ParamLong(1), (UINT)ParamLong(2), &r)) {
        ReturnNewArray(0);
        return;
    }
    const LONG v[] = {r.left, r.top, r.right, r.bottom};
    ReturnNewArray(4);
    for (uint32_t i = 0; i < 4; i++) SetInt(ArrayElement(ReturnItem(), i + 1), v[i]);
}

XB_SYMBOLS SymbolRecord kGuiSupportNatives[] = {
    {}, {"GUIWINDOWS", 0, {Native_GUIWINDOWS}}, {"GUIMENUS", 0, {Native_GUIMENUS}},
    {"GUIPOST", 0, {Native_GUIPOST}}, {"GUISEND", 0, {Native_GUISEND}},
    {"GUIGDIFREE", 0, {Native_GUIGDIFREE}}, {"GUITEXTSIZE", 0, {Native_GUITEXTSIZE}},
    {"GUISTATUSFONT", 0, {Native_GUISTATUSFONT}}, {"GUIDROP", 0, {Native_GUIDROP}},
    {"GUIPIXEL", 0, {Native_GUIPIXEL}}, {"GUIHEADERITEMS", 0, {Native_GUIHEADERITEMS}},
    {"GUIIMAGELIST", 0, {Native_GUIIMAGELIST}}, {"GUIFONTMETRICS", 0, {Native_GUIFONTMETRICS}},
    {"GUIHEADERWATCH", 0, {Native_GUIHEADERWATCH}},
    {"GUIHEADEREVENTS", 0, {Native_GUIHEADEREVENTS}}, {"GUITEXT", 0, {Native_GUITEXT}},
    {"GUICLIP", 0, {Native_GUICLIP}}, {"GUICURSOR", 0, {Native_GUICURSOR}}, {"GUICURSORPOS", 0, {Native_GUICURSORPOS}},
    {"GUISCROLLPOS", 0, {Native_GUISCROLLPOS}}, {"GUISCROLLBAR", 0, {Native_GUISCROLLBAR}},
    {"GUIHOST", 0, {Native_GUIHOST}},
    {"GUISYSCOLOR", 0, {Native_GUISYSCOLOR}}, {"GUIMENUFONT", 0, {Native_GUIMENUFONT}},
    {"GUIMENUITEMRECT", 0, {Native_GUIMENUITEMRECT}}, {"GUIMETRIC", 0, {Native_GUIMETRIC}},
};

}  // namespace xb
