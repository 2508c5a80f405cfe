#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) points at: its target, working
folder and icon, one "key=value" line each, as the Shell Link format stores
them. A path that the shortcut keeps only in the ANSI code page of the
Windows that wrote it (as Wine writes the target) is read in CODE_PAGE, a
number such as 1251, when given. Usage: read_lnk.py SHORTCUT [CODE_PAGE]"""

import struct
import sys

HAS_TARGET_ID_LIST = 0x01
HAS_LINK_INFO = 0x02
IS_UNICODE = 0x80
# The optional strings that follow, in the order the format keeps them.
STRING_FLAGS = [(0x04, "name"), (0x08, "relative_path"), (0x10, "working_dir"),
                (0x20, "arguments"), (0x40, "icon")]


def read_c_string(data, offset, encoding):
    end = data.index(b"\0", offset)
    return data[offset:end].decode(encoding)


def read_utf16_string(data, offset):
    end = offset
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[offset:end].decode("utf-16-le")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    data = open(sys.argv[1], "rb").read()
    ansi = "cp" + sys.argv[2] if len(sys.argv) == 3 else "latin-1"
    header_size, = struct.unpack_from("<I", data, 0)
    if header_size != 0x4C:
        sys.exit("not a shell link")
    flags, = struct.unpack_from("<I", data, 0x14)
    icon_index, = struct.unpack_from("<i", data, 0x38)
    offset = header_size
    if flags & HAS_TARGET_ID_LIST:
        id_list_size, = struct.unpack_from("<H", data, offset)
        offset += 2 + id_list_size
    if flags & HAS_LINK_INFO:
        info_size, info_header_size = struct.unpack_from("<II", data, offset)
        base_path_offset, = struct.unpack_from("<I", data, offset + 16)
        if info_header_size >= 0x24:
            # The path in Unicode too, exact whatever the code page.
            unicode_offset, = struct.unpack_from("<I", data, offset + 28)
            print("target=" + read_utf16_string(data, offset + unicode_offset))
        else:
            print("target=" + read_c_string(data, offset + base_path_offset, ansi))
        offset += info_size
    width = 2 if flags & IS_UNICODE else 1
    for flag, key in STRING_FLAGS:
        if flags & flag:
            count, = struct.unpack_from("<H", data, offset)
            offset += 2
            raw = data[offset:offset + count * width]
            offset += count * width
            # Wine counts the closing NUL in; Windows does not.
            text = raw.decode("utf-16-le" if width == 2 else ansi).rstrip("\0")
            if key == "icon":
                text += ",%d" % icon_index
            print(key + "=" + text)


if __name__ == "__main__":
    main()
