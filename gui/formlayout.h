// The arithmetic of top-level forms, free of Win32 calls so every tree builds and tests it:
// the window, extended and class styles a form's BorderStyle, FormStyle, BorderIcons,
// WindowState, Position and ShowInTaskBar give; the placement of Position 4 and 5; and the
// size and position limits applied to WM_GETMINMAXINFO, WM_SIZING, WM_MOVING and to the
// position of a maximised form. The style values are Win32's (form_win32.cpp checks them
// against the system headers).
#pragma once
#include <stdint.h>

namespace xb {

namespace fs {
constexpr uint32_t kPopup = 0x80000000u, kChild = 0x40000000u, kMinimize = 0x20000000u,
                   kMaximize = 0x01000000u, kCaption = 0x00C00000u, kSysMenu = 0x00080000u,
                   kThickFrame = 0x00040000u, kMinimizeBox = 0x00020000u, kMaximizeBox = 0x00010000u,
                   kModalFrame = 0x00000080u;                       // DS_MODALFRAME
constexpr uint32_t kExDlgModalFrame = 0x1u, kExToolWindow = 0x80u, kExWindowEdge = 0x100u,
                   kExContextHelp = 0x400u, kExAppWindow = 0x40000u;
constexpr uint32_t kClsDblClks = 0x8u, kClsSaveBits = 0x800u, kClsByteAlignWindow = 0x2000u;
constexpr int32_t kUseDefault = (int32_t)0x80000000u;           // CW_USEDEFAULT
}  // namespace fs

enum FormBorderStyle : uint8_t { BS_NONE, BS_SINGLE, BS_SIZEABLE, BS_DIALOG, BS_TOOLWINDOW, BS_SIZETOOLWIN };
enum FormStyleKind : uint8_t { FS_NORMAL, FS_MDICHILD, FS_MDIFORM, FS_STAYONTOP };
enum FormPosition : uint8_t { POS_DESIGNED, POS_DEFAULT, POS_DEFAULTPOSONLY, POS_DEFAULTSIZEONLY,
                              POS_SCREENCENTER, POS_OWNERCENTER };

// What a form's properties say about its window.
struct FormStyleInput {
    uint8_t borderStyle;         // 0-5
    uint8_t formStyle;           // 0-3
    uint8_t position;            // 0-5
    uint8_t windowState;         // 0-2
    bool help, maximize, minimize, systemMenu;   // BorderIcons
    bool showInTaskBar;
    bool hasParent;              // a parent control or a parent window
};

// The creation parameters the form part adjusts; they arrive as the control part made them.
struct FormWindowParams {
    uint32_t style, exStyle, classStyle;
    int32_t x, y, width, height;
    uint8_t windowState;         // the state the window is made in (0 for styles 3-5)
    bool mdiChildProc;           // the class procedure is DefMDIChildProcA
};

// The border style a form's window really gets: an MDI child with style 0 or 3 uses 2.
uint8_t EffectiveBorderStyle(uint8_t borderStyle, uint8_t formStyle);
void ApplyFormStyle(const FormStyleInput& in, FormWindowParams& p);

// ---- placement ----------------------------------------------------------------------------------
struct FormRect {
    int32_t left, top, right, bottom;
};
// The left-top corner centring an outer size on an area; negative coordinates become 0.
void CentreOn(const FormRect& area, int32_t width, int32_t height, int32_t* x, int32_t* y);

// ---- limits -------------------------------------------------------------------------------------
struct FormLimits {
    int32_t MaxHeight, MaxWidth, MinHeight, MinLeft, MinTop, MinWidth;   // 0 = no limit
};
// MINMAXINFO's points, in its order (reserved, max size, max position, min track, max track).
struct FormMinMax {
    int32_t reserved[2], maxSize[2], maxPosition[2], minTrack[2], maxTrack[2];
};
static_assert(sizeof(FormMinMax) == 40, "MINMAXINFO layout");
// Writes the non-zero limits; answers whether any limit is set.
bool ApplyMinMax(const FormLimits& l, FormMinMax* m);
// The rectangle being sized: its left and top are raised to MinLeft and MinTop when set.
void ClampSizing(const FormLimits& l, FormRect* r);
// The rectangle being moved: shifted right or down, size kept, to start at MinLeft/MinTop at least.
void ClampMoving(const FormLimits& l, FormRect* r);
// The bounds of a maximised form on a work area with the frame size (cx, cy).
void MaximisedBounds(const FormLimits& l, const FormRect& work, int32_t cxFrame, int32_t cyFrame,
                     int32_t* x, int32_t* y, int32_t* width, int32_t* height);

}  // namespace xb
