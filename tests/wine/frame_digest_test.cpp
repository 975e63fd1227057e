// Whole frames pinned as digests: every granularity, the surface and each cut
// family at three levels, with and without the brightness correction, in two
// views. The digests were recorded from a program whose frames the pixel
// checks and the literal GDI plotter confirm, so a change to any shared
// drawing code shows up here as the case it changed.
#include <windows.h>

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "common/cut_families.h"
#include "common/viewer_state.h"
#include "render/frame.h"
#include "support/app_session.h"
#include "support/frame_cases.h"

namespace {

// The two views: the start orientation in a pick mode, and a mirrored and
// turned orientation in rotate mode, which adds the guide figure.
struct View {
    // Used only in the failure text.
    const char* name;
    Turn turn;
    int8_t interactionMode;
};
// The order is part of the table's format: the first view fills digests 0 and 1, the second 2 and
// 3. Swapping the views would make the recorded rows disagree with the frames.
const View views[] = {
    {"start orientation, pick mode", Turn::Identity, firstColourSlot},
    {"mirrored and turned, rotate mode", Turn::MirroredAndTurned, rotateMode},
};
constexpr int viewCount = sizeof views / sizeof views[0];
// Two views give 4 digests. A row that lists fewer still compiles, with the rest zero, so another
// view or correction step needs every row recorded again.
constexpr int digestsPerCase = 2 * viewCount;  // each view without, then with the correction

// Serves both for a recorded row and for a case just drawn, so a drawn one can be printed as a
// row. The first three fields are the key by which a row is found.
struct DigestCase {
    int n;
    int cutMode;  // 0 the uncut surface
    // Counted from 0 within the family, up to LevelCount - 1; 0 for the uncut surface.
    int level;
    // The index is 2 * view + correction, so digests[3] is the second view with the correction.
    uint64_t digests[digestsPerCase];
};

// N, cutMode, level, then the digests of the start orientation without and
// with the correction, and of the mirrored and turned one likewise.
const std::vector<DigestCase> recorded = {
    {4, 0, 0, {0x8dd4adc12fc4d2b5ull, 0x58dc4f9bbcf5a8d5ull, 0xb6dbbb7e59935871ull, 0xfedc43a6cfbff315ull}},
    {4, 1, 0, {0x8dd4adc12fc4d2b5ull, 0x58dc4f9bbcf5a8d5ull, 0xb6dbbb7e59935871ull, 0xfedc43a6cfbff315ull}},
    {4, 1, 2, {0x80af6535dc195bb5ull, 0xc933d134ea62b055ull, 0xb0f65e4df45a0c5bull, 0x5d53f0880d7d7acfull}},
    {4, 1, 3, {0x104d548eeea90435ull, 0x516ab2cb204cb075ull, 0x8c70a9cca9fbf455ull, 0xd24b71d5382015b9ull}},
    {4, 2, 0, {0x3efecdf30da2a3b5ull, 0x2061ab1f41934755ull, 0xd593b58f23bed831ull, 0x0c9b099c94e50095ull}},
    {4, 2, 3, {0x3ccfc33c94dbf185ull, 0x5c54ef0a9cf065f5ull, 0xba19ac8c6edf7a9cull, 0x09f8b53cec068b1eull}},
    {4, 2, 6, {0xccc1de1f1de533d5ull, 0x2a6055ff17ca28f5ull, 0x9269c240a592969aull, 0xb21ad4b5ce91fd1aull}},
    {4, 3, 0, {0x7aee2471cb0489b5ull, 0xb843e639f6d585d5ull, 0x36299d6a5844faf1ull, 0xded5ddf8393dd2d5ull}},
    {4, 3, 5, {0xd91a8a577ec247f5ull, 0x4e6da69005584855ull, 0x8e764347be7a0baeull, 0x1ac39b656196491eull}},
    {4, 3, 9, {0x068e9ec79a755725ull, 0x3da5c245d016bd25ull, 0x9fd83eb620a2c6e8ull, 0xd7ff696096d58ce8ull}},
    {6, 0, 0, {0x2786debb898a44cdull, 0x3a1eb38418b7b065ull, 0xc0843806e05492dfull, 0xebc49ef9fe28f70eull}},
    {6, 1, 0, {0x2786debb898a44cdull, 0x3a1eb38418b7b065ull, 0xc0843806e05492dfull, 0xebc49ef9fe28f70eull}},
    {6, 1, 3, {0x0bbcdb9a9fc7df65ull, 0x081bf7c2af5730c5ull, 0x515c36dda49cd6b7ull, 0x72d84dcad6e13272ull}},
    {6, 1, 5, {0x1dc2cb9a4e37c4f5ull, 0xfb3eca2484182475ull, 0x4643d7048fb6acc2ull, 0x161652766a86cf46ull}},
    {6, 2, 0, {0x3e8c24f1745fd74dull, 0x060e50d20697f165ull, 0x8af841530ee8cf9full, 0xcfa9b2f34edd78ceull}},
    {6, 2, 5, {0xf0c4986cb0cf931dull, 0x0a64cf83753dd6cdull, 0xf1ee0c9b2d585897ull, 0xb18551d3de0d4710ull}},
    {6, 2, 10, {0x66de2caf80aaabc5ull, 0x37bc8cbb94875015ull, 0x34d074026e1f1ce1ull, 0x7079b4f28843e1f1ull}},
    {6, 3, 0, {0xf650b830adc34fcdull, 0xa842306f9fecd565ull, 0xc213873fbd7e9adfull, 0x8a02f3ec3be5a38eull}},
    {6, 3, 8, {0x1fcaa5740bcdeb15ull, 0x42dfe328ba0084a5ull, 0x602f1ec530e44b93ull, 0xa9c02db5e2c78831ull}},
    {6, 3, 15, {0xdaa34dcd6c2f19a5ull, 0x053ec66fe4bf58a5ull, 0xc7bbdf8dde5706e5ull, 0x1ddb71d98527e3e5ull}},
    {8, 0, 0, {0xe46ab0fa3c62663dull, 0x55a9bada9c789cfdull, 0x4b2024de61bb7a7eull, 0x766b6ea743e7addaull}},
    {8, 1, 0, {0xe46ab0fa3c62663dull, 0x55a9bada9c789cfdull, 0x4b2024de61bb7a7eull, 0x766b6ea743e7addaull}},
    {8, 1, 4, {0x2a9719a2bf32991dull, 0x2e3aa2304c34316dull, 0xb66a3a15f17b4085ull, 0x98303e4cf224d5cdull}},
    {8, 1, 7, {0xf5a1fd5ff33a189dull, 0x989abf3fbb234ce5ull, 0xbba6d604a256eb60ull, 0xea8993c5ec4b302bull}},
    {8, 2, 0, {0x0eb51badc7c5013dull, 0x6ab14faa10d43efdull, 0xf16df9f79d3bcbbeull, 0xf1a477315b5df65aull}},
    {8, 2, 7, {0xbec123c74c23ce75ull, 0x33c59647abb4f98dull, 0x2d02c927e1dea27full, 0x4279e0b62368739eull}},
    {8, 2, 14, {0x3e9185a4747bcfe5ull, 0x3ec8cdb09d0ba5c5ull, 0x35be479efdffb5e7ull, 0xa3759e292fba9087ull}},
    {8, 3, 0, {0xac9505b82757ae3dull, 0x4e9b9a7e86cbbefdull, 0x6703f57ffdb4c97eull, 0xd6689dd76a93419aull}},
    {8, 3, 11, {0x9c3722420c423155ull, 0xa52ad678da850f8dull, 0xd5c2e1e8957eaadeull, 0xf802c01a6b035e8cull}},
    {8, 3, 21, {0xc1fbf30227d62f65ull, 0x1bd67651d10b7665ull, 0xfce6cbef9616d3c1ull, 0x6e5e9a6efcd729c1ull}},
    {12, 0, 0, {0x4aa894115d325495ull, 0x3ab528af284cfdc5ull, 0x4b2a36f4c74afd38ull, 0x8262e3e3726dee33ull}},
    {12, 1, 0, {0x4aa894115d325495ull, 0x3ab528af284cfdc5ull, 0x4b2a36f4c74afd38ull, 0x8262e3e3726dee33ull}},
    {12, 1, 6, {0x584cc2d38b43285dull, 0x2e392c6c465e3c0dull, 0x3025511ed5a9a16cull, 0x26251a0beea9a632ull}},
    {12, 1, 11, {0x56c5a6605f03ae25ull, 0x20dae06196c51ae5ull, 0xd682791b6e3e8f51ull, 0x07ab43bcf8d38b04ull}},
    {12, 2, 0, {0x0bac3981387b2695ull, 0x2e02f8a1145b1b45ull, 0x9c1f94a13cae5278ull, 0xb1589ab72f8683b3ull}},
    {12, 2, 11, {0xdd282731bcd8b505ull, 0x821ac94aaf1b1d25ull, 0xe5adb6250ddb5140ull, 0x00f33dc4c6c0928cull}},
    {12, 2, 22, {0x2e18246607013485ull, 0x1b0fa3c1097e9ba5ull, 0xc3b58a620c1b34cfull, 0xe619885c0edd1b8full}},
    {12, 3, 0, {0x435533ca92e9b795ull, 0x1545018b62e14145ull, 0x9dd0d5b17dca66f8ull, 0x85568d73f8866df3ull}},
    {12, 3, 17, {0x9d6861c80cb0bf2dull, 0x38c13ad9f3225985ull, 0x384ea6456dbfde7full, 0x0929cf6a62871f27ull}},
    {12, 3, 33, {0xfcd9028b52242c25ull, 0xbf162a1460c831a5ull, 0x79264a565bccbec0ull, 0x389de226065a3a40ull}},
    {16, 0, 0, {0xda61fc11dcfbb5fdull, 0xf57b1c011e01b565ull, 0x5117fb4302d29275ull, 0x60e3c0168b3c9a39ull}},
    {16, 1, 0, {0xda61fc11dcfbb5fdull, 0xf57b1c011e01b565ull, 0x5117fb4302d29275ull, 0x60e3c0168b3c9a39ull}},
    {16, 1, 8, {0x0d37e206684e911dull, 0x362c07be79333325ull, 0xb074b83ee92c8e41ull, 0x685ae73c569b0437ull}},
    {16, 1, 15, {0xa464fd4738482765ull, 0x9100010a3f3ee9b5ull, 0xfb7a29acb2d02fbeull, 0x4f889a5cf62565ceull}},
    {16, 2, 0, {0x3418e4668b9ebffdull, 0x32b48d999aa511e5ull, 0x1daa396c64d99175ull, 0xb8098b55aa1f05b9ull}},
    {16, 2, 15, {0x5c68d43a23a07985ull, 0x3e7bc672e87a9b05ull, 0x0b0f24d9df5f4664ull, 0xf6650747f83749c0ull}},
    {16, 2, 30, {0x9b2bd61df8e135c5ull, 0xc054aeed3bafc305ull, 0x73522c864146a0e5ull, 0x0ddc101c81f806e5ull}},
    {16, 3, 0, {0x103c026d2a47ddfdull, 0x6d924ce624ac62e5ull, 0x86dfd5f24bc77175ull, 0xea6c41b9fcf81279ull}},
    {16, 3, 23, {0x487931d46242989dull, 0x822e70b71ffb2115ull, 0xbaaabb549b6d7fa2ull, 0xec55844884bdf6b6ull}},
    {16, 3, 45, {0xcb2f7eca8036f9a5ull, 0xde99728ad3c62125ull, 0xe7b155e7d1eb1c0cull, 0x9036bf0d789ec08cull}},
    {32, 0, 0, {0xbebfb812fc929c15ull, 0x848ad071a247ef85ull, 0x89d7c9c545de6698ull, 0x9374aa57a5c43c3bull}},
    {32, 1, 0, {0xbebfb812fc929c15ull, 0x848ad071a247ef85ull, 0x89d7c9c545de6698ull, 0x9374aa57a5c43c3bull}},
    {32, 1, 16, {0xcadf3f4ca1f3d72dull, 0xea11c2fad44e2f65ull, 0xa83456b2ad112130ull, 0x5e0335ac8412a525ull}},
    {32, 1, 31, {0x0db093e27e40b305ull, 0xcc87768653b7c925ull, 0xb4e3ec754fc416e5ull, 0x2b0ddb5d7a9ba78bull}},
    {32, 2, 0, {0x0c4709b80b6df215ull, 0x90bd2dd43bfe6485ull, 0xe0bcdf8d27745ed8ull, 0x1a9983b9b3fd047bull}},
    {32, 2, 31, {0x77bbf3e9a28bbb1dull, 0xb1155b0c5ecc5dc5ull, 0xf9f31deb10f8bd8cull, 0xe06cfd7f23190885ull}},
    {32, 2, 62, {0xf77b824606f08bc5ull, 0x9c79f37e35983f35ull, 0x194c19058a7456acull, 0xdfee2829ee9ea19cull}},
    {32, 3, 0, {0x5f1b3b4140791815ull, 0x30d9b49cc09c0f85ull, 0x4b94b5d077b8de18ull, 0xb100705f4fd961bbull}},
    {32, 3, 47, {0x2b0af9778def8dfdull, 0x3aa3e7b8439cb8b5ull, 0xfe28f9430530ae21ull, 0x6c200d896f61fed9ull}},
    {32, 3, 93, {0xe2aede2477036465ull, 0x60ee4e81a7beb0e5ull, 0x9cb83699c78a14e8ull, 0x45800309256c9768ull}},
    {256, 0, 0, {0xe503d6e894e70accull, 0x0c97b7629d55b48dull, 0x0ad7fe3ab7be6f7cull, 0xd442128bc08970eaull}},
    {256, 1, 0, {0xe503d6e894e70accull, 0x0c97b7629d55b48dull, 0x0ad7fe3ab7be6f7cull, 0xd442128bc08970eaull}},
    {256, 1, 128, {0x115499056b3fb324ull, 0x91cf231662fcbf3eull, 0x93cda6a84baf3ca2ull, 0xc54d995c269d5174ull}},
    {256, 1, 255, {0x9dccb1cc2d076669ull, 0x8546f2a28e1da3d9ull, 0xbb0a5c4ccd8e9dcfull, 0xd1b469838ec0e847ull}},
    {256, 2, 0, {0x595547c116d7a8ccull, 0x22dca7c5d07a7b0dull, 0xaaa648889cb0b93cull, 0xc5289adc7bee2e0aull}},
    {256, 2, 255, {0x5ce117c801f904c8ull, 0xe2fb6d848cfc6097ull, 0x123e7bdf42e2056eull, 0x12fba75122c734e5ull}},
    {256, 2, 510, {0xb8f630edf3b77c7cull, 0xcdcecfed090a66a5ull, 0x402759d68a887441ull, 0xff45d4d4fbb997eaull}},
    {256, 3, 0, {0x15e854890e15bcccull, 0x448fa1e6d443150dull, 0xd21ff8a3b27885fcull, 0xb91310f73781f28aull}},
    {256, 3, 383, {0xd8a7a360498bf8a8ull, 0x6f4491e4e2b03742ull, 0x99330a0e1ca9a7a3ull, 0x9afb35fc9cf500a0ull}},
    {256, 3, 765, {0x4ac2aaea1dac1b11ull, 0x5926f5496cf9a991ull, 0xa54853563b612d59ull, 0x58bceeab5264d6d9ull}},
};

// Finds the row by its whole key. The pointer leads into the table itself, which is const and so
// never moves; the test relies on that to work out the row's index. Of two rows with the same key
// only the first is ever found, and the second then fails as no longer drawn.
const DigestCase* Recorded(int n, int cutMode, int level) {
    for (const DigestCase& c : recorded) {
        if (c.n == n && c.cutMode == cutMode && c.level == level) return &c;
    }
    // No row is not a reason to skip the case: the test reports each of its digests as not
    // recorded.
    return nullptr;
}

// The levels drawn of a family: the first, the middle and the last.
std::vector<int> LevelsOf(int cutMode) {
    // The uncut surface has a single picture, so there is no level count to ask for.
    if (cutMode == 0) return {0};
    // The count depends on the granularity but is not given it, so SelectGranularity must have run
    // before. In the table family 1 ends at level 3 for N=4 and at 255 for N=256.
    const int k = LevelCount(cutMode);
    // For N=4 family 3 has 10 levels, which gives 0, 5 and 9; family 2 has 7, which gives 0, 3 and
    // 6. A count of 2 would name level 1 twice, which only draws the same row again.
    return {0, k / 2, k - 1};
}

// Draws the case in each view, without and then with the correction, and returns the digests in
// the table's column order. The granularity must be selected already: n is only copied into the
// result as part of its key. The viewer is left in the last state drawn, so each pass sets
// everything it varies afresh.
DigestCase Draw(int n, int cutMode, int level) {
    DigestCase drawn = {n, cutMode, level, {}};
    // Runs on across both loops, 0 to 3, and so matches the order of the recorded digests.
    int column = 0;
    for (const View& view : views) {
        for (int8_t correction = 0; correction <= 1; ++correction) {
            SelectTurn(view.turn);
            // The uncut surface shows the strip of the horizontal cut.
            if (cutMode == 0) viewer.cutMode = 1;
            // Comes after the assignment above, which makes the strip independent of the family
            // drawn before. The table shows the effect: for each N the row of mode 0 has the same
            // digests as that of mode 1 at level 0.
            SelectCut(cutMode, level);
            // This and the correction are written straight into the shared state, so they must be
            // set before the frame is rendered to show in it.
            viewer.interactionMode = view.interactionMode;
            viewer.brightnessCorrection = correction;
            // A full redraw, because the turn, the cut, the mode and the correction may all differ
            // from the frame before; the digest must cover this state alone.
            RenderFrame(FrameRedraw::Full);
            drawn.digests[column++] = FrameDigest(ReadFramePixels());
        }
    }
    return drawn;
}

// The case as a line of the table, to paste when a change is intended.
std::string RowText(const DigestCase& c) {
    // Each digest takes 21 characters, so four with their separators take 90, and the longest row
    // in the table, {256, 3, 765, ...}, comes to 108. The text therefore fits, and the size left
    // over, computed as unsigned, cannot wrap below zero.
    char text[256];
    int length = std::snprintf(text, sizeof text, "{%d, %d, %d, {", c.n, c.cutMode, c.level);
    for (int i = 0; i < digestsPerCase; ++i) {
        // Padded to 16 digits, so a digest with leading zeros, such as 0x00f33dc4c6c0928c, keeps
        // them and the columns stay aligned.
        length += std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "%s0x%016" PRIx64 "ull",
                                i ? ", " : "", c.digests[i]);
    }
    std::snprintf(text + length, sizeof text - static_cast<size_t>(length), "}},");
    return text;
}

using FrameDigestTest = ProgramTest;

// Checks the table in both directions: every case drawn must have a row with the same four
// digests, and every row must belong to a case drawn. The checks do not stop the test at a
// failure, so one run gathers all the rows that changed.
TEST_F(FrameDigestTest, EveryFrameKeepsItsRecordedDigest) {
    std::string changedRows;
    // One flag for each row of the table, set when a drawn case finds it.
    std::vector<bool> drawnRows(recorded.size(), false);
    for (int n : granularityChoices) {
        // Must come before LevelsOf and Draw, which both work with the granularity selected here.
        SelectGranularity(n);
        // Runs up to and including cutFamilyCount, since 0 is the uncut surface and the families
        // count from 1.
        for (int cutMode = 0; cutMode <= cutFamilyCount; ++cutMode) {
            for (int level : LevelsOf(cutMode)) {
                const DigestCase drawn = Draw(n, cutMode, level);
                const DigestCase* expected = Recorded(n, cutMode, level);
                // The distance from the table's start is the row's index. The row counts as drawn
                // even where its digests differ, so a changed frame is not also reported as a case
                // no longer drawn.
                if (expected) drawnRows[static_cast<size_t>(expected - recorded.data())] = true;
                // Starts out false for a case without a row, so that its text is offered for the
                // table as well.
                bool same = expected != nullptr;
                for (int column = 0; column < digestsPerCase; ++column) {
                    // Without a row no column is skipped, and all four are reported.
                    if (expected && expected->digests[column] == drawn.digests[column]) continue;
                    same = false;
                    // Undoes the column order: column 3 is views[1], corrected. Reporting by
                    // column shows whether a change touches one view only, or only the corrected
                    // frames.
                    ADD_FAILURE() << "N=" << n << " " << CutName(cutMode) << " level " << level << ", "
                                  << views[column / 2].name << (column % 2 ? ", corrected" : ", uncorrected")
                                  << (expected ? ": the frame changed" : ": no digest recorded");
                }
                // Added once for the case, with all four digests, even if only one of them
                // changed, so that the line can replace the old row whole.
                if (!same) changedRows += RowText(drawn) + "\n";
            }
        }
    }
    // Fails when anything was gathered, and its message then holds the new rows together, ready to
    // paste.
    EXPECT_EQ(changedRows, "") << "the rows as drawn now";
    // Catches rows left behind when a granularity, a family or a level is dropped or its level
    // count changes; the loop above looks up only what it draws and would pass over them.
    for (size_t row = 0; row < recorded.size(); ++row) {
        EXPECT_TRUE(drawnRows[row]) << "a recorded case that is no longer drawn: " << RowText(recorded[row]);
    }
}

}  // namespace
