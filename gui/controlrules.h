// The portable rules of controls: the accelerator character of a caption and the alignment
// pass that lays windowed children out in their parent's client rectangle. Built in every
// tree; the windowed code (gui/wincontrol_win32.cpp) applies what these answer.
#pragma once
#include <stdint.h>

namespace xb {

// The upper-cased character after the first single '&' of text (a doubled "&&" is skipped as a
// pair), or 0.
uint8_t AcceleratorOf(const char* text);

struct AlignRect {
    int32_t left, top, right, bottom;
};
static_assert(sizeof(AlignRect) == 16, "AlignRect layout");

// What the alignment pass knows of a child.
struct AlignChild {
    uint8_t align;               // 0 none, 1 top, 2 bottom, 3 left, 4 right, 5 client, other: none
    uint8_t visible, hasWindow, aligning;
    int32_t width, height;
};
static_assert(sizeof(AlignChild) == 12, "AlignChild layout");

enum AlignAction : uint8_t { AA_SKIP, AA_PLACE, AA_NONE_HOOK };
struct AlignStep {
    AlignAction action;
    AlignRect bounds;            // for AA_PLACE
};

// Visits the children in order within *area (which shrinks as edges are taken) and writes one
// step per visited child into steps; answers how many were visited (the pass ends early at a
// client-aligned child, and at a visible child once the area is empty).
int32_t AlignPass(AlignRect* area, const AlignChild* children, int32_t count, AlignStep* steps);

}  // namespace xb
