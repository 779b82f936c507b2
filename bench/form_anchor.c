/* The anchor of the browser's start-up benchmark: the browser's form in plain Win32 C. Reads
 * Test.dbf of the current directory into memory, sorts its records on both keys of the
 * browser's orders (upper-cased FIRST + LAST and LAST + FIRST) with qsort, and shows a window
 * of the same size and place with the same children: two labels, two 21 x 21 buttons, two
 * report list views with owner data (the columns "Nombre", "Apellido" and "Dirección"; the
 * first in the first-name order, the second in record order), a "&Salir" button and a clock
 * label updated every second. What the browser does at start-up, without p-code, without
 * the class library and without index files: the floor to measure it against.
 * This file is Windows-1252 text. */
#include <windows.h>
#include <commctrl.h>
#include <stdlib.h>
#include <string.h>

enum { FIELD_FIRST, FIELD_LAST, FIELD_STREET, FIELD_COUNT };
enum { ID_LIST1 = 101, ID_LIST2, ID_SALIR, ID_CLOCK_TIMER = 1 };

static char *records;          /* the table's records, one after another */
static long record_count, record_size;
static int field_offset[FIELD_COUNT], field_len[FIELD_COUNT];
static long *by_first;         /* record indexes in the first-name order */
static char *keys;             /* upper-cased FIRST + LAST of each record, then LAST + FIRST */
static long key_len;
static HWND clock_label;

static const char *field_names[FIELD_COUNT] = {"FIRST", "LAST", "STREET"};

/* The table's header, field descriptors and records; 0 when the file is not a table with
 * the three character fields. */
static int read_table(const char *path) {
    HANDLE f = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, 0, NULL);
    DWORD size, got;
    unsigned char *data;
    long header, i, offset;
    int found = 0;
    if (f == INVALID_HANDLE_VALUE) return 0;
    size = GetFileSize(f, NULL);
    data = malloc(size + 1);
    if (!data || !ReadFile(f, data, size, &got, NULL) || got != size || size < 32) {
        CloseHandle(f);
        return 0;
    }
    CloseHandle(f);
    record_count = data[4] | data[5] << 8 | data[6] << 16 | (long)data[7] << 24;
    header = data[8] | data[9] << 8;
    record_size = data[10] | data[11] << 8;
    if (header + record_count * record_size > (long)size) return 0;
    /* Each record: the deletion flag, then the fields in descriptor order. */
    offset = 1;
    for (i = 32; i + 32 <= header && data[i] != 0x0D; i += 32) {
        int k;
        for (k = 0; k < FIELD_COUNT; k++)
            if (!strcmp((char *)data + i, field_names[k])) {
                found |= 1 << k;
                field_len[k] = data[i + 16];
                field_offset[k] = offset;
            }
        offset += data[i + 16];
    }
    records = (char *)data + header;
    return found == 7;
}

static const char *field(long rec, int k) { return records + rec * record_size + field_offset[k]; }

static int compare_keys(const void *a, const void *b) {
    return memcmp(keys + *(const long *)a * key_len, keys + *(const long *)b * key_len, key_len);
}

/* Both orders: keys of FIRST + LAST, sorted; then LAST + FIRST, sorted (as the browser
 * builds its second order, though only the first is shown). */
static void sort_orders(void) {
    long *by_last = malloc(record_count * sizeof *by_last);
    long i;
    int pass;
    key_len = field_len[FIELD_FIRST] + field_len[FIELD_LAST];
    keys = malloc(record_count * key_len + 1);
    by_first = malloc(record_count * sizeof *by_first);
    for (pass = 0; pass < 2; pass++) {
        int a = pass ? FIELD_LAST : FIELD_FIRST, b = pass ? FIELD_FIRST : FIELD_LAST;
        long *order = pass ? by_last : by_first;
        for (i = 0; i < record_count; i++) {
            char *k = keys + i * key_len;
            memcpy(k, field(i, a), field_len[a]);
            memcpy(k + field_len[a], field(i, b), field_len[b]);
            CharUpperBuffA(k, key_len);
            order[i] = i;
        }
        qsort(order, record_count, sizeof *order, compare_keys);
    }
    free(by_last);
}

static HWND make(HWND parent, const char *cls, const char *text, DWORD style, int x, int y, int w,
                 int h, int id) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                           (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
}

static HWND make_list(HWND parent, int y, int id) {
    static const char *titles[] = {"Nombre", "Apellido", "Dirección"};
    static const int widths[] = {100, 100, 130};
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                                    LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                                8, y, 400, 150, parent, (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
    int i;
    SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (i = 0; i < 3; i++) {
        LVCOLUMNA c = {LVCF_TEXT | LVCF_WIDTH};
        c.pszText = (char *)titles[i];
        c.cx = widths[i];
        SendMessageA(list, LVM_INSERTCOLUMNA, i, (LPARAM)&c);
    }
    SendMessageA(list, LVM_SETITEMCOUNT, record_count, 0);
    return list;
}

static void show_time(void) {
    SYSTEMTIME t;
    char text[16];
    GetLocalTime(&t);
    wsprintfA(text, "%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond);
    SetWindowTextA(clock_label, text);
}

static LRESULT CALLBACK form_proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_NOTIFY: {
        NMLVDISPINFOA *d = (NMLVDISPINFOA *)lp;
        if (d->hdr.code == LVN_GETDISPINFOA && (d->item.mask & LVIF_TEXT)) {
            long rec = d->hdr.idFrom == ID_LIST1 ? by_first[d->item.iItem] : d->item.iItem;
            int k = d->item.iSubItem, n = field_len[k];
            if (n >= d->item.cchTextMax) n = d->item.cchTextMax - 1;
            memcpy(d->item.pszText, field(rec, k), n);
            while (n > 0 && d->item.pszText[n - 1] == ' ') n--;
            d->item.pszText[n] = 0;
        }
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wp) == ID_SALIR) DestroyWindow(w);
        return 0;
    case WM_TIMER:
        show_time();
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(w, msg, wp, lp);
}

int WINAPI WinMain(HINSTANCE inst, HINSTANCE prev, LPSTR cmd, int show) {
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_LISTVIEW_CLASSES};
    WNDCLASSA wc = {0};
    RECT r = {0, 0, 416, 412};
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    HWND form, list1;
    MSG m;
    (void)prev, (void)cmd;
    if (!read_table("Test.dbf")) {
        MessageBoxA(NULL, "Test.dbf: not a table with FIRST, LAST and STREET", "form_anchor", MB_OK);
        return 1;
    }
    sort_orders();
    InitCommonControlsEx(&icc);
    wc.lpfnWndProc = form_proc;
    wc.hInstance = inst;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "FormAnchor";
    RegisterClassA(&wc);
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME);
    form = CreateWindowExA(WS_EX_DLGMODALFRAME, "FormAnchor", "Hojeando Test.dbf con el driver NTX",
                           style, (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2,
                           r.right - r.left, r.bottom - r.top, NULL, NULL, inst, NULL);
    make(form, "STATIC", "Base de datos indexdada:", 0, 8, 8, 200, 14, 0);
    make(form, "BUTTON", "1", BS_PUSHBUTTON, 340, 4, 21, 21, 0);
    make(form, "BUTTON", "2", BS_PUSHBUTTON, 360, 4, 21, 21, 0);
    list1 = make_list(form, 26, ID_LIST1);
    make(form, "STATIC", "Base de datos sin indexar:", 0, 8, 190, 200, 14, 0);
    make_list(form, 210, ID_LIST2);
    make(form, "BUTTON", "&Salir", WS_TABSTOP | BS_PUSHBUTTON, 170, 376, 75, 25, ID_SALIR);
    clock_label = make(form, "STATIC", "", 0, 350, 380, 60, 14, 0);
    ListView_SetItemState(list1, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetTimer(form, ID_CLOCK_TIMER, 1000, NULL);
    ShowWindow(form, show);
    SetFocus(list1);
    while (GetMessageA(&m, NULL, 0, 0) > 0) {
        if (IsDialogMessageA(form, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    return 0;
}
