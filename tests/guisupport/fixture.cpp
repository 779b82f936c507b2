// The window the test-support test inspects: a top-level window of class XbFixture with a
// menu bar (File: Open, a separator, a checked Exit; a grayed Help) and an OK button, made
// by FIXTUREWINDOW(); FIXTUREPUMP() handles the messages waiting in the queue;
// FIXTUREBRUSHES(n) makes n brushes and keeps them, as a leak would.
#include "runtime/extend.h"
#include <windows.h>

namespace xb {

static void Native_FIXTUREWINDOW() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "XbFixture";
    RegisterClassA(&wc);
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, 101, "&Open");
    AppendMenuA(file, MF_SEPARATOR, 0, NULL);
    AppendMenuA(file, MF_STRING | MF_CHECKED, 102, "E&xit");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, (UINT_PTR)file, "&File");
    AppendMenuA(bar, MF_STRING | MF_GRAYED, 103, "&Help");
    HWND w = CreateWindowExA(0, "XbFixture", "Fixture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                             300, 200, NULL, bar, wc.hInstance, NULL);
    CreateWindowExA(0, "Button", "OK", WS_CHILD | WS_VISIBLE, 10, 10, 80, 24, w, (HMENU)1,
                    wc.hInstance, NULL);
    ReturnLong((int32_t)(uintptr_t)w);
}

static void Native_FIXTUREPUMP() {
    MSG m;
    while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
}

static void Native_FIXTUREBRUSHES() {
    for (int32_t i = 0; i < ParamLong(1); i++) CreateSolidBrush(RGB(0, 0, i & 0xFF));
}

XB_SYMBOLS SymbolRecord kFixtureNatives[] = {
    {}, {"FIXTUREWINDOW", 0, {Native_FIXTUREWINDOW}}, {"FIXTUREPUMP", 0, {Native_FIXTUREPUMP}},
    {"FIXTUREBRUSHES", 0, {Native_FIXTUREBRUSHES}},
};

}  // namespace xb
