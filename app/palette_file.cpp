#include "app/palette_file.h"

void SavePalette() {}
