// The settings a process starts with when there is no settings file, as the
// file it writes for them: the one statement of the defaults that the tests
// compare the state, the writer and the file with.
#pragma once

inline constexpr char defaultSettingsText[] =
    "T0=0\nT1=1\nT2=2\nT3=3\nT4=4\nT5=5\nT6=6\nT7=7\n"
    "C0=220,220,220\nC1=250,250,250\nC2=170,170,170\nC3= 90, 90, 90\n"
    "M0=8\nM1=1\nM2=1\nM3=0\nM4=0\n";
