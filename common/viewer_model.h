// The viewer's state without any window-system handle: settings, values derived
// from them, the fixed geometry and the transient interaction state. Everything
// here is plain data so that the logic working on it builds and runs natively.
#pragma once

#include <cstdint>

#include "common/display_scale.h"
#include "common/pixels.h"
#include "common/recent_colours.h"
#include "common/rgb.h"

// Packed colour as the drawing interface takes it: R in the low byte (a
// COLORREF's order). Every packing and unpacking of a colour goes through these.
inline constexpr uint32_t PackColour(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

inline constexpr uint32_t PackColour(Rgb colour) {
    return PackColour(colour.r, colour.g, colour.b);
}

// The colour of a packed value; the top byte counts for nothing.
inline constexpr Rgb UnpackColour(uint32_t packed) {
    return {static_cast<uint8_t>(packed & 0xFFu), static_cast<uint8_t>((packed >> 8) & 0xFFu),
            static_cast<uint8_t>((packed >> 16) & 0xFFu)};
}

// A packed colour as a 32-bit DIB pixel (blue in the low byte), and a DIB
// pixel as a packed colour: the same swap of the low and the third byte.
inline constexpr uint32_t SwapRedAndBlue(uint32_t colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// The eight corners of the RGB cube; two corners are adjacent (share a cube
// edge) when their colours differ in exactly one channel.
inline constexpr int32_t cornerColors[8][3] = {
    {0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 255, 255},
};

// The granularities offered by the control panel, in the order it lists them.
inline constexpr int16_t granularityChoices[] = {4, 6, 8, 12, 16, 32, 256};
inline constexpr int granularityChoiceCount = sizeof granularityChoices / sizeof granularityChoices[0];

// The picked-colour slots. A slot's number is also the interactionMode that
// picks into it and the digit of its settings key.
inline constexpr int pickSlotCount = 4;
inline constexpr int8_t backgroundSlot = 0;
inline constexpr int8_t firstColourSlot = 1;  // colours 1..3 are slots 1..3

// Each slot's label, as its pick target button shows it: 背景, 色１, 色２, 色３.
inline constexpr const char16_t* slotLabels[pickSlotCount] = {u"\u80cc\u666f", u"\u8272\uff11", u"\u8272\uff12",
                                                              u"\u8272\uff13"};

// interactionMode is a slot to pick into, or rotateMode, in which clicks turn
// and mirror the cube.
inline constexpr int8_t rotateMode = 4;

inline constexpr bool IsPickMode(int mode) {
    return mode >= backgroundSlot && mode < pickSlotCount;
}

// The pick target after a right click or Shift+Enter: background -> colour 1
// -> colour 2 -> colour 3 -> background. rotateMode is returned unchanged.
inline constexpr int8_t NextPickTarget(int8_t interactionMode) {
    if (!IsPickMode(interactionMode)) return interactionMode;
    return static_cast<int8_t>((interactionMode + 1) % pickSlotCount);
}

// cutMode counts the cut families from 1 (common/cut_families.h); the first,
// the horizontal cut, is the one a process starts with.
inline constexpr int8_t horizontalCut = 1;

// The cut slider runs from 0 (uncut) to cutPositionMax; a page key moves it
// cutSliderPage positions, an arrow key cutSliderLine.
inline constexpr int32_t cutPositionMax = 32767;
inline constexpr int32_t cutSliderPage = 512;
inline constexpr int32_t cutSliderLine = 128;

// directionCode while the pointer selects no move.
inline constexpr int8_t noDirection = 9;

// The square root of 3 and its half, the factors of the isometric view.
inline constexpr double root3 = 1.7320508075688772;
inline constexpr double halfRoot3 = root3 / 2;

// The canvas and the frame drawn for it are canvasSize pixels wide and high.
// Every length below is the one at 100 %; ScaledGeometry has them at a DPI.
inline constexpr int32_t canvasSize = 512;

// The main window's client area: the canvas at (canvasOrigin, canvasOrigin),
// the panel right beside it at panelLeft, layoutMargin pixels around both.
inline constexpr int32_t canvasOrigin = 8;
inline constexpr int32_t panelLeft = canvasOrigin + canvasSize;
inline constexpr int32_t layoutMargin = 8;

// The cube's picture sits left of the canvas's centre, leaving room for the
// gradient strip on the right: the origin corner is drawn here.
inline constexpr PixelPoint canvasCubeCenter = {canvasSize / 2 - 16, canvasSize / 2};

// The cube's picture around cubeCenter: the vertical edge at the origin runs
// cubeRadius pixels down, the top and bottom vertices lie cubeRadius above and
// below, and the four side vertices hexagonHalfWidth to either side and
// hexagonHalfHeight above or below (cubeRadius times the half square root of 3
// rounded, and half cubeRadius).
inline constexpr int32_t cubeRadius = 180;
inline constexpr int32_t hexagonHalfWidth = RoundHalfAwayFromZero(cubeRadius * halfRoot3);
inline constexpr int32_t hexagonHalfHeight = cubeRadius / 2;

// Dots up to this radius are plain discs; larger ones carry the one-pixel
// black outline of the frame's default pen.
inline constexpr int32_t plainDotRadiusMax = 4;

// In rotate mode a pointer within this distance of the centre mirrors the cube.
inline constexpr int32_t mirrorZoneRadius = 32;

// The character height of the font of the four hex colour texts.
inline constexpr int32_t hexTextHeight = 12;

// The gradient strip, stripWidth wide, stands stripMargin from the canvas's
// right edge and stripTop from its top and bottom: x from stripLeft up to
// stripRight (exclusive), y from stripTop down stripHeight pixels.
inline constexpr int32_t stripWidth = 16;
inline constexpr int32_t stripMargin = 8;
inline constexpr int32_t stripRight = canvasSize - stripMargin;
inline constexpr int32_t stripLeft = stripRight - stripWidth;
inline constexpr int32_t stripTop = 16;
inline constexpr int32_t stripHeight = canvasSize - 2 * stripTop;

// The lengths above at one DPI, each through ScaleLength: what the window, the
// frame and the pointer work with. Made once for each scale the window takes.
struct ScaledGeometry {
    int dpi;
    int32_t canvasOrigin;
    int32_t canvasSize;
    int32_t panelLeft;
    int32_t layoutWidth;    // the canvas with the margins left and right of the panel
    int32_t layoutMargins;  // the margins above and below
    PixelPoint cubeCenter;
    int32_t cubeRadius;
    int32_t hexagonHalfWidth;
    int32_t hexagonHalfHeight;
    int32_t plainDotRadiusMax;
    int32_t mirrorZoneRadius;
    int32_t stripLeft;
    int32_t stripRight;
    int32_t stripTop;
    int32_t stripHeight;
    int32_t hexTextHeight;
};

// Every length of ScaledGeometry with its value at 100 %: the one table from
// which ScaledGeometryFor scales them all.
struct ScaledLength {
    int32_t& (*in)(ScaledGeometry& g);
    int32_t at100;
};
inline constexpr ScaledLength scaledLengths[] = {
    {[](ScaledGeometry& g) -> int32_t& { return g.canvasOrigin; }, canvasOrigin},
    {[](ScaledGeometry& g) -> int32_t& { return g.canvasSize; }, canvasSize},
    {[](ScaledGeometry& g) -> int32_t& { return g.panelLeft; }, panelLeft},
    {[](ScaledGeometry& g) -> int32_t& { return g.layoutWidth; }, canvasOrigin + canvasSize + layoutMargin},
    {[](ScaledGeometry& g) -> int32_t& { return g.layoutMargins; }, canvasOrigin + layoutMargin},
    {[](ScaledGeometry& g) -> int32_t& { return g.cubeCenter.x; }, canvasCubeCenter.x},
    {[](ScaledGeometry& g) -> int32_t& { return g.cubeCenter.y; }, canvasCubeCenter.y},
    {[](ScaledGeometry& g) -> int32_t& { return g.cubeRadius; }, cubeRadius},
    {[](ScaledGeometry& g) -> int32_t& { return g.hexagonHalfWidth; }, hexagonHalfWidth},
    {[](ScaledGeometry& g) -> int32_t& { return g.hexagonHalfHeight; }, hexagonHalfHeight},
    {[](ScaledGeometry& g) -> int32_t& { return g.plainDotRadiusMax; }, plainDotRadiusMax},
    {[](ScaledGeometry& g) -> int32_t& { return g.mirrorZoneRadius; }, mirrorZoneRadius},
    {[](ScaledGeometry& g) -> int32_t& { return g.stripLeft; }, stripLeft},
    {[](ScaledGeometry& g) -> int32_t& { return g.stripRight; }, stripRight},
    {[](ScaledGeometry& g) -> int32_t& { return g.stripTop; }, stripTop},
    {[](ScaledGeometry& g) -> int32_t& { return g.stripHeight; }, stripHeight},
    {[](ScaledGeometry& g) -> int32_t& { return g.hexTextHeight; }, hexTextHeight},
};

ScaledGeometry ScaledGeometryFor(int dpi);

// The settings a process starts with; start-up then sets the identity
// orientation and the default picked colours.
inline constexpr int16_t startGranularity = 8;
inline constexpr int8_t startInteractionMode = firstColourSlot;
inline constexpr int8_t startCutMode = horizontalCut;
inline constexpr int32_t startCutPosition = 0;
inline constexpr int8_t startBrightnessCorrection = 0;
// The notation a copy in the notation used last takes before any was chosen:
// the first of the copy menus, #RRGGBB (common/colour_notations.h numbers them).
inline constexpr int8_t startCopyNotation = 1;
inline constexpr int8_t copyNotationCount = 8;
inline constexpr Rgb defaultPickedColours[pickSlotCount] = {
    {220, 220, 220},
    {250, 250, 250},
    {170, 170, 170},
    {90, 90, 90},
};

struct ViewerModel {
    // Settings (persisted).
    int16_t granularity = startGranularity;
    int8_t interactionMode = startInteractionMode;
    int8_t cutMode = startCutMode;
    int32_t cutPosition = startCutPosition;  // 0..32767, 0 uncut
    int8_t brightnessCorrection = startBrightnessCorrection;
    int8_t copyNotation = startCopyNotation;  // 1..copyNotationCount, the notation copied in last
    int8_t orientation[8] = {};               // slot -> corner index into cornerColors
    Rgb pickedColors[pickSlotCount] = {};
    RecentColours recentColours;  // newest first; the settings file's H lines

    // The display scale the picture is drawn at; set by SetDisplayScale.
    ScaledGeometry scaled = ScaledGeometryFor(baseDpi);

    // Derived from the settings and the scale by DeriveGeometry.
    double cellStep = 0.0;
    int32_t dotRadius = 0;
    // A dot of radius 0 fills pointSize.x by pointSize.y pixels (PointSizeFor).
    PixelPoint pointSize = {1, 1};
    double axisVectors[3][3] = {};  // [axis a,b,c][R,G,B] change per lattice step

    // The canvas pixel at which the origin corner is drawn.
    PixelPoint cubeCenter = canvasCubeCenter;
    // The strip band being filled while a frame is drawn.
    PixelRect stripRect = {stripLeft, 0, stripRight, 0};
    // The move a click would apply, from the last pointer move.
    int8_t directionCode = 0;
};

inline double CellStepFor(int granularity, int32_t radius = cubeRadius) {
    return static_cast<double>(radius) / (granularity - 1);
}

inline int32_t DotRadiusFor(double cellStep) {
    return RoundHalfAwayFromZero(cellStep * 0.7071067811865476);
}

// The pixels a dot of radius 0 fills, across and down, at cellStep: one
// lattice step across the screen (cellStep times the half square root of 3)
// and one down (cellStep) rounded up, at least 1. The rounded places of the
// dots lie at most that far apart, so the dots leave no gap between them;
// while a step is at most a pixel, as up to 125 % at N = 256, a dot is the
// single pixel at its place. A dot of w x h pixels at (x, y) covers x - (w -
// 1) / 2 to x + w / 2, and likewise in y.
PixelPoint PointSizeFor(double cellStep);

bool IsOfferedGranularity(int granularity);

// A granularity as the granularity box lists it: right-aligned in four
// characters with leading blanks, such as "   4" and " 256".
inline constexpr int granularityTextSize = 8;  // room for any 16-bit value
void FormatGranularityText(int granularity, wchar_t text[granularityTextSize]);

// True when orientation is a permutation of 0..7 under which corners s and t
// are adjacent exactly when corners orientation[s] and orientation[t] are:
// one of the 48 turns and mirror images of the cube.
bool IsCubeSymmetry(const int8_t orientation[8]);

void SetIdentityOrientation(int8_t orientation[8]);

// Sets interactionMode. A change into a pick mode leaves no move selected
// (directionCode noDirection): only a pointer move over the canvas selects
// one, and a right click in a pick mode must not turn the cube by a zone the
// pointer rested on while rotate mode was on.
void SetInteractionMode(ViewerModel& model, int8_t mode);
void SetDefaultPickedColours(Rgb pickedColors[pickSlotCount]);

// Recomputes model.axisVectors from model.orientation, cornerColors and
// model.granularity: row k (axis a, b, c) is the colour of the corner in slot
// 6 - k minus the colour of the corner in slot 7, per channel, divided by
// N - 1 in double precision.
// Preconditions: granularity >= 2 and every orientation entry in 0..7, as the
// settings reader and the turns keep them.
void ComputeAxisVectors(ViewerModel& model);

// Recomputes everything that follows from granularity, orientation and the
// scale: cellStep (the scaled cube radius over N - 1), dotRadius (the 100 %
// radius scaled) and axisVectors. Whoever changes one calls it before the
// next frame.
void DeriveGeometry(ViewerModel& model);

// Draws the picture at `dpi` from now on: the scaled geometry, the cube's
// centre, the strip's edges and what DeriveGeometry derives. No setting changes.
void SetDisplayScale(ViewerModel& model, int dpi);

// The hex digits of every colour text the program writes, upper case.
inline constexpr char upperHexDigits[] = "0123456789ABCDEF";

// "%02x %02x %02x" upper-cased, e.g. "FA 0A 5A"; always 8 characters.
inline constexpr int hexColourTextSize = 16;
void FormatHexColourText(Rgb colour, wchar_t text[hexColourTextSize]);
