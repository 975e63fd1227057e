/*
 * Gives the `viewer` that the header declares extern its one definition.
 */
#include "common/viewer_state.h"

ViewerState viewer;
