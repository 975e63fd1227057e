"""The manifest in the program file, as the system reads it when it starts the
program: one RT_MANIFEST resource, number 1, whose XML declares the DPI
awareness, the execution level and the supported systems, and asks for no
version of the common controls.

Environment: TINTBOX_EXE (the program).
"""

import os
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

from pe_resources import RT_MANIFEST, resources

REPO = Path(__file__).resolve().parents[2]
EXE = Path(os.environ.get("TINTBOX_EXE", REPO / "build" / "win32" / "tintbox.exe"))

ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"

SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

# Each setting: the path from the root, in Clark notation, and what it holds.
# The system finds a setting only in its own namespace, so the namespaces are
# part of what is checked.
SETTINGS = [
    ("dpiAwareness",
     f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings/{{{SETTINGS_2016}}}dpiAwareness", None, "PerMonitorV2"),
    ("dpiAware",
     f"{{{ASM_V3}}}application/{{{ASM_V3}}}windowsSettings/{{{SETTINGS_2005}}}dpiAware", None, "true/pm"),
    ("execution level",
     f"{{{ASM_V3}}}trustInfo/{{{ASM_V3}}}security/{{{ASM_V3}}}requestedPrivileges/{{{ASM_V3}}}requestedExecutionLevel",
     "level", "asInvoker"),
    ("no UI access",
     f"{{{ASM_V3}}}trustInfo/{{{ASM_V3}}}security/{{{ASM_V3}}}requestedPrivileges/{{{ASM_V3}}}requestedExecutionLevel",
     "uiAccess", "false"),
]


def program_manifests():
    return {key: value for key, value in resources(EXE.read_bytes()).items() if key[0] == RT_MANIFEST}


class ManifestTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.manifests = program_manifests()
        text = cls.manifests.get((RT_MANIFEST, 1, 0))
        cls.text = text
        cls.root = ElementTree.fromstring(text) if text is not None else None

    def test_one_manifest_number_one_in_no_language(self):
        self.assertEqual(list(self.manifests), [(RT_MANIFEST, 1, 0)])

    def test_is_utf8_xml_of_an_assembly_version_one(self):
        self.assertIsNotNone(self.root)
        self.assertTrue(self.text.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'))
        self.text.decode("utf-8")
        self.assertEqual(self.root.tag, f"{{{ASM_V1}}}assembly")
        self.assertEqual(self.root.get("manifestVersion"), "1.0")

    def test_each_setting_is_in_its_place_and_namespace(self):
        for what, path, attribute, expected in SETTINGS:
            with self.subTest(what):
                found = self.root.findall(path)
                self.assertEqual(len(found), 1, f"{path} appears {len(found)} times")
                value = found[0].get(attribute) if attribute else (found[0].text or "").strip()
                self.assertEqual(value, expected)

    def test_supported_systems_are_vista_to_windows_11(self):
        application = self.root.findall(f"{{{COMPATIBILITY}}}compatibility/{{{COMPATIBILITY}}}application")
        self.assertEqual(len(application), 1)
        ids = [entry.get("Id") for entry in application[0].findall(f"{{{COMPATIBILITY}}}supportedOS")]
        self.assertEqual(sorted(ids), sorted(SUPPORTED_OS), [SUPPORTED_OS.get(i, i) for i in ids])

    def test_no_dependency_on_any_assembly(self):
        # A dependency on Microsoft.Windows.Common-Controls 6 would give the
        # panel the themed controls instead of the classic ones.
        self.assertEqual([element.tag for element in self.root.iter() if element.tag.endswith("}dependency")], [])
        self.assertNotIn(b"Common-Controls", self.text)


if __name__ == "__main__":
    unittest.main()
