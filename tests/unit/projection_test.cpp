/*
 * Checks where lattice points land on the screen and which colour they get. Most tests build a
 * fresh model with MakeModel, which also derives its geometry, and then pass lattice coordinates
 * from 0 to M = N - 1 to SamplePosition and SampleColour. The ChannelToByte tests need no model
 * and pin the last step, from a floating-point channel to a byte. Expected values come from fixed
 * tables or integer arithmetic, so they do not repeat the floating-point path under test.
 */
#include "render/projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tests/unit/render_test_model.h"

using render_test::AllCubeSymmetries;
using render_test::MakeModel;

namespace {

// Takes a corner number as stored in an orientation entry, not a slot number; the two agree only
// where the orientation maps a slot to itself.
uint32_t CornerPacked(int corner) {
    return PackColour(static_cast<uint32_t>(cornerColors[corner][0]), static_cast<uint32_t>(cornerColors[corner][1]),
                      static_cast<uint32_t>(cornerColors[corner][2]));
}

const uint32_t white = PackColour(255, 255, 255);
const uint32_t cyan = PackColour(0, 255, 255);
const uint32_t yellow = PackColour(255, 255, 0);
const uint32_t magenta = PackColour(255, 0, 255);
const uint32_t green = PackColour(0, 255, 0);
const uint32_t blue = PackColour(0, 0, 255);
const uint32_t red = PackColour(255, 0, 0);

// Lattice corner and screen offset of each orientation slot,
// with m standing for M.
struct SlotPlace {
    int a, b, c;  // each 0 or 1, times M
    // Pixels from cubeCenter with y growing downward, so the top vertex has dy = -180. An axis is
    // 180 pixels long: 180 * cos 30 = 155.9 gives 156 and 180 * sin 30 gives 90.
    int dx, dy;
};
// The index is the slot number, so the order of the rows must match the orientation array. Slots 0
// and 7 share an offset because the three axis vectors add up to zero on the screen.
const SlotPlace slotPlaces[8] = {
    {1, 1, 1, 0, 0},       // 0 far corner, hidden behind the origin
    {0, 1, 1, 156, 90},    // 1 lower-right vertex
    {1, 1, 0, 0, -180},    // 2 top vertex
    {1, 0, 1, -156, 90},   // 3 lower-left vertex
    {0, 0, 1, 0, 180},     // 4 end of axis c
    {0, 1, 0, 156, -90},   // 5 end of axis b
    {1, 0, 0, -156, -90},  // 6 end of axis a
    {0, 0, 0, 0, 0},       // 7 origin
};

}  // namespace

TEST(ProjectionIdentity, CornersLandOnTheHexagonInTheirColours) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        const ViewerModel m = MakeModel(n);
        const int M = n - 1;
        struct Case {
            int a, b, c;
            int x, y;
            uint32_t colour;
        };
        // The positions hold for every N because the edge length is fixed and only the number of
        // steps along it changes: 240 - 156 = 84, 256 - 90 = 166, 256 + 180 = 436.
        const Case cases[] = {
            {0, 0, 0, 240, 256, white},   {M, 0, 0, 84, 166, cyan},  {0, M, 0, 396, 166, yellow},
            {0, 0, M, 240, 436, magenta}, {M, M, 0, 240, 76, green},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "(" << c.a << "," << c.b << "," << c.c << ")");
            const PixelPoint p = SamplePosition(m, c.a, c.b, c.c);
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(SampleColour(m, c.a, c.b, c.c), c.colour);
        }
    }
}

TEST(ProjectionIdentity, AxisVectorsHoldOneFallingChannelPerRow) {
    for (int n : granularityChoices) {
        SCOPED_TRACE(n);
        const ViewerModel m = MakeModel(n);
        const double f = -255.0 / (n - 1);
        // Rows are the axes a, b, c and columns are red, green, blue. Axis b lowers blue and axis
        // c lowers green, so the matrix is not diagonal. For N = 4 each step is -85.
        const double expected[3][3] = {{f, 0, 0}, {0, 0, f}, {0, f, 0}};
        for (int k = 0; k < 3; ++k)
            for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(m.axisVectors[k][ch], expected[k][ch]) << k << "," << ch;
    }
}

TEST(ProjectionTurned, SlotsShowTheirCorners) {
    // Entry s names the corner shown at slot s. These are the identity after rotation code +3 and
    // after the mirror, code 0. For example, turned[7] = 6 puts the cyan end of axis a at the
    // centre.
    const int8_t turned[8] = {1, 4, 5, 0, 3, 7, 2, 6};
    const int8_t mirror[8] = {2, 5, 0, 6, 7, 1, 3, 4};
    struct Case {
        const int8_t* orientation;
        uint32_t centre, upperLeft, upperRight, bottom;
    };
    const Case cases[] = {
        {turned, cyan, green, white, blue},
        {mirror, magenta, blue, red, white},
    };
    for (const Case& c : cases) {
        for (int n : granularityChoices) {
            SCOPED_TRACE(n);
            const ViewerModel m = MakeModel(n, 1, 0, c.orientation);
            const int M = n - 1;
            // The origin and the three axis ends read slots 7, 6, 5 and 4 in turn.
            EXPECT_EQ(SampleColour(m, 0, 0, 0), c.centre);
            EXPECT_EQ(SampleColour(m, M, 0, 0), c.upperLeft);
            EXPECT_EQ(SampleColour(m, 0, M, 0), c.upperRight);
            EXPECT_EQ(SampleColour(m, 0, 0, M), c.bottom);
        }
    }
}

TEST(ProjectionAllSymmetries, EverySlotCornerHasItsPlaceAndColour) {
    const auto symmetries = AllCubeSymmetries();
    // Stops here if the search finds too few symmetries, since the loops below would otherwise
    // pass on a short or empty list.
    ASSERT_EQ(symmetries.size(), 48u);
    for (const auto& orientation : symmetries) {
        for (int n : granularityChoices) {
            for (int correction = 0; correction <= 1; ++correction) {
                const ViewerModel m = MakeModel(n, 1, correction, orientation.data());
                const int M = n - 1;
                for (int s = 0; s < 8; ++s) {
                    const SlotPlace& sp = slotPlaces[s];
                    const PixelPoint p = SamplePosition(m, sp.a * M, sp.b * M, sp.c * M);
                    // The expected position ignores the orientation: a turn changes which colour a
                    // slot shows, not where the slot is drawn.
                    EXPECT_EQ(p.x, 240 + sp.dx) << "n " << n << " slot " << s;
                    EXPECT_EQ(p.y, 256 + sp.dy) << "n " << n << " slot " << s;
                    // The same colour is expected with and without correction, because 0 and 255
                    // map to themselves: sqrt(255 * 255) = 255.
                    EXPECT_EQ(SampleColour(m, sp.a * M, sp.b * M, sp.c * M), CornerPacked(orientation[s]))
                        << "n " << n << " slot " << s << " correction " << correction;
                }
                // Each row has exactly one non-zero entry, +-255 / M.
                for (int k = 0; k < 3; ++k) {
                    int nonZero = 0;
                    for (int ch = 0; ch < 3; ++ch) {
                        const double v = m.axisVectors[k][ch];
                        if (v != 0.0) {
                            ++nonZero;
                            // The sign is dropped because a turned cube can have a channel that
                            // rises along an axis instead of falling.
                            EXPECT_EQ(std::fabs(v), 255.0 / M);
                        }
                    }
                    EXPECT_EQ(nonZero, 1);
                }
            }
        }
    }
}

TEST(ProjectionIdentity, EveryLatticePointHasItsRgbCubeColourAndStaysInTheHexagon) {
    // Independent expectation: with the identity the point (a, b, c) has
    // R = 255 (M - a) / M, G = 255 (M - c) / M, B = 255 (M - b) / M, rounded
    // half up in exact integer arithmetic (M is odd for every offered N, so no
    // value is exactly half-way).
    for (int n : granularityChoices) {
        if (n > 32) continue;  // N = 256 is covered on its surface below
        SCOPED_TRACE(n);
        const ViewerModel m = MakeModel(n);
        const int M = n - 1;
        // Adding M before dividing by 2M rounds half up without floating point. With M = 11 and k
        // = 1, 255 * 10 / 11 = 231.8, and (5100 + 11) / 22 gives 232.
        auto exact = [M](int k) { return static_cast<uint32_t>((2 * 255 * (M - k) + M) / (2 * M)); };
        for (int a = 0; a <= M; ++a)
            for (int b = 0; b <= M; ++b)
                for (int c = 0; c <= M; ++c) {
                    // Coordinate c feeds green and b feeds blue, hence the swapped order of the
                    // arguments.
                    ASSERT_EQ(SampleColour(m, a, b, c), PackColour(exact(a), exact(c), exact(b)))
                        << a << "," << b << "," << c;
                    const PixelPoint p = SamplePosition(m, a, b, c);
                    // The bounds are the hexagon's outermost vertices, 240 -+ 156 across and 256
                    // -+ 180 down.
                    ASSERT_GE(p.x, 84);
                    ASSERT_LE(p.x, 396);
                    ASSERT_GE(p.y, 76);
                    ASSERT_LE(p.y, 436);
                }
    }
}

TEST(ProjectionIdentity, SurfaceOfTheFinestCubeStaysInTheHexagon) {
    const ViewerModel m = MakeModel(256);
    const int M = 255;
    for (int a = 0; a <= M; ++a)
        for (int b = 0; b <= M; ++b)
            for (int c = 0; c <= M; ++c) {
                // Keeps the three faces that meet at the origin, 195841 of about 16.8 million
                // points. Lowering all three coordinates by the same amount does not move the
                // projection, so inner points fall on the same places as these.
                if (a != 0 && b != 0 && c != 0) continue;
                const PixelPoint p = SamplePosition(m, a, b, c);
                ASSERT_TRUE(p.x >= 84 && p.x <= 396 && p.y >= 76 && p.y <= 436) << a << "," << b << "," << c;
            }
}

TEST(ProjectionPosition, OneStepMovesByTheProjectedAxes) {
    // N = 4: cellStep 60, so a step along a is (-52, -30), along b (+52, -30),
    // along c (0, +60), each offset rounded from the total.
    const ViewerModel m = MakeModel(4);
    EXPECT_EQ(SamplePosition(m, 1, 0, 0).x, 240 - 52);
    EXPECT_EQ(SamplePosition(m, 1, 0, 0).y, 256 - 30);
    EXPECT_EQ(SamplePosition(m, 0, 1, 0).x, 240 + 52);
    EXPECT_EQ(SamplePosition(m, 0, 1, 0).y, 256 - 30);
    EXPECT_EQ(SamplePosition(m, 0, 0, 1).x, 240);
    EXPECT_EQ(SamplePosition(m, 0, 0, 1).y, 256 + 60);
    // (2, 0, 0): 2 * 51.96 = 103.92 rounds to 104 (not 2 * 52 from per-step rounding).
    EXPECT_EQ(SamplePosition(m, 2, 0, 0).x, 240 - 104);
    // The steps combine before rounding: x is (2 - 1) * 51.96, and y is 3 * 60 - (1 + 2) * 30 =
    // 90.
    EXPECT_EQ(SamplePosition(m, 1, 2, 3).x, 240 + 52);
    EXPECT_EQ(SamplePosition(m, 1, 2, 3).y, 256 + 90);
    // Offsets are rounded half away from zero on both sides of the centre:
    // N = 256 and a = b = 1 gives y offset -180/255 = -0.706 -> -1.
    const ViewerModel fine = MakeModel(256);
    // Each step alone is -0.353 and would round to 0, so rounding per step would leave this point
    // at 256.
    EXPECT_EQ(SamplePosition(fine, 1, 1, 0).y, 256 - 1);
    EXPECT_EQ(SamplePosition(fine, 0, 0, 1).y, 256 + 1);
    EXPECT_EQ(SamplePosition(fine, 1, 0, 0).x, 240 - 1);  // -0.611 -> -1
}

TEST(ProjectionChannelToByte, BrightnessCorrection) {
    EXPECT_EQ(ChannelToByte(64.0, true), 128);  // sqrt(16320) = 127.749...
    EXPECT_EQ(ChannelToByte(0.0, true), 0);
    EXPECT_EQ(ChannelToByte(255.0, true), 255);
    EXPECT_EQ(ChannelToByte(1.0, true), 16);  // sqrt(255) = 15.97
    // A tiny negative like this can remain when a channel is stepped down from 255 to zero; it has
    // to be raised to 0 before the square root, which would otherwise give NaN.
    EXPECT_EQ(ChannelToByte(-2.842170943040401e-14, true), 0);
    EXPECT_EQ(ChannelToByte(-1.0, true), 0);  // no sqrt of a negative
}

TEST(ProjectionChannelToByte, PlainRounding) {
    EXPECT_EQ(ChannelToByte(64.0, false), 64);
    EXPECT_EQ(ChannelToByte(0.0, false), 0);
    EXPECT_EQ(ChannelToByte(255.0, false), 255);
    // An exact half goes up.
    EXPECT_EQ(ChannelToByte(127.5, false), 128);
    EXPECT_EQ(ChannelToByte(127.49, false), 127);
    EXPECT_EQ(ChannelToByte(254.6, false), 255);
    EXPECT_EQ(ChannelToByte(-2.842170943040401e-14, false), 0);
    EXPECT_EQ(ChannelToByte(-0.4, false), 0);
}

TEST(ProjectionChannelToByte, KeepsTheLowEightBits) {
    EXPECT_EQ(ChannelToByte(256.0, false), 0);
    EXPECT_EQ(ChannelToByte(300.0, false), 44);
    // Without correction a value out of range wraps instead of being clamped: 300 - 256 = 44, and
    // -1 becomes 255. With correction -1 gives 0, as tested above.
    EXPECT_EQ(ChannelToByte(-1.0, false), 255);
}

TEST(ProjectionFallingChannel, FarEndResidueIsDrawnAsZero) {
    // 255 / 11 and 255 / 31 have no exact binary form, so M steps down from 255 can miss zero
    // slightly.
    for (int n : {12, 32}) {
        for (int correction = 0; correction <= 1; ++correction) {
            SCOPED_TRACE(testing::Message() << "n " << n << " correction " << correction);
            const ViewerModel m = MakeModel(n, 1, correction);
            const int M = n - 1;
            // The case exists: the falling channel sums to just below zero.
            EXPECT_LT(SampleChannelValue(m, M, 0, 0, 0), 0.0);
            // The last argument, 0, selects red, the channel that falls along axis a. The lower
            // bound shows that the value is rounding residue and not a wrong step.
            EXPECT_GT(SampleChannelValue(m, M, 0, 0, 0), -1e-9);
            EXPECT_EQ(SampleColour(m, M, 0, 0), cyan);
            EXPECT_EQ(SampleColour(m, 0, M, 0), yellow);
            EXPECT_EQ(SampleColour(m, 0, 0, M), magenta);
            EXPECT_EQ(SampleColour(m, M, M, 0), green);
            // All three channels end at zero here, so a residue that wrapped to 255 in any of them
            // would show.
            EXPECT_EQ(SampleColour(m, M, M, M), 0u);
        }
    }
}

TEST(ProjectionColour, PackedRedInTheLowByteWithCorrection) {
    // N = 4 identity: (1, 0, 0) has R = 255 - 85 = 170, corrected
    // round(sqrt(170 * 255)) = round(208.2) = 208.
    const ViewerModel plain = MakeModel(4, 1, 0);
    const ViewerModel corrected = MakeModel(4, 1, 1);
    EXPECT_EQ(SampleColour(plain, 1, 0, 0), PackColour(170, 255, 255));
    EXPECT_EQ(SampleColour(corrected, 1, 0, 0), PackColour(208, 255, 255));
    // Red drops one step of 85 to 170, green three steps to 0 along c, and blue two steps to 85
    // along b.
    EXPECT_EQ(SampleColour(plain, 1, 2, 3), PackColour(170, 0, 85));
    EXPECT_EQ(SampleColour(corrected, 1, 2, 3), PackColour(208, 0, 147));  // sqrt(85 * 255) = 147.2
}
