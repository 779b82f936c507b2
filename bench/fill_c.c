/* The floor for bench/fill_lists.prg: the same fills in plain Win32 C. A combo box filled by
   CB_ADDSTRING, a multi-line edit given the lines joined by CR LF, and its text read back with
   WM_GETTEXT and split into lines, for 10,000 and 100,000 lines; one line per step: name,
   lines, milliseconds. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static double Now(void) {
    LARGE_INTEGER f, c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return (double)c.QuadPart / (double)f.QuadPart;
}

static void Report(const char* name, int n, double t) {
    printf("%s %d %d\n", name, n, (int)((Now() - t) * 1000));
}

int main(void) {
    static const int sizes[2] = {10000, 100000};
    HWND form = CreateWindowExA(0, "STATIC", "FillBench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                400, 300, NULL, NULL, GetModuleHandleA(NULL), NULL);
    HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL |
                                 CBS_AUTOHSCROLL | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                                 10, 10, 150, 100, form, NULL, GetModuleHandleA(NULL), NULL);
    HWND memo = CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE | ES_MULTILINE |
                                ES_AUTOVSCROLL, 10, 60, 300, 200, form, NULL, GetModuleHandleA(NULL),
                                NULL);
    /* the controls' font of the library: MS Sans Serif, 8 points at 96 dpi */
    HFONT font = CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             "MS Sans Serif");
    SendMessageA(combo, WM_SETFONT, (WPARAM)font, TRUE);
    SendMessageA(memo, WM_SETFONT, (WPARAM)font, TRUE);
    SendMessageA(memo, EM_LIMITTEXT, 0, 0);
    for (int s = 0; s < 2; s++) {
        int n = sizes[s];
        char** lines = (char**)malloc(sizeof(char*) * n);
        size_t total = 0;
        for (int i = 0; i < n; i++) {
            char buf[64];
            int k = snprintf(buf, sizeof buf, "line %d of the fill", i + 1);
            lines[i] = _strdup(buf);
            total += (size_t)k + 2;
        }
        double t = Now();
        SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        for (int i = 0; i < n; i++) SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)lines[i]);
        Report("combo", n, t);
        t = Now();
        char* text = (char*)malloc(total + 1);
        char* p = text;
        for (int i = 0; i < n; i++) {
            if (i) { *p++ = '\r'; *p++ = '\n'; }
            size_t k = strlen(lines[i]);
            memcpy(p, lines[i], k);
            p += k;
        }
        *p = 0;
        SetWindowTextA(memo, text);
        Report("memo", n, t);
        t = Now();
        int len = GetWindowTextLengthA(memo);
        char* back = (char*)malloc((size_t)len + 1);
        GetWindowTextA(memo, back, len + 1);
        /* each line copied out, as a list of lines keeps them */
        int count = 0;
        char** got = (char**)malloc(sizeof(char*) * (n + 1));
        char* start = back;
        for (char* q = back;; q++) {
            if (*q && !(q[0] == '\r' && q[1] == '\n')) continue;
            size_t k = (size_t)(q - start);
            if (count <= n) {
                got[count] = (char*)malloc(k + 1);
                memcpy(got[count], start, k);
                got[count][k] = 0;
            }
            count++;
            if (!*q) break;
            q++;
            start = q + 1;
        }
        Report("readback", n, t);
        if (count != n) printf("MISMATCH %d\n", count);
        for (int i = 0; i < n; i++) free(lines[i]);
        free(lines);
        free(text);
        free(back);
        for (int i = 0; i < count && i <= n; i++) free(got[i]);
        free(got);
        SendMessageA(combo, CB_RESETCONTENT, 0, 0);
        SetWindowTextA(memo, "");
    }
    DestroyWindow(form);
    DeleteObject(font);
    return 0;
}
