/* The floor for bench/edit_typing.prg: a top-level window "EditAnchor" holding a plain edit
   control subclassed in C, whose procedure takes each WM_CHAR (digits, the point and
   Backspace go to the edit's own procedure, anything else is dropped) as a filtering field
   would at its least. Runs until the window is closed. */
#include <windows.h>

static WNDPROC s_editProc;

static LRESULT CALLBACK FilterProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CHAR && !((wp >= '0' && wp <= '9') || wp == '.' || wp == 8)) return 0;
    return CallWindowProcA(s_editProc, w, msg, wp, lp);
}

static LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
    WNDCLASSA wc = {0};
    HWND main, edit;
    MSG m;
    (void)prev, (void)cmd, (void)show;
    wc.lpfnWndProc = MainProc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "EditAnchor";
    RegisterClassA(&wc);
    main = CreateWindowA("EditAnchor", "EditAnchor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                         300, 120, NULL, NULL, inst, NULL);
    edit = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                           10, 10, 200, 20, main, NULL, inst, NULL);
    s_editProc = (WNDPROC)SetWindowLongPtrA(edit, GWLP_WNDPROC, (LONG_PTR)FilterProc);
    SetFocus(edit);
    while (GetMessageA(&m, NULL, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
