"""The resources of a 32-bit Windows program, read straight from its file: the
resource directory of the PE image, walked by type, name and language.
"""

import struct

RT_MANIFEST = 24


class PeFormatError(ValueError):
    pass


def _sections(data):
    if data[:2] != b"MZ":
        raise PeFormatError("no MZ header")
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise PeFormatError("no PE signature")
    coff = pe_offset + 4
    section_count, = struct.unpack_from("<H", data, coff + 2)
    optional_size, = struct.unpack_from("<H", data, coff + 16)
    optional = coff + 20
    magic, = struct.unpack_from("<H", data, optional)
    if magic != 0x10B:
        raise PeFormatError(f"not a 32-bit image (optional header magic {magic:#x})")
    # Data directory 2, the resources, in the PE32 optional header.
    resource_rva, resource_size = struct.unpack_from("<II", data, optional + 96 + 2 * 8)
    sections = []
    table = optional + optional_size
    for i in range(section_count):
        _name, virtual_size, rva, raw_size, raw_offset = struct.unpack_from("<8sIIII", data, table + 40 * i)
        sections.append((rva, max(virtual_size, raw_size), raw_offset))
    return sections, resource_rva, resource_size


def _file_offset(sections, rva):
    for start, size, raw_offset in sections:
        if start <= rva < start + size:
            return raw_offset + rva - start
    raise PeFormatError(f"RVA {rva:#x} lies in no section")


def resources(data):
    """{(type, name, language): bytes} of every resource in the image `data`.
    A type or name given by number is an int, one given by name a str."""
    sections, resource_rva, resource_size = _sections(data)
    if resource_rva == 0 or resource_size == 0:
        return {}
    base = _file_offset(sections, resource_rva)

    def label(entry_name):
        if entry_name & 0x80000000:
            at = base + (entry_name & 0x7FFFFFFF)
            (length,) = struct.unpack_from("<H", data, at)
            return data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        return entry_name

    def entries(directory_offset):
        named, numbered = struct.unpack_from("<HH", data, base + directory_offset + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + directory_offset + 16 + 8 * i)
            yield label(name), target

    found = {}
    for type_, type_target in entries(0):
        for name, name_target in entries(type_target & 0x7FFFFFFF):
            for language, leaf in entries(name_target & 0x7FFFFFFF):
                if leaf & 0x80000000:
                    raise PeFormatError("a fourth level in the resource directory")
                data_rva, size = struct.unpack_from("<II", data, base + leaf)
                at = _file_offset(sections, data_rva)
                found[(type_, name, language)] = data[at:at + size]
    return found
