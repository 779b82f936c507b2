// The text form of windows and menus (see windowinfo.h for the format).
#include "tools/winprobe/windowinfo.h"
#include <stdio.h>

namespace winprobe {

// The unsigned loop variable matters: as a signed char, a byte such as 0xE9 would be negative,
// pass the test for control characters and be escaped. A quote followed by a line feed comes out
// as \"\x0A between the outer quotes.
std::string Quote(const std::string& text) {
    std::string q = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            q += '\\';
            q += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            char esc[8];
            snprintf(esc, sizeof esc, "\\x%02X", c);
            q += esc;
        } else {
            q += (char)c;
        }
    }
    return q + "\"";
}

// Asks for the length first and then for the text, each with its own limit of one second; a
// failure of either gives an empty string.
std::string WindowText(HWND w) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 1000, &length))
        return std::string();
    // The extra byte takes the terminating null that WM_GETTEXT writes.
    std::string text(length + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXT, length + 1, (LPARAM)&text[0], SMTO_ABORTIFHUNG, 1000,
                             &copied))
        return std::string();
    // The text may change between the two messages, so the smaller count is kept; this also cuts
    // off the null.
    text.resize(copied < length ? copied : length);
    return text;
}

std::string ClassOf(HWND w) {
    char name[256] = "";
    GetClassNameA(w, name, sizeof name);
    return name;
}

// Window and menu handles have only 32 significant bits, even in a 64-bit process, so the cast
// loses nothing.
static unsigned long Hex(const void* handle) { return (unsigned long)(ULONG_PTR)handle; }

std::string DescribeWindow(HWND w, int depth, int z) {
    DWORD pid = 0;
    DWORD tid = GetWindowThreadProcessId(w, &pid);
    GUITHREADINFO gti = {};
    gti.cbSize = sizeof gti;
    // A failed query leaves all handles null, which makes the line say focus=0 and active=0.
    if (!GetGUIThreadInfo(tid, &gti)) gti = GUITHREADINFO{};
    LONG style = GetWindowLongA(w, GWL_STYLE);
    RECT r = {}, c = {};
    GetWindowRect(w, &r);
    GetClientRect(w, &c);
    POINT origin = {0, 0};
    ClientToScreen(w, &origin);
    // GetClientRect starts at 0,0. A client area of 392 by 273 whose origin is at 104,103 on the
    // screen becomes 104,103,496,376.
    OffsetRect(&c, origin.x, origin.y);
    // For a top-level window GetAncestor would give the desktop window, so only child windows are
    // asked.
    HWND parent = (style & WS_CHILD) ? GetAncestor(w, GA_PARENT) : NULL;
    char head[128], tail[384];
    snprintf(head, sizeof head, "hwnd=0x%08lX depth=%d z=%d pid=%lu tid=%lu", Hex(w), depth, z,
             pid, tid);
    snprintf(tail, sizeof tail,
             " style=0x%08lX exstyle=0x%08lX rect=%ld,%ld,%ld,%ld client=%ld,%ld,%ld,%ld "
             "visible=%d enabled=%d owner=0x%08lX parent=0x%08lX focus=%d active=%d",
             (unsigned long)style, (unsigned long)GetWindowLongA(w, GWL_EXSTYLE), r.left, r.top,
             r.right, r.bottom, c.left, c.top, c.right, c.bottom, IsWindowVisible(w) ? 1 : 0,
             IsWindowEnabled(w) ? 1 : 0, Hex(GetWindow(w, GW_OWNER)), Hex(parent),
             gti.hwndFocus == w ? 1 : 0, gti.hwndActive == w ? 1 : 0);
    return std::string(head) + " class=" + Quote(ClassOf(w)) + " text=" + Quote(WindowText(w)) +
           tail;
}

void ListWindowTree(HWND w, int depth, int z, bool children, std::vector<std::string>& out) {
    out.push_back(DescribeWindow(w, depth, z));
    if (!children) return;
    // Places start again at 0 below each parent, while the depth grows by one per level.
    int place = 0;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        ListWindowTree(c, depth + 1, place++, true, out);
}

std::vector<HWND> TopLevelWindows(DWORD pid) {
    std::vector<HWND> list;
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (!pid || owner == pid) list.push_back(w);
    }
    return list;
}

// The state bits a menu line names, in the order they are written.
static const struct { const char* name; UINT type, state; } kMenuFlags[] = {
    {"separator", MFT_SEPARATOR, 0},
    {"checked", 0, MFS_CHECKED},
    {"grayed", 0, MFS_GRAYED},
    {"default", 0, MFS_DEFAULT},
    {"ownerdraw", MFT_OWNERDRAW, 0},
};

void ListMenu(HMENU m, int depth, std::vector<std::string>& out) {
    int count = GetMenuItemCount(m);
    // An unreadable menu has a count of -1, so the loop does not run.
    for (int i = 0; i < count; i++) {
        char text[256] = "";
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU | MIIM_STRING;
        info.dwTypeData = text;
        // The call overwrites cch with the length of the text, so the structure is built anew for
        // each item.
        info.cch = sizeof text - 1;
        if (!GetMenuItemInfoA(m, i, TRUE, &info)) continue;
        char line[256];
        snprintf(line, sizeof line, "menu=0x%08lX depth=%d pos=%d id=%u text=", Hex(m),
                 depth, i, info.hSubMenu ? 0u : info.wID);
        std::string s = line + Quote(text);
        snprintf(line, sizeof line, " sub=0x%08lX", Hex(info.hSubMenu));
        s += line;
        for (const auto& f : kMenuFlags) {
            // Each table row has a zero in one of its two masks, so only the other one can switch
            // the flag on.
            bool on = (info.fType & f.type) || (info.fState & f.state);
            s += std::string(" ") + f.name + (on ? "=1" : "=0");
        }
        out.push_back(s);
        if (info.hSubMenu) ListMenu(info.hSubMenu, depth + 1, out);
    }
}

}  // namespace winprobe
