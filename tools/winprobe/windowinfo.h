// The text form of windows and menus shared by the probe (winprobe.exe, another process) and
// the test-support natives (inside the program under test): one line per window or menu
// item, "key=value" fields separated by single blanks, always in the same order, so tests
// can grep a listing and compare it across runs.
//
// Window line:
//   hwnd=0x000200A4 depth=0 z=0 pid=44 tid=45 class="Main" text="Title" style=0x14CF0000
//   exstyle=0x00000100 rect=100,80,500,380 client=104,103,496,376 visible=1 enabled=1
//   owner=0x00000000 parent=0x00000000 focus=0 active=1
// depth: 0 for the first window listed, +1 per level of children below it; z: place among
// its siblings, 0 at the top; rect and client: left,top,right,bottom in screen coordinates;
// parent: the parent of a child window (0 for top-level ones); owner: GW_OWNER; focus and
// active: the window is its thread's focus or active window (GetGUIThreadInfo).
//
// Menu item line:
//   menu=0x00050031 depth=0 pos=0 id=101 text="&File" sub=0x00060032 separator=0
//   checked=0 grayed=0 default=0 ownerdraw=0
// depth: 0 for the menu asked for, +1 per submenu level; id: the command id (0 for a
// submenu); sub: the submenu handle or 0.
//
// Texts are quoted: '"' and '\' are escaped with '\', bytes below 0x20 and 0x7F written as
// \xNN; other bytes stand as they are (code page 1252).
#pragma once
#include <windows.h>
#include <string>
#include <vector>

namespace winprobe {

std::string Quote(const std::string& text);
// The window's text by WM_GETTEXT (works across processes); empty after 1 s without answer.
std::string WindowText(HWND w);
std::string ClassOf(HWND w);
std::string DescribeWindow(HWND w, int depth, int z);
// w's line, then (children) those of its descendants depth first, each level in Z order.
void ListWindowTree(HWND w, int depth, int z, bool children, std::vector<std::string>& out);
// The top-level windows in Z order; pid 0: of every process.
std::vector<HWND> TopLevelWindows(DWORD pid);
// The items of m, each submenu's items after its own item. Menus of another process
// cannot be read: such a menu lists nothing.
void ListMenu(HMENU m, int depth, std::vector<std::string>& out);

}  // namespace winprobe
