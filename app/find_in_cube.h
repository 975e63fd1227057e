// 立方体で探す, Ctrl+L: the pick target's colour found in the cube.
#pragma once

// Takes the pick target's colour (colour 1 in rotate mode, which it first
// leaves as a click on colour 1's button would), cuts the cube where the
// colour's nearest point would be hidden, and puts the keyboard dot on the
// point's dot, or on the dot of the nearest colour where its centre is
// covered, with the focus on the canvas.
void FindInCube();
