/* The harness's own subject: a plain Win32 program with a main window of a known class at a
   known place, a button child, and a message box on each click, whose events it writes to
   standard output. The harness tests drive it from outside with winprobe and xdotool. */
#include <windows.h>
#include <uxtheme.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#define BUTTON_ID 101
/* The client area's colour, sampled in screenshots. */
#define CLIENT_COLOUR RGB(0, 128, 255)

static int clicks;

static LRESULT CALLBACK MainProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_COMMAND && LOWORD(wp) == BUTTON_ID && HIWORD(wp) == BN_CLICKED) {
        int answer = MessageBoxA(w, "Pressed", "Harness box", MB_OKCANCEL);
        printf("click %d answer %d\n", ++clicks, answer);
        fflush(stdout);
        return 0;
    }
    if (msg == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

int main(void) {
    WNDCLASSA wc = {0};
    HWND main, button;
    MSG m;
    POINT origin = {0, 0};
    RECT client;
    _setmode(_fileno(stdout), _O_BINARY); /* lines end in \n, as the harness reads them */
    wc.lpfnWndProc = MainProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(CLIENT_COLOUR);
    wc.lpszClassName = "XbHarnessMain";
    if (!RegisterClassA(&wc)) return 10;
    main = CreateWindowExA(0, "XbHarnessMain", "Harness", WS_OVERLAPPEDWINDOW, 100, 80, 400, 300,
                           NULL, NULL, wc.hInstance, NULL);
    button = CreateWindowExA(0, "Button", "&Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20,
                             100, 30, main, (HMENU)BUTTON_ID, wc.hInstance, NULL);
    if (!main || !button) return 11;
    ShowWindow(main, SW_SHOW);
    UpdateWindow(main);
    /* What the probe must report, as this environment lays the window out. */
    ClientToScreen(main, &origin);
    GetClientRect(main, &client);
    printf("acp %u themed %d\n", GetACP(), IsThemeActive() ? 1 : 0);
    printf("client=%ld,%ld,%ld,%ld\n", origin.x, origin.y, origin.x + client.right,
           origin.y + client.bottom);
    fflush(stdout);
    while (GetMessageA(&m, NULL, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    printf("closed after %d clicks\n", clicks);
    return 3;
}
