/*
 * Asks GetObjectType about each slot from 1 to 0xFFFF and counts live objects by kind.
 */
#include "support/gdi_objects.h"

std::map<DWORD, int> LiveObjects() {
    std::map<DWORD, int> live;
    for (UINT_PTR slot = 1; slot <= 0xFFFF; ++slot) {
        const DWORD kind = GetObjectType(reinterpret_cast<HGDIOBJ>(slot));
        if (kind != 0) ++live[kind];
    }
    return live;
}
