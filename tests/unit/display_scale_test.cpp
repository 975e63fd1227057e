#include "common/display_scale.h"

#include <gtest/gtest.h>

#include <vector>

#include "canvas/rotation.h"
#include "common/levels.h"
#include "common/viewer_model.h"
#include "render/projection.h"
#include "render/strip.h"

namespace {

// The lengths of the picture at the scales a display commonly has, written out
// by hand: 100 %, 125 %, 150 %, 200 % and 300 %.
TEST(ScaledGeometry, EveryLengthAtCommonScales) {
    struct Case {
        int dpi;
        int32_t origin, canvas, panelLeft, width, margins;
        PixelPoint centre;
        int32_t radius, halfWidth, halfHeight, plainMax, mirror;
        int32_t stripLeft, stripRight, stripTop, stripHeight, hexHeight;
    };
    const Case cases[] = {
        {96, 8, 512, 520, 528, 16, {240, 256}, 180, 156, 90, 4, 32, 488, 504, 16, 480, 12},
        {120, 10, 640, 650, 660, 20, {300, 320}, 225, 195, 113, 5, 40, 610, 630, 20, 600, 15},
        {144, 12, 768, 780, 792, 24, {360, 384}, 270, 234, 135, 6, 48, 732, 756, 24, 720, 18},
        {192, 16, 1024, 1040, 1056, 32, {480, 512}, 360, 312, 180, 8, 64, 976, 1008, 32, 960, 24},
        {288, 24, 1536, 1560, 1584, 48, {720, 768}, 540, 468, 270, 12, 96, 1464, 1512, 48, 1440, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        const ScaledGeometry g = ScaledGeometryFor(c.dpi);
        EXPECT_EQ(g.dpi, c.dpi);
        EXPECT_EQ(g.canvasOrigin, c.origin);
        EXPECT_EQ(g.canvasSize, c.canvas);
        EXPECT_EQ(g.panelLeft, c.panelLeft);
        EXPECT_EQ(g.layoutWidth, c.width);
        EXPECT_EQ(g.layoutMargins, c.margins);
        EXPECT_EQ(g.cubeCenter.x, c.centre.x);
        EXPECT_EQ(g.cubeCenter.y, c.centre.y);
        EXPECT_EQ(g.cubeRadius, c.radius);
        EXPECT_EQ(g.hexagonHalfWidth, c.halfWidth);
        EXPECT_EQ(g.hexagonHalfHeight, c.halfHeight);
        EXPECT_EQ(g.plainDotRadiusMax, c.plainMax);
        EXPECT_EQ(g.mirrorZoneRadius, c.mirror);
        EXPECT_EQ(g.stripLeft, c.stripLeft);
        EXPECT_EQ(g.stripRight, c.stripRight);
        EXPECT_EQ(g.stripTop, c.stripTop);
        EXPECT_EQ(g.stripHeight, c.stripHeight);
        EXPECT_EQ(g.hexTextHeight, c.hexHeight);
    }
}

// ScaleLength rounds half away from zero, so 0.5 and -0.5 of a pixel go out.
TEST(ScaleLength, RoundsHalvesAwayFromZero) {
    EXPECT_EQ(ScaleLength(1, 144), 2);     // 1.5
    EXPECT_EQ(ScaleLength(-1, 144), -2);   // -1.5
    EXPECT_EQ(ScaleLength(3, 120), 4);     // 3.75
    EXPECT_EQ(ScaleLength(90, 120), 113);  // 112.5
    EXPECT_EQ(ScaleLength(7, 96), 7);
    EXPECT_EQ(ScaleLength(0, 192), 0);
}

ViewerModel ModelAt(int dpi, int granularity) {
    ViewerModel m;
    SetIdentityOrientation(m.orientation);
    m.granularity = static_cast<int16_t>(granularity);
    SetDisplayScale(m, dpi);
    return m;
}

// The lattice at s: the cell step is the scaled radius over N - 1, the dot
// radius the 100 % radius scaled, and the eight corners of the cube land on
// the scaled 100 % corners and on the vertices of the outline drawn at s.
TEST(ScaledLattice, CornersAndDotsAreThe100PercentOnesScaled) {
    for (int dpi : {96, 120, 144, 192, 288}) {
        for (int n : granularityChoices) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, N " << n);
            const ViewerModel at100 = ModelAt(baseDpi, n);
            const ViewerModel scaled = ModelAt(dpi, n);
            EXPECT_EQ(scaled.cellStep, static_cast<double>(ScaleLength(cubeRadius, dpi)) / (n - 1));
            EXPECT_EQ(scaled.dotRadius, ScaleLength(at100.dotRadius, dpi));
            const int m = n - 1;
            for (int corner = 0; corner < 8; ++corner) {
                const int a = corner & 1 ? m : 0, b = corner & 2 ? m : 0, c = corner & 4 ? m : 0;
                const PixelPoint p100 = SamplePosition(at100, a, b, c);
                const PixelPoint expected = ScalePoint(p100, dpi);
                const PixelPoint p = SamplePosition(scaled, a, b, c);
                // Rounded once at 100 % and once at s: a pixel apart at most.
                EXPECT_NEAR(p.x, expected.x, 1) << "corner " << corner;
                EXPECT_NEAR(p.y, expected.y, 1) << "corner " << corner;
                // And exactly on a vertex of the outline drawn at s.
                const ScaledGeometry& g = scaled.scaled;
                const int dx = p.x - g.cubeCenter.x, dy = p.y - g.cubeCenter.y;
                const bool onAxis = dx == 0 && (dy == 0 || dy == g.cubeRadius || dy == -g.cubeRadius);
                const bool onSide = (dx == g.hexagonHalfWidth || dx == -g.hexagonHalfWidth) &&
                                    (dy == g.hexagonHalfHeight || dy == -g.hexagonHalfHeight);
                EXPECT_TRUE(onAxis || onSide) << "corner " << corner << " at " << dx << ", " << dy;
            }
        }
    }
}

TEST(ScaledLattice, ChangingTheScaleKeepsTheSettings) {
    ViewerModel m = ModelAt(baseDpi, 12);
    m.cutMode = 3;
    m.cutPosition = 1234;
    m.interactionMode = rotateMode;
    m.orientation[0] = 5;
    m.orientation[5] = 0;
    const ViewerModel before = m;
    SetDisplayScale(m, 192);
    EXPECT_EQ(m.cubeCenter.x, 480);
    EXPECT_EQ(m.stripRect.left, 976);
    SetDisplayScale(m, baseDpi);
    EXPECT_EQ(m.granularity, before.granularity);
    EXPECT_EQ(m.cutMode, before.cutMode);
    EXPECT_EQ(m.cutPosition, before.cutPosition);
    EXPECT_EQ(m.interactionMode, before.interactionMode);
    for (int s = 0; s < 8; ++s) EXPECT_EQ(m.orientation[s], before.orientation[s]);
    EXPECT_EQ(m.cellStep, before.cellStep);
    EXPECT_EQ(m.dotRadius, before.dotRadius);
    EXPECT_EQ(m.cubeCenter.x, before.cubeCenter.x);
    EXPECT_EQ(m.cubeCenter.y, before.cubeCenter.y);
    EXPECT_EQ(m.stripRect.left, before.stripRect.left);
    EXPECT_EQ(m.stripRect.right, before.stripRect.right);
}

// The strip at s: the bands of the 100 % strip, each bound scaled (within the
// pixel that rounding twice may give), in the same colours, tiling the scaled
// strip from its top to its bottom.
TEST(ScaledStrip, BandsAreThe100PercentBandsScaled) {
    for (int dpi : {120, 144, 192, 288}) {
        for (int n : {4, 8, 32, 256}) {
            for (int cut = 1; cut <= 3; ++cut) {
                SCOPED_TRACE(testing::Message() << dpi << " dpi, N " << n << ", cut " << cut);
                ViewerModel at100 = ModelAt(baseDpi, n);
                ViewerModel scaled = ModelAt(dpi, n);
                at100.cutMode = scaled.cutMode = static_cast<int8_t>(cut);
                std::vector<PixelRect> bands100, bands;
                std::vector<uint32_t> colours100, colours;
                WalkStripBands(at100, [&](const PixelRect& r, uint32_t colour) {
                    bands100.push_back(r);
                    colours100.push_back(colour);
                });
                WalkStripBands(scaled, [&](const PixelRect& r, uint32_t colour) {
                    bands.push_back(r);
                    colours.push_back(colour);
                });
                ASSERT_EQ(bands.size(), bands100.size());
                EXPECT_EQ(colours, colours100);
                const ScaledGeometry& g = scaled.scaled;
                EXPECT_EQ(bands.front().top, g.stripTop);
                EXPECT_EQ(bands.back().bottom, g.stripTop + g.stripHeight);
                for (size_t i = 0; i < bands.size(); ++i) {
                    EXPECT_EQ(bands[i].left, g.stripLeft);
                    EXPECT_EQ(bands[i].right, g.stripRight);
                    EXPECT_NEAR(bands[i].bottom, ScaleLength(bands100[i].bottom, dpi), 1) << "band " << i;
                    if (i > 0) {
                        EXPECT_EQ(bands[i].top, bands[i - 1].bottom);
                    }
                }
            }
        }
    }
}

// A pointer at the place of a 100 % point selects what it selects at 100 %,
// wherever that point lies clear of a zone's border (its eight neighbours in
// the same zone), over the whole 100 % canvas.
TEST(ScaledZones, EveryPointClearOfABorderSelectsItsZone) {
    const ViewerModel at100 = ModelAt(baseDpi, 8);
    std::vector<DirectionZone> zones(canvasSize * canvasSize);
    for (int y = 0; y < canvasSize; ++y)
        for (int x = 0; x < canvasSize; ++x) zones[y * canvasSize + x] = ZoneOfPointer(x, y, at100);
    const auto same = [](DirectionZone p, DirectionZone q) { return p.code == q.code && p.cursor == q.cursor; };
    for (int dpi : {120, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        const ViewerModel scaled = ModelAt(dpi, 8);
        int mismatches = 0;
        for (int y = 1; y + 1 < canvasSize; ++y)
            for (int x = 1; x + 1 < canvasSize; ++x) {
                const DirectionZone zone = zones[y * canvasSize + x];
                bool clear = true;
                for (int qy = y - 1; qy <= y + 1; ++qy)
                    for (int qx = x - 1; qx <= x + 1; ++qx) clear = clear && same(zones[qy * canvasSize + qx], zone);
                if (!clear) continue;
                const PixelPoint p = ScalePoint({x, y}, dpi);
                if (!same(ZoneOfPointer(p.x, p.y, scaled), zone) && ++mismatches <= 5)
                    ADD_FAILURE() << "(" << x << ", " << y << ") at " << p.x << ", " << p.y;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

}  // namespace
