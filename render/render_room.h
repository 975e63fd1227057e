// What render/ holds between frames: the frame's surface, what plotting into
// it works from, the clear brush and the wait cursor. There is one, renderRoom.
#pragma once

#include <windows.h>

#include <optional>

#include "common/owned.h"
#include "render/frame_surface.h"
#include "render/frame_tables.h"

struct RenderRoom {
    FrameSurface surface;  // made, remade at a change of scale and ended by the canvas
    FramePlot plot;
    std::optional<OwnedGdiObject<HBRUSH>> clearBrush;
    HCURSOR waitCursor = nullptr;  // the system's shared cursor, loaded once
};

extern RenderRoom renderRoom;
