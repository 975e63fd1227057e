/*
 * Defines the one viewer state that the program's parts share.
 */
#include "app/viewer_state.h"

ViewerState viewer;
