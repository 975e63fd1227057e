// The table of the settings file's keys and where each key's values live in
// the model.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "common/cut_families.h"
#include "settings/settings_text.h"

namespace {

// The low bits of `value` that fit into T, read as T's two's-complement value.
template <typename T>
T LowBits(uint64_t value) {
    using U = std::make_unsigned_t<T>;
    // Keeps the number modulo 2^width: 300 becomes 44 in eight bits. A written -1 arrives from
    // ReadNumber as 2^64 - 1, whose low eight bits are 255.
    U bits = static_cast<U>(value);
    if constexpr (std::is_signed_v<T>) {
        // Values in the upper half stand for negative ones. For int8_t, 200 gives 200 - 255 - 1 =
        // -56, and 255 gives -1. The int64_t arithmetic has room for this with fields of up to 32
        // bits.
        if (bits > static_cast<U>(std::numeric_limits<T>::max())) {
            // Subtract 2^width in a wider type to get the negative value.
            return static_cast<T>(static_cast<int64_t>(bits) - static_cast<int64_t>(std::numeric_limits<U>::max()) - 1);
        }
    }
    return static_cast<T>(bits);
}

// The fields of the keys: one number of the model, an orientation entry, or
// the three channels of a picked colour.
template <auto member>
constexpr SettingsField Number() {
    using Stored = std::remove_reference_t<decltype(std::declval<ViewerModel&>().*member)>;
    // The stored type follows the member's declaration, so changing a field's type also changes
    // where its numbers are cut. Reading returns int32_t, so a field's values must fit into that.
    // Nothing is checked here: FinishSettings tests the values once all lines are in.
    return {1, [](const ViewerModel& m, int) -> int32_t { return m.*member; },
            [](ViewerModel& m, int, uint64_t number) { m.*member = LowBits<Stored>(number); }};
}

template <int slot>
constexpr SettingsField OrientationEntry() {
    // The cut to eight bits comes before the check, so "T3=258" is stored as 2. FinishSettings
    // then judges the orientation as a whole: if it is no cube symmetry, all eight entries go back
    // to their defaults, 0 to 7.
    return {1, [](const ViewerModel& m, int) -> int32_t { return m.orientation[slot]; },
            [](ViewerModel& m, int, uint64_t number) { m.orientation[slot] = LowBits<int8_t>(number); }};
}

// The order is that of the numbers in a "C" line and of the defaults in the table below; all three
// must agree.
constexpr uint8_t Rgb::*rgbChannels[3] = {&Rgb::r, &Rgb::g, &Rgb::b};

template <int slot>
constexpr SettingsField PickedColour() {
    // ApplyLine calls the store once per channel, with 0, 1 and 2, taking the numbers from columns
    // 3, 7 and 11 onwards.
    return {3, [](const ViewerModel& m, int channel) -> int32_t { return m.pickedColors[slot].*rgbChannels[channel]; },
            [](ViewerModel& m, int channel, uint64_t number) {
                // With SettingsCheck::none the cut is all that keeps a channel in 0..255: "C1=300,
                // 5, 20" gives 44, 5, 20, not the default colour.
                m.pickedColors[slot].*rgbChannels[channel] = LowBits<uint8_t>(number);
            }};
}

}  // namespace

// clang-format off
extern const SettingsKey settingsKeys[] = {
    {"T0", OrientationEntry<0>(), SettingsCheck::wholeOrientation, 0, 7, {0}},
    {"T1", OrientationEntry<1>(), SettingsCheck::wholeOrientation, 0, 7, {1}},
    {"T2", OrientationEntry<2>(), SettingsCheck::wholeOrientation, 0, 7, {2}},
    {"T3", OrientationEntry<3>(), SettingsCheck::wholeOrientation, 0, 7, {3}},
    {"T4", OrientationEntry<4>(), SettingsCheck::wholeOrientation, 0, 7, {4}},
    {"T5", OrientationEntry<5>(), SettingsCheck::wholeOrientation, 0, 7, {5}},
    {"T6", OrientationEntry<6>(), SettingsCheck::wholeOrientation, 0, 7, {6}},
    {"T7", OrientationEntry<7>(), SettingsCheck::wholeOrientation, 0, 7, {7}},
    {"C0", PickedColour<0>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[0].r, defaultPickedColours[0].g, defaultPickedColours[0].b}},
    {"C1", PickedColour<1>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[1].r, defaultPickedColours[1].g, defaultPickedColours[1].b}},
    {"C2", PickedColour<2>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[2].r, defaultPickedColours[2].g, defaultPickedColours[2].b}},
    {"C3", PickedColour<3>(), SettingsCheck::none, 0, 255,
     {defaultPickedColours[3].r, defaultPickedColours[3].g, defaultPickedColours[3].b}},
    {"M0", Number<&ViewerModel::granularity>(), SettingsCheck::toEarlierOffered,
     granularityChoices[0], granularityChoices[granularityChoiceCount - 1], {startGranularity}},
    {"M1", Number<&ViewerModel::interactionMode>(), SettingsCheck::toDefault, backgroundSlot, rotateMode,
     {startInteractionMode}},
    {"M2", Number<&ViewerModel::cutMode>(), SettingsCheck::toDefault, 1, cutFamilyCount, {startCutMode}},
    {"M3", Number<&ViewerModel::cutPosition>(), SettingsCheck::toEarlier, 0, cutPositionMax, {startCutPosition}},
    {"M4", Number<&ViewerModel::brightnessCorrection>(), SettingsCheck::toDefault, 0, 1,
     {startBrightnessCorrection}},
    {"M5", Number<&ViewerModel::copyNotation>(), SettingsCheck::toDefault, 1, copyNotationCount,
     {startCopyNotation}},
};
// clang-format on
extern const size_t settingsKeyCount = sizeof settingsKeys / sizeof settingsKeys[0];
