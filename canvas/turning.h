// Turning and mirroring the cube in rotate mode.
#pragma once

// Sets directionCode from the pointer's zone and shows the zone's cursor.
void SelectDirection(int x, int y);

// Permutes orientation by directionCode (codes outside -3..+3 are no move).
void RotateOrientation();

// The move under the pointer, then its redraw.
void TurnForward();

// The reverse of the move under the pointer; directionCode is restored after.
void TurnReverse();
