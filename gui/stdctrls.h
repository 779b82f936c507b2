// The simple controls: TLabel, TButton, TSpeedButton, TTimer, TPanel, TImage, TProgressBar and
// TScrollBar. Their native layouts, their virtual-operation tables and classes, and the
// services native owners use (a grid's label, panel and scroll bars, a dialog's label, button
// and image): making a control with its language object, and the setters that must act as the
// scripts' do. Windows only: every file using it ends in _win32.cpp.
#pragma once
#include "gui/control.h"
#include "gui/scrollrules.h"
#include "runtime/extend.h"

namespace xb {

struct TLabel : TWinControl {
    uint8_t Alignment;           // 0 left, 1 right, 2 centred
    int32_t AutoSize;
    uint8_t BorderStyle;         // 0 none, 1 single line
    int32_t Transparent, WordWrap;
};
static_assert(sizeof(TLabel) == sizeof(TWinControl) + 20, "TLabel layout");

struct TButton : TWinControl {
    uint8_t Alignment;           // 0 left, 1 right, 2 centred
    uint8_t ModalResult;         // copied to the form's on every click
    int32_t WordWrap;
};
static_assert(sizeof(TButton) == sizeof(TWinControl) + 8, "TButton layout");

struct TSpeedButton : TButton {
    int32_t pressed;             // the glyph is drawn one pixel lower and to the right
    TPicture* Glyph;             // owned, with its language object
};
static_assert(sizeof(TSpeedButton) == sizeof(TButton) + 8, "TSpeedButton layout");

// The script timer (class TTimer): a hidden window of its own, a child of the application
// window, carrying system timer 1 while Enabled.
struct TTimerControl;
typedef void (*TimerFn)(void* context, TTimerControl* timer);
struct TTimerControl : TWinControl {
    int32_t Interval;            // milliseconds
    TimerFn timerFn;             // the native callback, run before OnTimer
    void* timerContext;
    Item* OnTimer;
};
static_assert(sizeof(TTimerControl) == sizeof(TWinControl) + 16, "TTimer layout");

struct TPanel : TWinControl {
    uint8_t Alignment;           // of the caption: 0 left, 1 right, 2 centred
    uint8_t BevelInner, BevelOuter;  // 0 none, 1 lowered, 2 raised
    int32_t Transparent;
};
static_assert(sizeof(TPanel) == sizeof(TWinControl) + 8, "TPanel layout");

// The picture control (class TImage; graphics.h's TImage is the image object itself).
struct TImageControl : TWinControl {
    int32_t AutoSize, Center, Monochrome, Stretch;
    TPicture* Picture;           // owned, with its language object
};
static_assert(sizeof(TImageControl) == sizeof(TWinControl) + 20, "TImage layout");

struct TProgressBar : TWinControl {
    int32_t Max, Min;
    uint8_t Orientation;         // 0 horizontal, 1 vertical
    int32_t Position, Smooth;
};
static_assert(sizeof(TProgressBar) == sizeof(TWinControl) + 20, "TProgressBar layout");

struct TScrollBar;
typedef void (*ScrollFn)(void* context, TScrollBar* bar, int code);
struct TScrollBar : TWinControl {
    uint8_t Kind;                // 0 horizontal, 1 vertical
    int32_t LargeChange, Max, Min;
    ScrollFn scrollFn;           // the native callback, run before OnScroll
    void* scrollContext;
    int32_t Position, SmallChange;
    Item* OnScroll;
};
static_assert(sizeof(TScrollBar) == sizeof(TWinControl) + 36, "TScrollBar layout");

// ---- classes ----------------------------------------------------------------------------------
extern const WinControlOps kLabelOps, kButtonOps, kSpeedButtonOps, kTimerControlOps, kPanelOps,
    kImageControlOps, kProgressBarOps, kScrollBarOps;
extern GuiClass g_labelClass, g_buttonClass, g_speedButtonClass, g_timerControlClass,
    g_panelClass, g_imageControlClass, g_progressBarClass, g_scrollBarClass;
// TButton's table as TSpeedButton starts from it (a copy made at run time, since kButtonOps is
// another file's dynamically initialised table).
WinControlOps ButtonOpsCopy();
// TButton's WMKEYUP message: every control's key-up, then Enter and Space release the button.
void ButtonMsgKeyUp();

// A control of the class made as `TXxx():Create(owner)` makes it: with its language object,
// constructed on the owner, its window made at once when the owner shows. Null after an error.
TWinControl* NewStdControl(GuiClass& cls, TComponent* owner);

// ---- services -----------------------------------------------------------------------------------
// The label's size from its caption in its font (+5 / +3 with a border), at its position.
void LabelAdjustSize(TLabel* label);
// Erasing a control that draws itself: the themed parent background when `parentBackground`
// and themes are in use under a parent with a theme class, else the control's brush.
void EraseOwnDrawn(TWinControl* c, HDC dc, bool parentBackground);
// The scroll bar's range, page and position at once, limited as the setters limit them
// (`Min`, then `Max`, then `LargeChange`, then `Position`); no event.
void ScrollBarSetParams(TScrollBar* bar, int32_t min, int32_t max, int32_t largeChange,
                        int32_t position);
void ScrollBarSetPosition(TScrollBar* bar, int32_t position);
// The progress bar's range and position.
void ProgressBarSetRange(TProgressBar* bar, int32_t min, int32_t max);
void ProgressBarSetPosition(TProgressBar* bar, int32_t position);
void TimerControlSetInterval(TTimerControl* timer, int32_t interval);

// ---- property handlers shared by the classes --------------------------------------------------
// Getters over a field of the native layout.
template <typename C, typename T, T C::*F> void IntGetter() {
    if (C* c = ReceiverAs<C>()) ReturnLong((int32_t)(c->*F));
}
template <typename C, typename T, T C::*F> void BoolGetter() {
    if (C* c = ReceiverAs<C>()) ReturnLogical((c->*F) != 0);
}
// Setters over a field: a value of the wrong type raises GuiError kind 1 and changes nothing;
// an equal value does nothing; otherwise the field is stored and `changed` runs. The answer is
// the stored value.
template <typename C, typename T, T C::*F, void (*changed)(C*)> void IntSetter() {
    C* c = ReceiverAs<C>();
    int32_t v;
    if (!c || !SetterNumber(&v)) return;
    UnwindScope scope;
    if ((T)v != c->*F) {
        c->*F = (T)v;
        changed(c);
    }
    ReturnLong((int32_t)(c->*F));
}
template <typename C, int32_t C::*F, void (*changed)(C*)> void BoolSetter() {
    C* c = ReceiverAs<C>();
    int32_t v;
    if (!c || !SetterLogical(&v)) return;
    UnwindScope scope;
    v = v != 0;
    if (v != c->*F) {
        c->*F = v;
        changed(c);
    }
    ReturnLogical(c->*F != 0);
}

}  // namespace xb
