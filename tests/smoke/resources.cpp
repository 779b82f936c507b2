// Loads every generated application resource through the Win32 calls the GUI library uses
// and checks its shape, so that a malformed icon, bitmap, cursor or manifest written by
// app/res/make_resources.py fails here rather than as a missing picture in a form.
#include <windows.h>
#include <stdio.h>
#include <initializer_list>

namespace {

// Failures are counted rather than ending the run, so one run reports every bad resource; main
// turns any count into exit code 1.
int failures = 0;

// The error code printed is the thread's last one, so it tells something only when a Win32 call
// has just failed, not after a plain comparison of sizes.
void Check(bool ok, const char* what) {
    if (!ok) {
        printf("FAIL: %s (error %lu)\n", what, GetLastError());
        ++failures;
    }
}

void CheckBitmap(HINSTANCE inst, const char* name, LONG width, LONG height) {
    HBITMAP b = LoadBitmapA(inst, name);
    BITMAP bm = {};
    Check(b && GetObjectA(b, sizeof bm, &bm) == sizeof bm, name);
    // The size is checked only for a bitmap that loaded, so a missing one is reported once.
    if (b) {
        char what[64];
        snprintf(what, sizeof what, "%s is %ldx%ld, not %ldx%ld", name, bm.bmWidth, bm.bmHeight,
                 width, height);
        Check(bm.bmWidth == width && bm.bmHeight == height, what);
        DeleteObject(b);
    }
}

void CheckIcon(HINSTANCE inst, const char* name, int size) {
    HICON icon = (HICON)LoadImageA(inst, name, IMAGE_ICON, size, size, 0);
    ICONINFO ii = {};
    BITMAP bm = {};
    char what[64];
    snprintf(what, sizeof what, "icon group %s at %d", name, size);
    Check(icon && GetIconInfo(icon, &ii), what);
    if (ii.hbmColor) {
        GetObjectA(ii.hbmColor, sizeof bm, &bm);
        Check(bm.bmWidth == size && bm.bmHeight == size, what);
        DeleteObject(ii.hbmColor);
    }
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
    if (icon) DestroyIcon(icon);
}

}  // namespace

int main() {
    HINSTANCE inst = GetModuleHandleA(nullptr);
    for (const char* icon : {"BRENTOVAL", "A"})
        for (int size : {32, 16}) CheckIcon(inst, icon, size);
    CheckBitmap(inst, "HEAD", 16, 16);   // one image of the grid header's image list
    CheckBitmap(inst, "INDEX1", 16, 16);
    CheckBitmap(inst, "INDEX2", 16, 16);

    HCURSOR cursor = LoadCursorA(inst, "crHandPoint");
    ICONINFO ci = {};
    Check(cursor && GetIconInfo(cursor, &ci), "cursor crHandPoint");
    Check(!ci.fIcon && ci.xHotspot == 5 && ci.yHotspot == 0, "crHandPoint hot spot at 5,0");
    if (ci.hbmMask) DeleteObject(ci.hbmMask);
    if (ci.hbmColor) DeleteObject(ci.hbmColor);

    HRSRC manifest = FindResourceA(inst, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    const char* text = manifest ? (const char*)LockResource(LoadResource(inst, manifest)) : nullptr;
    const DWORD size = manifest ? SizeofResource(inst, manifest) : 0;
    Check(text && size > 5 && memcmp(text, "<?xml", 5) == 0, "manifest resource 1");
    Check(text && strstr(text, "Microsoft.Windows.Common-Controls"),
          "manifest asks for common controls 6");

    return failures ? 1 : 0;
}
