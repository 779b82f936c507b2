// TMainMenu and TPopupMenu: a menu built by BeginMenu, MenuItem, Separator and EndMenu into its
// Win32 menus in batches, the items' captions, states and bitmaps, owner-drawn measuring and
// drawing before version 6, the services forms and controls route menu messages to (commands,
// shortcuts, menu characters, the selected item's hint), Popup, and a destroyed menu leaving
// every form and control that showed it.
#include "gui/menu.h"
#include "gui/application.h"
#include "gui/applicationrules.h"
#include "gui/form.h"
#include "gui/menurules.h"
#include "lang/nation.h"
#include "print/color.h"
#include "runtime/extend.h"
#include "runtime/memory.h"
#include "runtime/raise.h"
#include <string.h>

namespace xb {

// The colours of owner-drawn items, in the colour coding (system colour n is -(n + 1)).
static const int32_t kMenuColor = -(COLOR_MENU + 1), kMenuText = -(COLOR_MENUTEXT + 1),
                     kHighlight = -(COLOR_HIGHLIGHT + 1), kHighlightText = -(COLOR_HIGHLIGHTTEXT + 1),
                     kGrayText = -(COLOR_GRAYTEXT + 1), kBtnHighlight = -(COLOR_BTNHIGHLIGHT + 1),
                     kBtnShadow = -(COLOR_BTNSHADOW + 1);
static const int32_t kGlyphTransparent = 0x008080;

// ---- process-wide values, read at first need ------------------------------------------------

static int32_t CheckWidth() {
    static int32_t w = GetSystemMetrics(SM_CXMENUCHECK);
    return w;
}
static int32_t CheckHeight() {
    static int32_t h = GetSystemMetrics(SM_CYMENUCHECK);
    return h;
}
static HFONT MenuFont() { return g_screen ? g_screen->menuFont : (HFONT)GetStockObject(SYSTEM_FONT); }
static int32_t ItemHeight() {
    static int32_t h = -1;
    if (h < 0) {
        LOGFONTA lf = {};
        GetObjectA(MenuFont(), sizeof lf, &lf);
        h = OwnerDrawnHeight(lf.lfHeight);
    }
    return h;
}
static bool Version6() { return g_application && g_application->version6; }

// The width of a text in the menu font, as DrawTextA measures it on one screen-wide line.
static int32_t TextWidth(const char* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, MenuFont());
    RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), 0};
    DrawTextA(dc, text, -1, &r, DT_CALCRECT | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return r.right - r.left;
}

// ---- items ----------------------------------------------------------------------------------

static void DestroyItem(TObject* self) {
    TMenuItem* it = static_cast<TMenuItem*>(self);
    HeldRelease(&it->action);
    FreeMemory(it->Caption);
    FreeMemory(it->hint);
    it->Caption = it->hint = nullptr;
    if (it->bitmap) DeleteObject(it->bitmap);
    it->bitmap = nullptr;
    kComponentOps.destroy(self);
}

static ComponentOps ItemOps() {
    ComponentOps o = kComponentOps;
    o.parent = &kComponentOps;
    o.className = "TMenuItem";
    o.destroy = DestroyItem;
    return o;
}
static const ComponentOps kMenuItemOps = ItemOps();

// A constructed item owned by the menu (so the menu's destruction frees it), in its item list.
static TMenuItem* NewItem(TMenu* m, const char* caption) {
    TMenuItem* it = static_cast<TMenuItem*>(NewNative(&kMenuItemOps, sizeof(TMenuItem)));
    kMenuItemOps.create(it, m);
    it->constructed = 1;
    it->Caption = StrCopy(nullptr, caption);
    it->hint = StrCopy(nullptr, "");
    it->Enabled = 1;
    ListAdd(m->items, it);
    return it;
}

static bool IsMain(const TMenu* m) { return m->kind.IsMainMenu != 0; }
// An entry of the menu bar: the first level of a main menu.
static bool OnBar(const TMenu* m, const TMenuItem* it) { return IsMain(m) && it->menu == m->Handle; }

// The Win32 text of a plain item: the caption alone for sub-menu entries and menu-bar entries,
// else caption, tab and shortcut text.
static char* PlainText(const TMenu* m, const TMenuItem* it) {
    char* text = StrCopy(nullptr, it->Caption);
    if (it->subMenu || OnBar(m, it)) return text;
    char shortcut[kShortcutTextSize];
    ShortcutText(it->shortcut, shortcut, sizeof shortcut);
    return StrAppend(StrAppend(text, "\t"), shortcut);
}

// The item's position in its Win32 menu (sub-menu entries by their sub-menu), or -1.
static int PositionOf(const TMenuItem* it) {
    if (!it->menu) return -1;
    const int n = GetMenuItemCount(it->menu);
    for (int i = 0; i < n; i++) {
        if (it->subMenu ? GetSubMenu(it->menu, i) == it->subMenu
                        : it->command && GetMenuItemID(it->menu, i) == it->command)
            return i;
    }
    return -1;
}

// Raises the parent's widest caption and shortcut text by the item's.
static void MeasureInto(TMenuItem* parent, const TMenuItem* it) {
    const int32_t w = TextWidth(it->Caption);
    if (w > parent->widestCaption) parent->widestCaption = w;
    if (it->shortcut) {
        char shortcut[kShortcutTextSize];
        ShortcutText(it->shortcut, shortcut, sizeof shortcut);
        const int32_t s = TextWidth(shortcut);
        if (s > parent->widestShortcut) parent->widestShortcut = s;
    }
}

// The pending items of the current level appended to its Win32 menu, but `except` (the entry
// that gets a sub-menu); the pending list is emptied.
static void AppendPending(TMenu* m, TMenuItem* except) {
    TMenuItem* p = m->current;
    for (int32_t i = 0; i < m->pending->count; i++) {
        TMenuItem* it = static_cast<TMenuItem*>(m->pending->items[i]);
        if (it == except) continue;
        it->parentItem = p;
        it->menu = p->subMenu;
        if (!*it->Caption) {
            p->hasSeparator = 1;
            AppendMenuA(p->subMenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        MeasureInto(p, it);
        if (it->bitmap) p->hasBitmaps = 1;
        const bool plain = OnBar(m, it) || Version6();
        UINT flags = plain ? MF_STRING : MF_OWNERDRAW;
        if (!it->Enabled) flags |= MF_DISABLED | MF_GRAYED;
        if (it->Checked) flags |= MF_CHECKED;
        it->command = m->nextCommand++;
        if (plain) {
            char* text = PlainText(m, it);
            AppendMenuA(p->subMenu, flags, it->command, text);
            FreeMemory(text);
        } else {
            AppendMenuA(p->subMenu, flags, it->command, (LPCSTR)it->Caption);
        }
        if (it->bitmap) SetMenuItemBitmaps(p->subMenu, it->command, MF_BYCOMMAND, it->bitmap, it->bitmap);
    }
    ListClear(m->pending);
}

// ---- bitmaps ----------------------------------------------------------------------------------

// A bitmap of the program's resources, else of the system's.
static HBITMAP ResourceBitmap(LPCSTR name) {
    HBITMAP b = LoadBitmapA(GetModuleHandleA(nullptr), name);
    return b ? b : LoadBitmapA(nullptr, name);
}

// MenuItem's bitmap argument: a file when the string looks like a path, else (or when that
// fails) a resource by name; a number is a resource identifier. Null when nothing loads.
static HBITMAP LoadItemBitmap(uint16_t n) {
    if (const char* s = ParamString(n)) {
        if (!*s) return nullptr;
        if (strpbrk(s, ":.\\"))
            if (HBITMAP b = (HBITMAP)LoadImageA(nullptr, s, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
                return b;
        return ResourceBitmap(s);
    }
    if (ParamItem(n, M_NUMERIC)) {
        const int32_t id = ParamLong(n);
        return id ? ResourceBitmap(MAKEINTRESOURCEA(id)) : nullptr;
    }
    return nullptr;
}

// From version 6 on the item shows the bitmap itself: its transparent colour becomes the
// menu colour. The drawing size stays within the check-mark metrics.
static void TakeBitmap(TMenuItem* it, HBITMAP b) {
    if (!b) return;
    if (Version6()) {
        HBITMAP copy = ReplaceColor(b, kGlyphTransparent, kMenuColor);
        DeleteObject(b);
        b = copy;
        if (!b) return;
    }
    BITMAP bm = {};
    GetObjectA(b, sizeof bm, &bm);
    it->bitmap = b;
    it->bitmapWidth = (uint16_t)(bm.bmWidth < CheckWidth() ? bm.bmWidth : CheckWidth());
    it->bitmapHeight = (uint16_t)(bm.bmHeight < CheckHeight() ? bm.bmHeight : CheckHeight());
}

// ---- the menu object --------------------------------------------------------------------------

static void CreateMenuObject(TObject* self, TObject* owner) {
    TMenu* m = static_cast<TMenu*>(self);
    kComponentOps.create(self, owner);
    m->Handle = IsMain(m) ? CreateMenu() : CreatePopupMenu();
    m->items = NewList();
    m->pending = NewList();
    m->users = NewList();
    m->nextCommand = 1;
}
static void MainMenuCreate(TObject* self, TObject* owner) {
    self->kind.IsMainMenu = 1;
    CreateMenuObject(self, owner);
}
static void PopupMenuCreate(TObject* self, TObject* owner) {
    self->kind.IsPopupMenu = 1;
    CreateMenuObject(self, owner);
    static_cast<TMenu*>(self)->nextCommand = 0x8000;
}

static void ForgetInForm(TForm* f, TMenu* m) {
    if (f->Menu == m) {
        if (f->Handle && GetMenu(f->Handle) == m->Handle) SetMenu(f->Handle, nullptr);
        f->Menu = nullptr;
    }
    if (f->shownPopup == m) f->shownPopup = nullptr;
}

// A menu being destroyed leaves every form (its Menu, its shown popup) that refers to it: the
// screen's forms, its own form and its owner's form; and every control naming it as its
// PopupMenu, with or without a form.
static void DetachMenu(TMenu* m) {
    for (int32_t i = 0; i < m->users->count; i++)
        static_cast<TWinControl*>(m->users->items[i])->PopupMenu = nullptr;
    ListClear(m->users);
    for (int32_t i = 0; g_screen && g_screen->Forms && i < g_screen->Forms->count; i++)
        ForgetInForm(static_cast<TForm*>(g_screen->Forms->items[i]), m);
    if (m->form) ForgetInForm(m->form, m);
    if (m->Owner && m->Owner->kind.IsControl)
        if (TForm* f = FormOf(static_cast<TControl*>(m->Owner)))
            ForgetInForm(f, m);
    m->form = nullptr;
    m->window = nullptr;
}

static void DestroyMenuObject(TObject* self) {
    TMenu* m = static_cast<TMenu*>(self);
    DetachMenu(m);
    if (m->Handle) DestroyMenu(m->Handle);   // its sub-menus with it
    m->Handle = nullptr;
    kComponentOps.destroy(self);              // the items, owned
    DestroyNative(m->items);
    DestroyNative(m->pending);
    DestroyNative(m->users);
    m->items = m->pending = m->users = nullptr;
}

TForm* MenuForm(TObject* menu) { return menu ? static_cast<TMenu*>(menu)->form : nullptr; }

void MenuSetForm(TObject* menu, TForm* form, HWND window) {
    if (!menu) return;
    TMenu* m = static_cast<TMenu*>(menu);
    m->form = form;
    m->window = form ? window : nullptr;
}

// ---- lookups ------------------------------------------------------------------------------------

// The item a script names by its handle: only the menu's own items; 0 and others are none.
static TMenuItem* ItemParam(TMenu* m, uint16_t n) {
    const uint32_t h = (uint32_t)ParamLong(n);
    if (!h) return nullptr;
    for (int32_t i = 0; i < m->items->count; i++)
        if ((uint32_t)(uintptr_t)m->items->items[i] == h) return static_cast<TMenuItem*>(m->items->items[i]);
    return nullptr;
}

static TMenuItem* ByCommand(TMenu* m, UINT id) {
    if (!id) return nullptr;
    for (int32_t i = 0; i < m->items->count; i++) {
        TMenuItem* it = static_cast<TMenuItem*>(m->items->items[i]);
        if (it->command == id) return it;
    }
    return nullptr;
}

static TMenuItem* BySubMenu(TMenu* m, HMENU h) {
    if (!h) return nullptr;
    for (int32_t i = 0; i < m->items->count; i++) {
        TMenuItem* it = static_cast<TMenuItem*>(m->items->items[i]);
        if (it->subMenu == h) return it;
    }
    return nullptr;
}

// The menu of a routed message: null once destroyed.
static TMenu* Live(TObject* o) { return o && !o->destroyed && o->constructed ? static_cast<TMenu*>(o) : nullptr; }

// Chooses an item: its block with the menu, when it is enabled and has one. The block may
// destroy the menu or its form: nothing of the item is touched after it.
static void Choose(TMenu* m, TMenuItem* it) {
    if (it->Enabled && it->action) KeepUnwind(EventEval(it->action, m));
}

// ---- building -----------------------------------------------------------------------------------

static TMenu* Self() { return ReceiverAs<TMenu>(); }

static bool Accepted(TMenu* m, MenuCall call) {
    return MenuCallAccepted(call, m->items->count > 0, m->current != nullptr, m->lastAdded != nullptr);
}

static void Msg_BEGINMENU() {
    TMenu* m = Self();
    if (!m) return;
    ReturnItem()->type = T_NIL;
    if (!Accepted(m, MC_BEGIN)) return;
    m->depth++;
    TMenuItem* level;
    if (TMenuItem* l = m->lastAdded) {
        AppendPending(m, l);
        TMenuItem* p = m->current;
        l->parentItem = p;
        l->subMenu = CreatePopupMenu();
        UINT flags = MF_POPUP | (l->Enabled ? 0 : MF_DISABLED | MF_GRAYED);
        AppendMenuA(p->subMenu, flags, (UINT_PTR)l->subMenu, l->Caption);
        l->menu = p->subMenu;
        m->lastAdded = nullptr;
        level = l;
    } else {
        level = NewItem(m, "");
        level->subMenu = m->Handle;
    }
    m->current = level;
}

static void Msg_ENDMENU() {
    TMenu* m = Self();
    if (!m) return;
    ReturnItem()->type = T_NIL;
    if (!Accepted(m, MC_END)) return;
    m->depth--;
    AppendPending(m, nullptr);
    TMenuItem* p = m->current;
    if (IsMain(m)) {
        if (m->depth == 1) p->subMenuFlag = 1;
        const int n = GetMenuItemCount(p->subMenu);
        for (int i = 0; i < n && !p->subMenuFlag; i++)
            if (GetMenuItemID(p->subMenu, i) == (UINT)-1) p->subMenuFlag = 1;
    }
    m->current = p->parentItem;
    m->lastAdded = nullptr;
}

// MenuItem(caption, hint, block, enabled, checked, reserved, shift, ctrl, alt, key, bitmap) and
// Separator(): the new item's handle, 0 when no level is open.
static void AddItem(bool separator) {
    TMenu* m = Self();
    if (!m) return;
    if (!Accepted(m, MC_ITEM)) {
        ReturnLong(0);
        return;
    }
    const char* caption = separator ? "" : ParamString(1);
    TMenuItem* it = NewItem(m, caption ? caption : "");
    if (!separator) {
        if (const char* hint = ParamString(2)) it->hint = StrCopy(it->hint, hint);
        if (Item* block = ParamItem(3, T_BLOCK)) HeldSet(&it->action, block);
        it->Enabled = ParamItem(4, T_LOGICAL) ? ParamLogical(4) : 1;
        it->Checked = ParamLogical(5);
        const bool shift = ParamLogical(7), ctrl = ParamLogical(8), alt = ParamLogical(9);
        int32_t key = 0;
        if (const char* k = ParamString(10)) key = UpperByte((uint8_t)k[0]);
        else if (ParamItem(10, M_NUMERIC)) key = ParamLong(10);
        it->accelerator = AcceleratorOf(it->Caption);
        it->shortcut = ShortcutCode(key, shift, ctrl, alt);
        TakeBitmap(it, LoadItemBitmap(11));
        if (IsMain(m) && m->depth == 1 && !shift && !ctrl && !alt && it->accelerator)
            it->shortcut = it->accelerator + kShortcutAlt;
    }
    ListAdd(m->pending, it);
    m->lastAdded = it;
    ReturnLong((int32_t)(uintptr_t)it);
}
static void Msg_MENUITEM() { AddItem(false); }
static void Msg_SEPARATOR() { AddItem(true); }

// ---- item properties ------------------------------------------------------------------------------

// The Win32 item after a state change; a menu-bar entry redraws the bar.
static void UpdateState(TMenu* m, TMenuItem* it) {
    const int pos = PositionOf(it);
    if (pos < 0) return;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE;
    info.fState = (it->Enabled ? 0 : MFS_DISABLED) | (it->Checked ? MFS_CHECKED : 0);
    SetMenuItemInfoA(it->menu, (UINT)pos, TRUE, &info);
    if (OnBar(m, it) && m->window) DrawMenuBar(m->window);
}

// After a new caption: the accelerator, the widths of its level and the Win32 text (the caption
// an owner-drawn item draws is read from the item itself).
static void UpdateCaption(TMenu* m, TMenuItem* it) {
    it->accelerator = AcceleratorOf(it->Caption);
    if (TMenuItem* p = it->parentItem) {
        p->widestCaption = p->widestShortcut = 0;
        for (int32_t i = 0; i < m->items->count; i++) {
            TMenuItem* k = static_cast<TMenuItem*>(m->items->items[i]);
            if (k->parentItem == p && k->command) MeasureInto(p, k);
        }
    }
    const int pos = PositionOf(it);
    if (pos < 0) return;
    MENUITEMINFOA info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoA(it->menu, (UINT)pos, TRUE, &info);
    char* text = nullptr;
    if (info.fType & MFT_OWNERDRAW) {
        info.fMask = MIIM_DATA;
        info.dwItemData = (ULONG_PTR)it->Caption;
    } else {
        text = PlainText(m, it);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text;
    }
    SetMenuItemInfoA(it->menu, (UINT)pos, TRUE, &info);
    FreeMemory(text);
    if (OnBar(m, it) && m->window) DrawMenuBar(m->window);
}

static void Msg_GETCAPTION() {
    TMenu* m = Self();
    if (!m) return;
    if (TMenuItem* it = ItemParam(m, 1)) ReturnString(it->Caption);
    else ReturnItem()->type = T_NIL;
}

template <int32_t TMenuItem::*F> void StateGetter() {
    TMenu* m = Self();
    if (!m) return;
    if (TMenuItem* it = ItemParam(m, 1)) ReturnLogical(it->*F != 0);
    else ReturnItem()->type = T_NIL;
}

static void Msg_SETCAPTION() {
    TMenu* m = Self();
    if (!m) return;
    ReturnItem()->type = T_NIL;
    TMenuItem* it = ItemParam(m, 1);
    if (!it) return;
    const char* text = ParamString(2);
    if (!text) {
        GuiError(1, 2);
        return;
    }
    it->Caption = StrCopy(it->Caption, text);
    UpdateCaption(m, it);
}

template <int32_t TMenuItem::*F> void StateSetter() {
    TMenu* m = Self();
    if (!m) return;
    ReturnItem()->type = T_NIL;
    TMenuItem* it = ItemParam(m, 1);
    if (!it) return;
    if (!ParamItem(2, T_LOGICAL)) {
        GuiError(1, 2);
        return;
    }
    it->*F = ParamLogical(2);
    UpdateState(m, it);
}

static void Msg_HANDLE() {
    if (TMenu* m = Self()) ReturnLong((int32_t)(uintptr_t)m->Handle);
}

// Popup(x, y): at a point of the client area of the form of the menu's owner control.
static void Msg_POPUP() {
    TMenu* m = Self();
    if (!m) return;
    ReturnItem()->type = T_NIL;
    if (!m->Owner || !m->Owner->kind.IsControl) return;
    TForm* f = FormOf(static_cast<TControl*>(m->Owner));
    if (!f || !f->Handle) return;
    POINT p = {ParamLong(1), ParamLong(2)};
    ClientToScreen(f->Handle, &p);
    f->shownPopup = m;
    UnwindScope resume;
    TrackPopupMenu(m->Handle, TPM_RIGHTBUTTON, p.x, p.y, 0, f->Handle, nullptr);
}

static const Message kMenuMessages[] = {
    {"BEGINMENU", Msg_BEGINMENU},
    {"MENUITEM", Msg_MENUITEM},
    {"SEPARATOR", Msg_SEPARATOR},
    {"ENDMENU", Msg_ENDMENU},
    {"GETCAPTION", Msg_GETCAPTION},
    {"GETCHECKED", StateGetter<&TMenuItem::Checked>},
    {"GETENABLED", StateGetter<&TMenuItem::Enabled>},
    {"SETCAPTION", Msg_SETCAPTION},
    {"SETCHECKED", StateSetter<&TMenuItem::Checked>},
    {"SETENABLED", StateSetter<&TMenuItem::Enabled>},
    {"HANDLE", Msg_HANDLE},
    {"_HANDLE", RaiseReadOnlyError},
};
static const Message kPopupMessages[] = {
    {"POPUP", Msg_POPUP},
};

static ComponentOps MenuOps(const ObjectOps* parent, const char* name,
                            void (*create)(TObject*, TObject*), const Message* messages,
                            uint16_t count) {
    ComponentOps o = kComponentOps;
    o.parent = parent;
    o.className = name;
    o.create = create;
    o.destroy = DestroyMenuObject;
    o.messages = messages;
    o.messageCount = count;
    return o;
}
static const ComponentOps kMenuOps =
    MenuOps(&kComponentOps, "TMenu", CreateMenuObject, kMenuMessages, CountOf(kMenuMessages));
static const ComponentOps kMainMenuOps = MenuOps(&kMenuOps, "TMainMenu", MainMenuCreate, nullptr, 0);
static const ComponentOps kPopupMenuOps =
    MenuOps(&kMenuOps, "TPopupMenu", PopupMenuCreate, kPopupMessages, CountOf(kPopupMessages));

static void Native_TMAINMENU() { ClassFunction(g_mainMenuClass); }
static void Native_TPOPUPMENU() { ClassFunction(g_popupMenuClass); }
GuiClass g_mainMenuClass = {&kMainMenuOps, sizeof(TMenu), Native_TMAINMENU, 0, nullptr};
GuiClass g_popupMenuClass = {&kPopupMenuOps, sizeof(TMenu), Native_TPOPUPMENU, 0, nullptr};

XB_SYMBOLS SymbolRecord kMenuNatives[] = {
    {}, {"TMAINMENU", 0, {Native_TMAINMENU}}, {"TPOPUPMENU", 0, {Native_TPOPUPMENU}}};

// ---- owner drawing --------------------------------------------------------------------------------

static void DrawTexts(HDC dc, const TMenuItem* it, const char* shortcut, RECT r, UINT format) {
    DrawTextA(dc, it->Caption, -1, &r, format);
    if (!it->shortcut) return;
    r.left += it->parentItem->widestCaption + 14;
    DrawTextA(dc, shortcut, -1, &r, format);
}

static void DrawItem(const TMenuItem* it, const DRAWITEMSTRUCT* dis) {
    const TMenuItem* p = it->parentItem;
    HDC dc = dis->hDC;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool grayed = (dis->itemState & ODS_GRAYED) != 0;
    const int32_t back = selected ? kHighlight : kMenuColor;
    const COLORREF oldText = SetTextColor(dc, ResolveColor(selected ? kHighlightText : kMenuText));
    const COLORREF oldBack = SetBkColor(dc, ResolveColor(back));
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &dis->rcItem, "", 0, nullptr);
    int x = dis->rcItem.left + (p->hasBitmaps ? 7 : 0);
    int top = dis->rcItem.top;
    if (it->Checked && g_screen && g_screen->checkMark)
        DrawGlyph(dc, g_screen->checkMark, nullptr, x + 2, top + 2, g_screen->checkWidth,
                  g_screen->checkHeight, back, kGlyphTransparent, grayed);
    if (it->bitmap)
        DrawGlyph(dc, it->bitmap, nullptr, dis->rcItem.left, top, it->bitmapWidth, it->bitmapHeight,
                  back, kGlyphTransparent, grayed);
    top += 1;
    x += CheckWidth() + 4;
    char shortcut[kShortcutTextSize];
    ShortcutText(it->shortcut, shortcut, sizeof shortcut);
    const UINT format = DT_EXPANDTABS | DT_SINGLELINE | (dis->itemState & ODS_NOACCEL ? DT_HIDEPREFIX : 0);
    HGDIOBJ oldFont = SelectObject(dc, MenuFont());
    const RECT area = {x, top, dis->rcItem.right, dis->rcItem.bottom};
    int oldMode = 0;
    if (grayed && selected) {
        SetTextColor(dc, ResolveColor(kGrayText));
    } else if (grayed) {
        SetTextColor(dc, ResolveColor(kBtnHighlight));
        DrawTexts(dc, it, shortcut, {area.left + 1, area.top + 1, area.right + 1, area.bottom + 1}, format);
        SetTextColor(dc, ResolveColor(kBtnShadow));
        oldMode = SetBkMode(dc, TRANSPARENT);
    }
    DrawTexts(dc, it, shortcut, area, format);
    if (oldMode) SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
}

// ---- the services forms and controls route messages to ----------------------------------------

static bool ServeCommand(TObject* menu, WPARAM w) {
    TMenu* m = Live(menu);
    TMenuItem* it = m ? ByCommand(m, LOWORD(w)) : nullptr;
    if (!it) return false;
    Choose(m, it);
    return true;
}

// The first item in creation order with the key's code is chosen, enabled or not; an entry that
// opens a sub-menu is left to the system, which opens it.
static bool ServeShortcut(TObject* menu, WPARAM key, bool alt, bool ctrl, bool shift) {
    TMenu* m = Live(menu);
    const int32_t code = ShortcutCode((int32_t)key, shift, ctrl, alt);
    if (!m || !code) return false;
    for (int32_t i = 0; i < m->items->count; i++) {
        TMenuItem* it = static_cast<TMenuItem*>(m->items->items[i]);
        if (it->shortcut != code) continue;
        if (it->subMenu) return false;
        Choose(m, it);
        return true;
    }
    return false;
}

static bool ServeDraw(TObject* menu, const DRAWITEMSTRUCT* dis) {
    TMenu* m = Live(menu);
    TMenuItem* it = m ? ByCommand(m, dis->itemID) : nullptr;
    if (!it || !it->parentItem || (HMENU)dis->hwndItem != it->menu) return false;
    if (dis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) DrawItem(it, dis);
    return true;
}

static bool ServeMeasure(TObject* menu, MEASUREITEMSTRUCT* mis) {
    TMenu* m = Live(menu);
    TMenuItem* it = m ? ByCommand(m, mis->itemID) : nullptr;
    if (!it || !it->parentItem) return false;
    const TMenuItem* p = it->parentItem;
    mis->itemWidth = (UINT)OwnerDrawnWidth({CheckWidth(), p->widestCaption, p->widestShortcut,
                                            p->hasBitmaps != 0, p->hasSeparator != 0, IsMain(m),
                                            p->subMenuFlag != 0});
    mis->itemHeight = (UINT)ItemHeight();
    return true;
}

// WM_MENUCHAR of one of the menu's Win32 menus: the first enabled item there whose accelerator
// is the character runs (MNC_EXECUTE); none answers 0.
static bool ServeMenuChar(TObject* menu, WPARAM w, LPARAM l, LRESULT* result) {
    TMenu* m = Live(menu);
    HMENU h = (HMENU)l;
    if (!m || !BySubMenu(m, h)) return false;
    const uint8_t ch = UpperByte((uint8_t)LOWORD(w));
    *result = 0;
    const int n = GetMenuItemCount(h);
    for (int i = 0; i < n; i++) {
        const UINT id = GetMenuItemID(h, i);
        TMenuItem* it = id && id != (UINT)-1 ? ByCommand(m, id) : nullptr;
        if (it && it->Enabled && it->accelerator == ch) {
            *result = MAKELRESULT(i, MNC_EXECUTE);
            break;
        }
    }
    return true;
}

// WM_MENUSELECT: the selected item's long hint, when the item is one of the menu's.
static bool ServeSelect(TObject* menu, WPARAM w, LPARAM l, const char** longHint) {
    TMenu* m = Live(menu);
    HMENU h = (HMENU)l;
    const UINT flags = HIWORD(w);
    if (!m || !h || flags == 0xFFFF) return false;
    TMenuItem* it = flags & MF_POPUP ? BySubMenu(m, GetSubMenu(h, LOWORD(w))) : ByCommand(m, LOWORD(w));
    if (!it || it->menu != h) return false;
    size_t shortLength;
    HintParts(it->hint, &shortLength, longHint);
    return true;
}

static HMENU ServeHandle(TObject* menu) {
    TMenu* m = Live(menu);
    return m ? m->Handle : nullptr;
}

static void ServeNamed(TObject* menu, TWinControl* c, bool on) {
    TMenu* m = Live(menu);
    if (!m) return;
    if (!on) ListRemove(m->users, c);
    else if (ListIndexOf(m->users, c) < 0) ListAdd(m->users, c);
}

static const MenuServices kMenuServices = {ServeCommand,  ServeDraw,   ServeMeasure, ServeMenuChar,
                                           ServeSelect,   ServeShortcut, ServeHandle, ServeNamed};
const MenuServices* g_menus = &kMenuServices;

}  // namespace xb
