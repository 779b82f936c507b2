/* The floor for bench/gui_graphics.prg: the same fonts, brushes and bitmap files made and
   deleted by plain GDI calls. Run after gui_graphics.prg, in its directory (its bitmaps). */
#include <windows.h>
#include <stdio.h>

static double Now(void) {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

int main(void) {
    double t = Now();
    for (int i = 1; i <= 10000; i++) {
        HFONT f = CreateFontA(-(6 + i % 50), 0, 0, 0, i % 2 == 0 ? FW_BOLD : FW_NORMAL, i % 4 < 2,
                              i % 8 < 4, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
        DeleteObject(f);
    }
    printf("10,000 fonts: %.3f s\n", Now() - t);
    t = Now();
    for (int i = 1; i <= 10000; i++) DeleteObject(CreateSolidBrush((COLORREF)i));
    printf("10,000 brushes: %.3f s\n", Now() - t);
    t = Now();
    for (int i = 1; i <= 10000; i++) {
        char name[32];
        snprintf(name, sizeof name, "gui_graphics_%d.bmp", i % 10 + 1);
        HANDLE b = LoadImageA(NULL, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
        if (!b) {
            printf("cannot load %s\n", name);
            return 1;
        }
        DeleteObject(b);
    }
    printf("10,000 bitmaps: %.3f s\n", Now() - t);
    return 0;
}
