/* The floor for bench/controls.prg: the same windows and messages in plain Win32 C. */
#include <windows.h>
#include <stdio.h>

/* Times two workloads with the performance counter: ten rounds of building, showing and destroying
   a form with 200 children, then 100,000 mouse moves posted to one child. Everything runs on one
   thread, so the count raised in ChildProc while Pump dispatches needs no lock. */
static long s_moves;

static LRESULT CALLBACK ChildProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_MOUSEMOVE) {
        s_moves++;
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

static void Pump(void) {
    MSG msg;
    /* PeekMessageA returns at once on an empty queue, so the loop ends there instead of blocking
       as GetMessageA would. */
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

static double Now(void) {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

int main(void) {
    HINSTANCE inst = GetModuleHandleA(NULL);
    WNDCLASSA wc = {0};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = inst;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = "BenchForm";
    RegisterClassA(&wc);
    wc.lpfnWndProc = ChildProc;
    wc.lpszClassName = "BenchChild";
    RegisterClassA(&wc);

    double t = Now();
    for (int r = 0; r < 10; r++) {
        HWND f = CreateWindowExA(0, "BenchForm", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10,
                                 600, 400, NULL, NULL, inst, NULL);
        /* Twenty columns, counted from 1: child 1 sits at (28, 0), child 20 wraps to (0, 36) and
           child 200 lands at (0, 360). */
        for (int i = 1; i <= 200; i++)
            CreateWindowExA(0, "BenchChild", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                            (i % 20) * 28, (i / 20) * 36, 26, 34, f, NULL, inst, NULL);
        ShowWindow(f, SW_SHOWNORMAL);
        UpdateWindow(f);
        Pump();
        /* Destroys the 200 children too, so each round starts afresh. */
        DestroyWindow(f);
    }
    printf("200 children, 10 times: %.3f s\n", Now() - t);

    HWND f = CreateWindowExA(0, "BenchForm", "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 10, 10, 300,
                             200, NULL, NULL, inst, NULL);
    HWND c = CreateWindowExA(0, "BenchChild", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, f, NULL,
                             inst, NULL);
    ShowWindow(f, SW_SHOWNORMAL);
    Pump();
    t = Now();
    for (int r = 0; r < 100; r++) {
        /* Batches of 1000 stay under the default limit of 10,000 posted messages per queue, beyond
           which PostMessageA fails. */
        for (int i = 0; i < 1000; i++) PostMessageA(c, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
        Pump();
    }
    printf("100,000 mouse moves: %.3f s, events %ld\n", Now() - t, s_moves);
    DestroyWindow(f);
    return 0;
}
