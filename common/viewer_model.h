// The viewer's state without any window-system handle: settings, values derived
// from them, the fixed geometry and the transient interaction state. Everything
// here is plain data so that the logic working on it builds and runs natively.
#pragma once

#include <cstdint>

struct Rgb {
    uint8_t r, g, b;
};

struct PixelPoint {
    int32_t x, y;
};

struct PixelRect {
    int32_t left, top, right, bottom;
};

// Packed colour as the drawing interface takes it: R in the low byte.
inline constexpr uint32_t PackColor(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The eight corners of the RGB cube; two corners are adjacent (share a cube
// edge) when their colours differ in exactly one channel.
inline constexpr int32_t cornerColors[8][3] = {
    {0, 0, 0},     {255, 0, 0},   {0, 255, 0},   {0, 0, 255},
    {255, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 255, 255},
};

// The granularities offered by the control panel, as the texts it lists.
inline constexpr int granularityChoiceCount = 7;
inline constexpr wchar_t granularityChoices[granularityChoiceCount][6] = {
    L"   4", L"   6", L"   8", L"  12", L"  16", L"  32", L" 256",
};

// The picked-colour slots. A slot's number is also the interactionMode that
// picks into it and the digit of its settings key.
inline constexpr int pickSlotCount = 4;
inline constexpr int8_t backgroundSlot = 0;
inline constexpr int8_t firstColourSlot = 1;  // colours 1..3 are slots 1..3

// interactionMode is a slot to pick into, or rotateMode, in which clicks turn
// and mirror the cube.
inline constexpr int8_t rotateMode = 4;

inline constexpr bool IsPickMode(int mode) {
    return mode >= backgroundSlot && mode < pickSlotCount;
}

inline constexpr bool IsInteractionMode(int mode) {
    return IsPickMode(mode) || mode == rotateMode;
}

// The cut families, the values of cutMode.
inline constexpr int8_t horizontalCut = 1;
inline constexpr int8_t verticalCut = 2;
inline constexpr int8_t vertexCut = 3;

inline constexpr bool IsCutFamily(int cutMode) {
    return cutMode == horizontalCut || cutMode == verticalCut || cutMode == vertexCut;
}

// The family a cutMode value stands for: any value but the three is taken as
// the horizontal cut.
inline constexpr int8_t CutFamily(int cutMode) {
    return IsCutFamily(cutMode) ? static_cast<int8_t>(cutMode) : horizontalCut;
}

inline constexpr int32_t cutPositionMax = 32767;

// directionCode while the pointer selects no move.
inline constexpr int8_t noDirection = 9;

// The square root of 3 and its half, the factors of the isometric view.
inline constexpr double root3 = 1.7320508075688772;
inline constexpr double halfRoot3 = root3 / 2;

// The gradient strip's columns, x from stripLeft up to stripRight (exclusive).
inline constexpr int32_t stripLeft = 488;
inline constexpr int32_t stripRight = 504;

struct ViewerModel {
    // Settings (persisted).
    int16_t granularity = 8;
    int8_t interactionMode = firstColourSlot;
    int8_t cutMode = horizontalCut;
    int32_t cutPosition = 0;     // 0..32767, 0 uncut
    int8_t brightnessCorrection = 0;
    int8_t orientation[8] = {};  // slot -> corner index into cornerColors
    Rgb pickedColors[pickSlotCount] = {};

    // Derived from the settings by DeriveGeometry.
    double cellStep = 0.0;
    int32_t dotRadius = 0;
    double axisVectors[3][3] = {};  // [axis a,b,c][R,G,B] change per lattice step

    // The canvas pixel at which the origin corner is drawn.
    PixelPoint cubeCenter = {240, 256};
    // The strip band being filled while a frame is drawn.
    PixelRect stripRect = {stripLeft, 0, stripRight, 0};
    // The move a click would apply, from the last pointer move.
    int8_t directionCode = 0;
};

// v rounded half away from zero, then truncated toward zero.
inline int32_t RoundHalfAwayFromZero(double v) {
    return static_cast<int32_t>(v > 0.0 ? v + 0.5 : v - 0.5);
}

inline double CellStepFor(int granularity) {
    return 180.0 / (granularity - 1);
}

inline int32_t DotRadiusFor(double cellStep) {
    return RoundHalfAwayFromZero(cellStep * 0.7071067811865476);
}

// The value a granularityChoices entry spells (leading blanks skipped).
int GranularityChoiceValue(int index);

bool IsOfferedGranularity(int granularity);

// True when orientation is a permutation of 0..7 under which corners s and t
// are adjacent exactly when corners orientation[s] and orientation[t] are:
// one of the 48 turns and mirror images of the cube.
bool IsCubeSymmetry(const int8_t orientation[8]);

void SetIdentityOrientation(int8_t orientation[8]);
void SetDefaultPickedColors(Rgb pickedColors[pickSlotCount]);

// Recomputes model.axisVectors from model.orientation, cornerColors and
// model.granularity: row k (axis a, b, c) is the colour of the corner in slot
// 6 - k minus the colour of the corner in slot 7, per channel, divided by
// N - 1 in double precision.
// Preconditions: granularity >= 2 and every orientation entry in 0..7, as the
// settings reader and the turns keep them.
void ComputeAxisVectors(ViewerModel& model);

// Recomputes everything that follows from granularity and orientation:
// cellStep, dotRadius and axisVectors. Whoever changes either calls it before
// the next frame.
void DeriveGeometry(ViewerModel& model);

// "%02x %02x %02x" upper-cased, e.g. "FA 0A 5A"; always 8 characters.
inline constexpr int hexColorTextSize = 16;
void FormatHexColorText(Rgb color, wchar_t text[hexColorTextSize]);
