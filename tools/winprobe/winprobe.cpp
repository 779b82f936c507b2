// winprobe: looks at and drives the windows of another program in the same Wine prefix, for
// GUI tests: lists windows, waits for one, posts or sends messages, clicks by posted
// messages, types by WM_CHAR, sends real keyboard and mouse input, and answers message
// boxes. Usage and exit codes are in kUsage.
#include "tools/winprobe/windowinfo.h"
#include <tlhelp32.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace {

// Goes to stdout for --help, and to stderr after the reason when the call is wrong. The default
// timeout named here must agree with the one in Options.
const char kUsage[] =
    "usage: winprobe COMMAND [options] [arguments]\n"
    "\n"
    "  list [WINDOW]            the top-level windows (or WINDOW) and their children\n"
    "  wait WINDOW              wait until WINDOW exists, then list it without children\n"
    "  post WINDOW MSG [W [L]]  PostMessage; MSG a number or a name (WM_CLOSE, ...)\n"
    "  send WINDOW MSG [W [L]]  SendMessage (1 s limit); prints result=N\n"
    "  click WINDOW [X Y]       posts WM_LBUTTONDOWN and WM_LBUTTONUP at client X,Y\n"
    "                           (default: the centre of the client area)\n"
    "  type WINDOW TEXT         posts one WM_CHAR per byte of TEXT\n"
    "  typefile WINDOW FILE [EXPECTED]\n"
    "                           posts one WM_CHAR per byte of FILE; with EXPECTED, waits\n"
    "                           (--timeout) until the window's text is EXPECTED and prints\n"
    "                           ms=... since the first post\n"
    "  keys KEY...              real key strokes by SendInput: A, 7, F4, TAB, RETURN,\n"
    "                           ESCAPE, SPACE, BACK, DELETE, LEFT, UP, ..., with modifiers\n"
    "                           joined by '+': ctrl+S, alt+F4, shift+TAB\n"
    "  mouse X Y [BUTTON]       moves the real pointer to screen X,Y and, with BUTTON\n"
    "                           (left, right, middle, double), clicks there\n"
    "  fill WINDOW ID TEXT      sets the text of the control ID (0x47C, 1152) below WINDOW\n"
    "  select WINDOW ID TEXT    selects the item beginning TEXT in the combo box ID below\n"
    "                           WINDOW and tells its parent as a user's choice does\n"
    "                           (CBN_SELCHANGE, then CBN_SELENDOK)\n"
    "  answer BUTTON [BOX]      presses BUTTON (its text without '&', or #ID) of the message\n"
    "                           box BOX (default #32770; TForm for a MESSAGEDLG); prints\n"
    "                           box=... title=... text=...\n"
    "  paint PROGRAM WINDOW X Y #RRGGBB\n"
    "                           starts PROGRAM (no arguments) and waits until the pixel at\n"
    "                           client X,Y of its WINDOW is drawn in that colour; prints\n"
    "                           ms=... (since the start) pid=...; the program keeps running\n"
    "  syscolor N               system colour N (GetSysColor) as it is drawn on the screen:\n"
    "                           prints color=#RRGGBB\n"
    "\n"
    "options:\n"
    "  --exe NAME     only windows of the process whose program file is NAME; a NAME with\n"
    "                 a directory (./prog.exe) is that file, from the current directory\n"
    "  --pid N        only windows of process N\n"
    "  --timeout MS   how long to wait for WINDOW to appear (default 5000; 0: look once)\n"
    "  --visible      only visible windows match WINDOW\n"
    "  --top          list: no children\n"
    "\n"
    "WINDOW is a handle (0x1A2B) or a path CLASS[:TEXT][/CLASS[:TEXT]]...: the first part\n"
    "matches a top-level window, each next part a descendant of the previous match; '*' and\n"
    "'?' are wildcards; TEXT is compared without '&'. Each window is one line of key=value\n"
    "fields (hwnd depth z pid tid class text style exstyle rect client visible enabled owner\n"
    "parent focus active); rectangles are left,top,right,bottom in screen coordinates.\n"
    "\n"
    "exit status: 0 done, 1 not found, timed out or refused, 2 usage error\n";

// One object is filled by main and passed by reference through the search. The search itself
// writes to pid: when exe is set, ResolveProcess replaces any value that came from --pid.
struct Options {
    DWORD pid = 0;
    std::string exe;
    int timeout = 5000;
    bool visible = false;
    bool top = false;
};

// Returns the exit status for a wrong call, so that a caller can report and leave in one return
// statement.
int Usage(const char* why) {
    fprintf(stderr, "winprobe: %s\n%s", why, kUsage);
    return 2;
}

// The counterpart of Usage for a correct call that did not succeed: it returns exit status 1 and
// leaves out the help text.
int Fail(const char* what, const std::string& detail) {
    fprintf(stderr, "winprobe: %s: %s\n", what, detail.c_str());
    return 1;
}

// Flushes after each line, so that a test reading through a pipe sees the line at once and not
// only when the program ends.
void Print(const std::string& line) {
    fputs(line.c_str(), stdout);
    fputc('\n', stdout);
    fflush(stdout);
}

// '*' any run, '?' one byte, letters compared as they are.
bool Glob(const char* pattern, const char* text) {
    if (!*pattern) return !*text;
    // A star either stands for nothing, and the rest of the pattern must match here, or takes one
    // byte and is tried again. For "T*m" and "TForm" it takes "For" before the final m fits.
    if (*pattern == '*') return Glob(pattern + 1, text) || (*text && Glob(pattern, text + 1));
    return *text && (*pattern == '?' || *pattern == *text) && Glob(pattern + 1, text + 1);
}

// Menu and button texts mark their access key with '&'. Removing it from both sides of a
// comparison lets "Open" match "&Open".
std::string WithoutAmpersands(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '&') out += c;
    return out;
}

// The full path of a process's program file; empty when it cannot be asked.
std::string ImageOf(DWORD pid) {
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return "";
    char path[MAX_PATH];
    // Goes in as the size of the buffer and comes back as the length of the path without its null,
    // which is why the string is built from path and n.
    DWORD n = sizeof path;
    std::string image = QueryFullProcessImageNameA(h, 0, path, &n) ? std::string(path, n) : "";
    CloseHandle(h);
    return image;
}

// The process of the program exe: a bare name is the first process with that program file
// name; a name with a directory (./xbrun.exe) is the process of that very file, taken from the
// current directory, so a test finds its own copy of a program while other tests run theirs.
DWORD ProcessOfExe(const std::string& exe) {
    std::string path;
    if (exe.find_first_of("/\\:") != std::string::npos) {
        char full[MAX_PATH];
        DWORD n = GetFullPathNameA(exe.c_str(), sizeof full, full, NULL);
        // Zero means failure, and a value of at least the buffer size means the path did not fit;
        // in both cases full holds no usable path.
        if (n == 0 || n >= sizeof full) return 0;
        path = full;
    }
    // Without a separator find_last_of gives npos, and adding 1 wraps round to 0, so base is the
    // whole name. For "./prog.exe" the slash is at 1 and base starts at 2.
    const char* base = exe.c_str() + exe.find_last_of("/\\:") + 1;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry = {};
    // Process32First fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    DWORD found = 0;
    // The names are compared first, so ImageOf opens only processes whose file name already fits.
    // One that cannot be opened gives an empty path and does not match a name given with a
    // directory.
    for (BOOL more = Process32First(snap, &entry); more && !found;
         more = Process32Next(snap, &entry))
        if (!lstrcmpiA(entry.szExeFile, base) &&
            (path.empty() || !lstrcmpiA(ImageOf(entry.th32ProcessID).c_str(), path.c_str())))
            found = entry.th32ProcessID;
    CloseHandle(snap);
    return found;
}

// One step of a WINDOW path. The flag anyText tells "CLASS", which takes a window with whatever
// text, from "CLASS:", which takes only one whose text is empty.
struct Part {
    std::string cls, text;
    bool anyText = true;
};

// Splits at '/' first and then at the first ':' of each piece, so a text may hold further colons
// but no slash. "TForm:&Open/TEdit" gives TForm with the text "Open", then TEdit with any text.
std::vector<Part> ParsePath(const std::string& path) {
    std::vector<Part> parts;
    size_t start = 0;
    // The comparison includes the end of the string, so even an empty path yields one part;
    // FindOnce relies on this when it reads parts[0].
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string piece = path.substr(start, end - start);
        Part p;
        size_t colon = piece.find(':');
        p.cls = piece.substr(0, colon);
        if (colon != std::string::npos) {
            p.text = WithoutAmpersands(piece.substr(colon + 1));
            p.anyText = false;
        }
        parts.push_back(p);
        start = end + 1;
    }
    return parts;
}

// The text is compared last, and only when the part names one, because reading it sends messages
// to the window and may wait for an answer.
bool Matches(HWND w, const Part& p, const Options& o) {
    if (o.visible && !IsWindowVisible(w)) return false;
    if (!Glob(p.cls.c_str(), winprobe::ClassOf(w).c_str())) return false;
    return p.anyText || Glob(p.text.c_str(), WithoutAmpersands(winprobe::WindowText(w)).c_str());
}

// The first descendant of w (depth first, Z order) matching p.
HWND FindBelow(HWND w, const Part& p, const Options& o) {
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // A child is tested before its own descendants, and these before its next sibling; that
        // order decides which of several matching windows is taken.
        if (Matches(c, p, o)) return c;
        if (HWND d = FindBelow(c, p, o)) return d;
    }
    return NULL;
}

// The program's process, when --exe names one; 0 while it is not running yet.
bool ResolveProcess(Options& o) {
    // Without --exe the pid stays as it is: the one from --pid, or 0 for all processes. With it
    // the process is looked up again at each attempt, so a program started during the wait is
    // still found.
    if (o.exe.empty()) return true;
    o.pid = ProcessOfExe(o.exe);
    return o.pid != 0;
}

// Makes a single attempt without waiting; Find and Paint repeat it.
HWND FindOnce(const std::string& spec, Options& o) {
    // A handle is used directly: neither the process options nor --visible are applied to it, only
    // a check that the window exists.
    if (spec.compare(0, 2, "0x") == 0) {
        HWND w = (HWND)(ULONG_PTR)strtoul(spec.c_str(), NULL, 16);
        return IsWindow(w) ? w : NULL;
    }
    if (!ResolveProcess(o)) return NULL;
    std::vector<Part> parts = ParsePath(spec);
    for (HWND top : winprobe::TopLevelWindows(o.pid)) {
        if (!Matches(top, parts[0], o)) continue;
        HWND w = top;
        // Each part is looked for below the first match of the part before it. If one is missing,
        // w becomes NULL and the search goes on with the next top-level window.
        for (size_t i = 1; w && i < parts.size(); i++) w = FindBelow(w, parts[i], o);
        if (w) return w;
    }
    return NULL;
}

// The window's text through a sent WM_GETTEXT (answered between the posted messages).
static bool WindowTextIs(HWND w, const std::string& expected) {
    // One spare byte is for the null and one for a character too many. With "ab" expected the
    // buffer has 4 bytes, so the text "abc" gives n = 3 and is told apart from "ab".
    std::vector<char> buf(expected.size() + 2);
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutA(w, WM_GETTEXT, buf.size(), (LPARAM)buf.data(), SMTO_NORMAL, 1000, &n))
        return false;
    return n == expected.size() && expected.compare(0, n, buf.data(), n) == 0;
}

HWND Find(const std::string& spec, Options& o);

// Posts the whole file first and only then, if a text is expected, polls for it. Without one it
// returns as soon as the last byte is posted, whether or not the program has handled it.
int TypeFile(HWND w, const std::string& file, const std::string* expected, const Options& o) {
    FILE* f = fopen(file.c_str(), "rb");
    if (!f) return Fail("cannot read", file);
    std::string bytes;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    fclose(f);
    // The clock starts after the file is read, so the printed time covers posting and the
    // program's work but not the disk.
    DWORD start = GetTickCount();
    // Unsigned, so that a byte such as 0xE9 is posted as 0xE9 and not extended to a negative
    // number.
    for (unsigned char c : bytes)
        while (!PostMessageA(w, WM_CHAR, c, 1)) {
            // A post can fail because the queue is full or because the window is gone. Only the
            // second ends the loop; the same byte is tried again otherwise, so none is lost or
            // doubled.
            if (!IsWindow(w)) return Fail("the window went while typing", file);
            Sleep(1);   // a full queue: wait for the program to take some
        }
    if (!expected) return 0;
    while (!WindowTextIs(w, *expected)) {
        if (!IsWindow(w)) return Fail("the window went before showing", *expected);
        // The unsigned subtraction stays right when the tick count wraps round to 0. The text is
        // compared before the time, so it is looked at once even with a timeout of 0.
        if ((int)(GetTickCount() - start) >= o.timeout) return Fail("timed out waiting for", *expected);
        Sleep(2);
    }
    Print("ms=" + std::to_string(GetTickCount() - start));
    return 0;
}

// Looks at least once before it checks the time, so a timeout of 0 means exactly one attempt;
// after that it tries again about every 20 ms.
HWND Find(const std::string& spec, Options& o) {
    DWORD start = GetTickCount();
    for (;;) {
        if (HWND w = FindOnce(spec, o)) return w;
        if ((int)(GetTickCount() - start) >= o.timeout) return NULL;
        Sleep(20);
    }
}

// Message names a test may write instead of numbers.
const struct { const char* name; UINT msg; } kMessages[] = {
    {"WM_CLOSE", WM_CLOSE},           {"WM_COMMAND", WM_COMMAND},
    {"WM_SYSCOMMAND", WM_SYSCOMMAND}, {"WM_KEYDOWN", WM_KEYDOWN},
    {"WM_KEYUP", WM_KEYUP},           {"WM_CHAR", WM_CHAR},
    {"WM_SYSKEYDOWN", WM_SYSKEYDOWN}, {"WM_SYSCHAR", WM_SYSCHAR},
    {"WM_MOUSEMOVE", WM_MOUSEMOVE},   {"WM_LBUTTONDOWN", WM_LBUTTONDOWN},
    {"WM_LBUTTONUP", WM_LBUTTONUP},   {"WM_LBUTTONDBLCLK", WM_LBUTTONDBLCLK},
    {"WM_RBUTTONDOWN", WM_RBUTTONDOWN}, {"WM_RBUTTONUP", WM_RBUTTONUP},
    {"WM_MOUSEWHEEL", WM_MOUSEWHEEL}, {"WM_SETTEXT", WM_SETTEXT},
    {"WM_GETTEXTLENGTH", WM_GETTEXTLENGTH}, {"WM_SETFOCUS", WM_SETFOCUS},
    {"WM_ACTIVATE", WM_ACTIVATE},     {"WM_PAINT", WM_PAINT},
    {"WM_TIMER", WM_TIMER},           {"WM_USER", WM_USER},
    {"BM_CLICK", BM_CLICK},           {"BM_GETCHECK", BM_GETCHECK},
    {"WM_QUIT", WM_QUIT},             {"WM_NULL", WM_NULL},
};

bool ParseNumber(const char* s, long* v) {
    char* end = NULL;
    *v = strtol(s, &end, 0);
    // Refuses an empty string and anything left over after the number. Base 0 lets the prefix
    // decide: "0x10" is 16, "010" is 8 and "-1" is -1.
    return *s && !*end;
}

bool ParseMessage(const char* s, UINT* msg) {
    // Names are tried before numbers and compared without regard to case, so "wm_close" works too.
    for (const auto& m : kMessages)
        if (!lstrcmpiA(m.name, s)) return *msg = m.msg, true;
    long v;
    return ParseNumber(s, &v) ? (*msg = (UINT)v, true) : false;
}

// Key names for `keys`; a single letter or digit stands for itself.
const struct { const char* name; WORD vk; } kKeys[] = {
    {"TAB", VK_TAB},       {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN}, {"ESCAPE", VK_ESCAPE},
    {"SPACE", VK_SPACE},   {"BACK", VK_BACK},     {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},
    {"HOME", VK_HOME},     {"END", VK_END},       {"PRIOR", VK_PRIOR},  {"NEXT", VK_NEXT},
    {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},   {"UP", VK_UP},        {"DOWN", VK_DOWN},
    {"CTRL", VK_CONTROL},  {"SHIFT", VK_SHIFT},   {"ALT", VK_MENU},     {"F1", VK_F1},
    {"F2", VK_F2},         {"F3", VK_F3},         {"F4", VK_F4},        {"F5", VK_F5},
    {"F6", VK_F6},         {"F7", VK_F7},         {"F8", VK_F8},        {"F9", VK_F9},
    {"F10", VK_F10},       {"F11", VK_F11},       {"F12", VK_F12},
};

bool ParseKey(const std::string& name, WORD* vk) {
    // The virtual key codes of letters and digits equal their upper-case ASCII codes: "s" becomes
    // 0x53, the code of the S key. Shift is not implied by a capital letter.
    if (name.size() == 1 && isalnum((unsigned char)name[0])) {
        *vk = (WORD)toupper((unsigned char)name[0]);
        return true;
    }
    for (const auto& k : kKeys)
        if (!lstrcmpiA(k.name, name.c_str())) return *vk = k.vk, true;
    return false;
}

INPUT KeyInput(WORD vk, bool up) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    // Both codes are filled in, since a program may read the scan code from the key message
    // instead of the virtual key.
    in.ki.wScan = (WORD)MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return in;
}

// A chord like ctrl+shift+TAB: every key down in order, then up in reverse.
int SendChord(const std::string& chord) {
    std::vector<WORD> keys;
    size_t start = 0;
    while (start <= chord.size()) {
        size_t end = chord.find('+', start);
        if (end == std::string::npos) end = chord.size();
        WORD vk;
        // An empty piece, as in "ctrl+", is refused here as well. Nothing has been sent yet at
        // this point, so a bad chord leaves no key held down.
        if (!ParseKey(chord.substr(start, end - start), &vk)) return Usage(("bad key " + chord).c_str());
        keys.push_back(vk);
        start = end + 1;
    }
    // For ctrl+S the list is Ctrl down, S down, S up, Ctrl up. It goes out in one SendInput call,
    // so that other input cannot slip in between the strokes.
    std::vector<INPUT> inputs;
    for (WORD vk : keys) inputs.push_back(KeyInput(vk, false));
    for (size_t i = keys.size(); i-- > 0;) inputs.push_back(KeyInput(keys[i], true));
    if (SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT)) != inputs.size())
        return Fail("SendInput refused the keys", chord);
    return 0;
}

// The double entry is the left button pressed and released twice; Mouse takes the number of rounds
// from clicks.
const struct { const char* name; DWORD down, up; int clicks; } kButtons[] = {
    {"left", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 1},
    {"right", MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 1},
    {"middle", MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 1},
    {"double", MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 2},
};

int Mouse(long x, long y, const char* button) {
    if (!SetCursorPos((int)x, (int)y)) return Fail("SetCursorPos refused", std::to_string(x) + "," + std::to_string(y));
    if (!button) return 0;
    // Each press and release carries the point itself: a pointer move that the program's own
    // display connection reports late (the pointer where the last test left it, seen when the
    // program's window appeared under it) would otherwise move the click away from X, Y.
    // Absolute points are in 65536ths of the screen, the pixel taken as rounded down.
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // Rounding up makes up for the rounding down on the way back. With a width of 1920, x = 100
    // gives 3414, and 3414 * 1920 / 65536 is just over 100; rounded down, 3413 would land on pixel
    // 99.
    LONG dx = (LONG)((x * 65536 + width - 1) / width), dy = (LONG)((y * 65536 + height - 1) / height);
    for (const auto& b : kButtons) {
        if (strcmp(b.name, button)) continue;
        std::vector<INPUT> inputs;
        // A double click becomes four events in one call, so its two presses follow each other
        // without a delay from this program.
        for (int i = 0; i < b.clicks; i++)
            for (DWORD flag : {b.down, b.up}) {
                INPUT in = {};
                in.type = INPUT_MOUSE;
                in.mi.dx = dx;
                in.mi.dy = dy;
                in.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
                inputs.push_back(in);
            }
        if (SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT)) != inputs.size())
            return Fail("SendInput refused the click", button);
        return 0;
    }
    return Usage((std::string("bad button ") + button).c_str());
}

// Reads the box in one pass over its direct children, prints what it found and then presses the
// button. The caller has already removed '&' from the button's name.
int Answer(HWND box, const std::string& button) {
    HWND target = NULL;
    std::string message;
    for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        std::string cls = winprobe::ClassOf(c), text = winprobe::WindowText(c);
        // The system's boxes and the library's own message dialogs (TLabel, TButton).
        if (message.empty() && (!lstrcmpiA(cls.c_str(), "Static") || cls == "TLabel")) message = text;
        // With '#' the number alone decides, whatever the class of the control. Otherwise the
        // control must be a button and its text must equal the name exactly, including case.
        bool hit = button[0] == '#' ? GetDlgCtrlID(c) == atoi(button.c_str() + 1)
                                    : (!lstrcmpiA(cls.c_str(), "Button") || cls == "TButton") &&
                                          WithoutAmpersands(text) == button;
        // The first hit is kept, but the loop runs on, because the message text may come after the
        // button among the children.
        if (hit && !target) target = c;
    }
    if (!target) return Fail("no such button in the box", button);
    int id = GetDlgCtrlID(target);
    char handle[16];
    snprintf(handle, sizeof handle, "0x%08lX", (unsigned long)(ULONG_PTR)box);
    // Printed before the press, since the box and its texts may be gone as soon as the button
    // takes effect.
    Print(std::string("box=") + handle + " title=" + winprobe::Quote(winprobe::WindowText(box)) +
          " text=" + winprobe::Quote(message) + " button=" + std::to_string(id));
    // The library's buttons carry no dialog identifier: they are clicked themselves.
    const bool own = winprobe::ClassOf(target) == "TButton";
    // For a system box this is the WM_COMMAND that a clicked button sends to its parent. Both ways
    // post, so the command does not wait for what the program does next.
    if (!(own ? PostMessageA(target, BM_CLICK, 0, 0)
              : PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)target)))
        return Fail("PostMessage refused", button);
    return 0;
}

// Starts program and polls, once a millisecond, the screen pixel at client x, y of the
// window until it shows colour.
int Paint(const std::string& program, const std::string& window, long x, long y, COLORREF colour,
          Options& o) {
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    // The quotes keep a program path with blanks together. CreateProcess takes a writable buffer,
    // hence the string of its own.
    std::string line = "\"" + program + "\"";
    // Taken before the process is created, so the printed time includes the start of the program.
    DWORD start = GetTickCount();
    if (!CreateProcessA(NULL, &line[0], NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi))
        return Fail("cannot start", program);
    CloseHandle(pi.hThread);
    // With exe cleared, ResolveProcess leaves the pid alone, and FindOnce sees only windows of the
    // process just started, even when other copies of the program are running.
    o.exe.clear();
    o.pid = pi.dwProcessId;
    HDC screen = GetDC(NULL);
    int rc = 1;
    for (;;) {
        if (HWND w = FindOnce(window, o)) {
            POINT at = {x, y};
            // Worked out anew in each round, because the window may move or be replaced while the
            // program starts.
            ClientToScreen(w, &at);
            // Reads the screen and not the window, so a window lying on top counts as what is
            // seen. For a point off the screen GetPixel gives CLR_INVALID, which equals no RGB
            // value.
            if (GetPixel(screen, at.x, at.y) == colour) {
                Print("ms=" + std::to_string(GetTickCount() - start) + " pid=" +
                      std::to_string(pi.dwProcessId));
                rc = 0;
                break;
            }
        }
        // A wait of 0 ms only asks whether the process has ended. This comes after the look at the
        // pixel, so a failure is reported only when the colour was not there.
        if (WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
            Fail("the program ended before painting", program);
            break;
        }
        if ((int)(GetTickCount() - start) >= o.timeout) {
            Fail("timed out waiting for the colour in", window);
            break;
        }
        Sleep(1);
    }
    ReleaseDC(NULL, screen);
    // Closing the handle does not end the process; the started program keeps running, also after a
    // timeout.
    CloseHandle(pi.hProcess);
    return rc;
}

// The first descendant of w (depth first) with the control identifier id.
HWND ControlBelow(HWND w, int id) {
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) == id) return c;
        if (HWND d = ControlBelow(c, id)) return d;
    }
    return NULL;
}

// Commands that do not start with a plain WINDOW argument are handled first and return. The others
// share one Find for args[0] and then branch; what is left at the end is post and send. The return
// value is the exit status.
int Run(const std::string& command, std::vector<std::string>& args, Options& o) {
    // Counts the arguments after the command's name, with WINDOW included.
    auto need = [&](size_t low, size_t high) { return args.size() >= low && args.size() <= high; };
    if (command == "list") {
        if (!need(0, 1)) return Usage("list takes at most one WINDOW");
        std::vector<HWND> roots;
        if (args.empty()) {
            if (!ResolveProcess(o)) return Fail("no process", o.exe);
            roots = winprobe::TopLevelWindows(o.pid);
        } else if (HWND w = Find(args[0], o)) {
            roots.push_back(w);
        } else {
            return Fail("no window", args[0]);
        }
        std::vector<std::string> lines;
        int z = 0;
        // The place counts through the listed roots, so a single WINDOW has z=0 whatever its real
        // place on the screen.
        for (HWND w : roots) winprobe::ListWindowTree(w, 0, z++, !o.top, lines);
        for (const auto& l : lines) Print(l);
        return roots.empty() ? 1 : 0;
    }
    if (command == "keys") {
        if (args.empty()) return Usage("keys needs at least one KEY");
        for (const auto& k : args)
            if (int rc = SendChord(k)) return rc;
        return 0;
    }
    if (command == "mouse") {
        long x, y;
        if (!need(2, 3) || !ParseNumber(args[0].c_str(), &x) || !ParseNumber(args[1].c_str(), &y))
            return Usage("mouse takes X Y [BUTTON]");
        return Mouse(x, y, args.size() == 3 ? args[2].c_str() : NULL);
    }
    if (command == "answer") {
        if (!need(1, 2)) return Usage("answer takes BUTTON [BOX]");
        std::string spec = args.size() == 2 ? args[1] : "#32770";
        // Set whatever the options say, so that a hidden window of the same class is not taken for
        // the box.
        o.visible = true;
        HWND box = Find(spec, o);
        return box ? Answer(box, WithoutAmpersands(args[0])) : Fail("no message box", spec);
    }
    if (command == "paint") {
        long x, y;
        unsigned r, g, b;
        if (!need(5, 5) || !ParseNumber(args[2].c_str(), &x) || !ParseNumber(args[3].c_str(), &y) ||
            sscanf(args[4].c_str(), "#%2x%2x%2x", &r, &g, &b) != 3)
            return Usage("paint takes PROGRAM WINDOW X Y #RRGGBB");
        return Paint(args[0], args[1], x, y, RGB(r, g, b), o);
    }
    if (command == "syscolor") {
        long n;
        if (!need(1, 1) || !ParseNumber(args[0].c_str(), &n) || n < 0 || n > 30)
            return Usage("syscolor takes a colour index 0-30");
        DWORD c = GetSysColor((int)n);
        char line[32];
        // A COLORREF holds red in its lowest byte, so the parts are taken out one by one:
        // 0x00C08040 is printed as #4080C0.
        snprintf(line, sizeof line, "color=#%02X%02X%02X", (unsigned)GetRValue(c),
                 (unsigned)GetGValue(c), (unsigned)GetBValue(c));
        Print(line);
        return 0;
    }
    static const char* const kWindowCommands[] = {"wait", "post", "send", "click", "type",
                                                  "fill", "select", "typefile"};
    bool known = false;
    // Checked before the search, so that a misspelt command is reported at once and not after the
    // whole timeout.
    for (const char* c : kWindowCommands) known = known || command == c;
    if (!known) return Usage(("unknown command " + command).c_str());
    if (args.empty()) return Usage((command + " needs a WINDOW").c_str());
    HWND w = Find(args[0], o);
    // With a timeout of 0 there was no waiting, so the message says only that the window is
    // missing.
    if (!w) return Fail(o.timeout ? "timed out waiting for" : "no window", args[0]);
    if (command == "wait") {
        if (!need(1, 1)) return Usage("wait takes one WINDOW");
        Print(winprobe::DescribeWindow(w, 0, 0));
        return 0;
    }
    if (command == "type") {
        if (!need(2, 2)) return Usage("type takes WINDOW TEXT");
        for (unsigned char c : args[1])
            if (!PostMessageA(w, WM_CHAR, c, 1)) return Fail("PostMessage refused", args[0]);
        return 0;
    }
    if (command == "fill" || command == "select") {
        long id;
        if (!need(3, 3) || !ParseNumber(args[1].c_str(), &id))
            return Usage((command + " takes WINDOW ID TEXT").c_str());
        HWND c = ControlBelow(w, (int)id);
        if (!c) return Fail("no such control", args[1]);
        DWORD_PTR result = 0;
        // The two messages differ in wParam: for CB_SELECTSTRING, -1 starts the search at the
        // first item, and the item only has to begin with the text, in either case.
        const bool fill = command == "fill";
        // The system carries the text of both messages to the other process.
        if (!SendMessageTimeoutA(c, fill ? WM_SETTEXT : CB_SELECTSTRING, fill ? 0 : (WPARAM)-1,
                                 (LPARAM)args[2].c_str(), SMTO_ABORTIFHUNG, 1000, &result))
            return Fail("no answer from the control", args[1]);
        // Any answer in time counts as done here; the value the control returned is not looked at.
        if (fill) return 0;
        // Leaves before the parent is told, so no notice goes out for a choice that was not made.
        if ((LRESULT)result == CB_ERR) return Fail("no such item", args[2]);
        // A combo box does not notify its parent when a message changes the selection, so both
        // notices are sent here. Each waits for its answer, so the first is handled before the
        // second arrives.
        for (WORD code : {CBN_SELCHANGE, CBN_SELENDOK})
            if (!SendMessageTimeoutA(GetParent(c), WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)c,
                                     SMTO_ABORTIFHUNG, 1000, &result))
                return Fail("no answer from the parent", args[1]);
        return 0;
    }
    if (command == "typefile") {
        if (!need(2, 3)) return Usage("typefile takes WINDOW FILE [EXPECTED]");
        return TypeFile(w, args[1], args.size() == 3 ? &args[2] : NULL, o);
    }
    if (command == "click") {
        long x, y;
        RECT r = {};
        GetClientRect(w, &r);
        // The client rectangle starts at 0,0, so right and bottom are its width and height: 392 by
        // 273 gives the point 196,136. Coordinates from the arguments replace it below.
        x = r.right / 2, y = r.bottom / 2;
        if (!(need(1, 1) || (need(3, 3) && ParseNumber(args[1].c_str(), &x) &&
                             ParseNumber(args[2].c_str(), &y))))
            return Usage("click takes WINDOW [X Y]");
        LPARAM at = MAKELPARAM(x, y);
        // Both messages go to the same queue in this order, and the real pointer does not move.
        if (!PostMessageA(w, WM_LBUTTONDOWN, MK_LBUTTON, at) || !PostMessageA(w, WM_LBUTTONUP, 0, at))
            return Fail("PostMessage refused", args[0]);
        return 0;
    }
    UINT msg;
    // Parameters that are not given stay 0.
    long wp = 0, lp = 0;
    if (!need(2, 4) || !ParseMessage(args[1].c_str(), &msg) ||
        (args.size() > 2 && !ParseNumber(args[2].c_str(), &wp)) ||
        (args.size() > 3 && !ParseNumber(args[3].c_str(), &lp)))
        return Usage((command + " takes WINDOW MSG [WPARAM [LPARAM]]").c_str());
    if (command == "post")
        return PostMessageA(w, msg, (WPARAM)wp, (LPARAM)lp) ? 0 : Fail("PostMessage refused", args[0]);
    // Reached only by send, since post has returned above.
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(w, msg, (WPARAM)wp, (LPARAM)lp, SMTO_ABORTIFHUNG, 1000, &result))
        return Fail("no answer to SendMessage", args[0]);
    // The cast to long shows error results as signed numbers, -1 for instance.
    Print("result=" + std::to_string((long)result));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // In text mode the C library would turn each line feed into a carriage return and line feed;
    // binary mode keeps the bytes as Print writes them.
    _setmode(_fileno(stdout), _O_BINARY);
    Options o;
    std::string command;
    std::vector<std::string> args;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool valued = a == "--exe" || a == "--pid" || a == "--timeout";
        // Tested before the branches below, which read argv[++i] without a check of their own.
        if (valued && i + 1 >= argc) return Usage((a + " needs a value").c_str());
        long v = 0;
        if (a == "--help" || a == "-h") {
            fputs(kUsage, stdout);
            return 0;
        } else if (a == "--exe") {
            o.exe = argv[++i];
        } else if (a == "--pid" || a == "--timeout") {
            // Negative values are refused for both options, so the comparisons with the timeout
            // need no special case.
            if (!ParseNumber(argv[++i], &v) || v < 0) return Usage((a + " needs a number").c_str());
            if (a == "--pid") o.pid = (DWORD)v;
            else o.timeout = (int)v;
        } else if (a == "--visible") {
            o.visible = true;
        } else if (a == "--top") {
            o.top = true;
        } else if (a.compare(0, 2, "--") == 0) {
            // Only two dashes mark an option, so a negative number such as -1 goes through to the
            // command as an argument.
            return Usage(("unknown option " + a).c_str());
        } else if (command.empty()) {
            command = a;
        } else {
            // Options may stand before, between or after these; the first other word is the
            // command and the rest keep their order.
            args.push_back(a);
        }
    }
    if (command.empty()) return Usage("no command");
    return Run(command, args, o);
}
