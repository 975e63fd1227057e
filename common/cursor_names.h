/* The names of the canvas's cursor resources, written once: the resource
   script names the cursors by them and the canvas loads them by them. Bare
   names, as the resource compiler takes them (a quoted name there would run
   into the file name before it); the code takes each as a wide string through
   CURSOR_NAME_TEXT. */
#ifndef TINTBOX_COMMON_CURSOR_NAMES_H
#define TINTBOX_COMMON_CURSOR_NAMES_H

/* The six arrows of the quarter turns and the mirror of rotate mode. */
#define CURSOR_NAME_LU DIR_LU
#define CURSOR_NAME_ZD DIR_ZD
#define CURSOR_NAME_RU DIR_RU
#define CURSOR_NAME_ZU DIR_ZU
#define CURSOR_NAME_RD DIR_RD
#define CURSOR_NAME_LD DIR_LD
#define CURSOR_NAME_ZZ DIR_ZZ

/* The cross-hair of the pick modes. */
#define CURSOR_NAME_SET DIR_SET

#ifndef RC_INVOKED
/* L"DIR_LU" for CURSOR_NAME_LU, and so on. */
#define CURSOR_NAME_TEXT(name) CURSOR_NAME_TEXT_OF(name)
#define CURSOR_NAME_TEXT_OF(name) L## #name
#endif

#endif /* TINTBOX_COMMON_CURSOR_NAMES_H */
