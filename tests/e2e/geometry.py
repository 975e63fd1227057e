"""The places of the canvas at 100 % that the tests look at, as
tests/geometry/test_geometry.h works them out from the program's own geometry:
the constants of test_geometry.py, which the build writes from that header
(TINTBOX_TEST_GEOMETRY names it; build/win32/generated/ by default)."""

import importlib.util
import os
from pathlib import Path

_REPO = Path(__file__).resolve().parents[2]
_PATH = Path(os.environ.get("TINTBOX_TEST_GEOMETRY") or _REPO / "build" / "win32" / "generated" / "test_geometry.py")
if not _PATH.is_file():
    raise ImportError(f"{_PATH} is missing; the win32 build writes it (cmake --build --preset win32)")
_spec = importlib.util.spec_from_file_location("test_geometry", _PATH)
_module = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_module)
globals().update({name: value for name, value in vars(_module).items() if name.isupper()})
__all__ = [name for name in vars(_module) if name.isupper()]
