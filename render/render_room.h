// What render/ holds between frames: the frame's surface, what plotting into
// it works from, the clear brush, the wait cursor and the overlay the canvas
// draws over each frame. There is one, renderRoom.
#pragma once

#include <windows.h>

#include <optional>

#include "common/owned.h"
#include "render/frame.h"
#include "render/frame_surface.h"
#include "render/frame_tables.h"

struct RenderRoom {
    FrameSurface surface;  // made, remade at a change of scale and ended by the canvas
    FramePlot plot;
    std::optional<OwnedGdiObject<HBRUSH>> clearBrush;
    HCURSOR waitCursor = nullptr;    // the system's shared cursor, loaded once
    FrameOverlay overlay = nullptr;  // what the canvas draws over each frame on the canvas
};

extern RenderRoom renderRoom;
