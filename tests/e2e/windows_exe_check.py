#!/usr/bin/env python3
"""Reads the Windows program file back: that it is a 32-bit x86 GUI
executable of at most 512 kB with no time stamp; that it imports only DLLs
that come with Windows and, from them, no function that Windows 7 lacks
(the newer ones that the window uses are looked up at run time); that its
manifest asks for comctl32 version 6 and per-monitor DPI awareness; and that
its version record and icon are those of app/inductive-proof.rc and ui/icons.
Prints the file's size and the DLLs it imports.
Usage: windows_exe_check.py EXE"""

import os
import struct
import subprocess
import sys
import zlib

import pefile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ICON_PNG = os.path.join(ROOT, "ui", "icons", "inductive-proof.png")

# DLLs that every Windows from 7 on has in its system folder.
WINDOWS_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "dwmapi.dll", "gdi32.dll",
    "imm32.dll", "kernel32.dll", "msvcrt.dll", "netapi32.dll", "ole32.dll",
    "oleacc.dll", "oleaut32.dll", "secur32.dll", "setupapi.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "userenv.dll", "uxtheme.dll", "version.dll",
    "winmm.dll", "winspool.drv", "ws2_32.dll", "wtsapi32.dll", "mpr.dll",
    "crypt32.dll",
}

# Functions of those DLLs that came after Windows 7: a program that imports
# one does not start there. Chiefly the per-monitor DPI functions of Windows
# 8.1 and 10, and what compilers' run-times are known to reach for.
NEWER_THAN_WINDOWS_7 = {
    "user32.dll": {
        # DPI (Windows 10)
        "AdjustWindowRectExForDpi", "AreDpiAwarenessContextsEqual", "EnableNonClientDpiScaling",
        "GetAwarenessFromDpiAwarenessContext", "GetDialogControlDpiChangeBehavior",
        "GetDialogDpiChangeBehavior", "GetDpiForSystem", "GetDpiForWindow",
        "GetDpiFromDpiAwarenessContext", "GetSystemDpiForProcess", "GetSystemMetricsForDpi",
        "GetThreadDpiAwarenessContext", "GetThreadDpiHostingBehavior", "GetWindowDpiAwarenessContext",
        "GetWindowDpiHostingBehavior", "InheritWindowMonitor", "IsValidDpiAwarenessContext",
        "LogicalToPhysicalPointForPerMonitorDPI", "PhysicalToLogicalPointForPerMonitorDPI",
        "SetDialogControlDpiChangeBehavior", "SetDialogDpiChangeBehavior",
        "SetProcessDpiAwarenessContext", "SetThreadDpiAwarenessContext", "SetThreadDpiHostingBehavior",
        "SystemParametersInfoForDpi",
        # pointer input and the like (Windows 8)
        "EnableMouseInPointer", "GetCurrentInputMessageSource", "GetPointerDevices", "GetPointerFrameInfo",
        "GetPointerInfo", "GetPointerPenInfo", "GetPointerTouchInfo", "GetPointerType",
        "InitializeTouchInjection", "InjectTouchInput", "IsMouseInPointerEnabled",
        "RegisterPointerInputTarget", "RegisterSuspendResumeNotification", "SkipPointerFrameMessages",
        "UnregisterSuspendResumeNotification", "GetDisplayAutoRotationPreferences",
        "SetDisplayAutoRotationPreferences", "IsImmersiveProcess", "SetWindowFeedbackSetting",
    },
    "kernel32.dll": {
        "AddDllDirectory", "CopyFile2", "CreateFile2", "CreateFileMappingFromApp",
        "DeleteSynchronizationBarrier", "DiscardVirtualMemory", "EnterSynchronizationBarrier",
        "GetCurrentPackageFullName", "GetCurrentPackageId", "GetCurrentThreadStackLimits",
        "GetFirmwareType", "GetOverlappedResultEx", "GetPackageFamilyName", "GetPackageFullName",
        "GetProcessInformation", "GetProcessMitigationPolicy", "GetSystemTimePreciseAsFileTime",
        "GetThreadDescription", "GetThreadInformation", "InitializeSynchronizationBarrier",
        "MapViewOfFileFromApp", "OfferVirtualMemory", "PrefetchVirtualMemory", "ReclaimVirtualMemory",
        "RemoveDllDirectory", "SetDefaultDllDirectories", "SetProcessInformation",
        "SetProcessMitigationPolicy", "SetThreadDescription", "SetThreadInformation",
        "VirtualAllocFromApp", "WaitOnAddress", "WakeByAddressAll", "WakeByAddressSingle",
    },
    "ole32.dll": {"CoDecrementMTAUsage", "CoIncrementMTAUsage", "RoGetAgileReference"},
    "shell32.dll": {"GetDpiForShellUIComponent", "GetScaleFactorForDevice"},
}

# The largest file that the program may be, in bytes.
MAX_SIZE = 512 * 1000

IMAGE_FILE_MACHINE_I386 = 0x14C
IMAGE_SUBSYSTEM_WINDOWS_GUI = 2


def png_pixels(path):
    """RGBA rows of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour_type, interlace) == (8, 6, 0), "not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, rows, previous = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = previous[x]
            c = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + a) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + b) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append([tuple(line[i:i + 4]) for i in range(0, stride, 4)])
        previous = line
    return rows


def icon_pixels(dib):
    """Size, bits per pixel and RGBA rows of an icon image (a DIB with its AND mask)."""
    (_, width, height2, _, bits, _, _, _, _, used, _) = struct.unpack("<IiiHHIIiiII", dib[:40])
    height = height2 // 2
    pos = 40
    palette = []
    if bits <= 8:
        count = used or (1 << bits)
        palette = [struct.unpack("<BBBB", dib[pos + 4 * i:pos + 4 * i + 4]) for i in range(count)]
        pos += 4 * count
    stride = ((width * bits + 31) // 32) * 4
    mask_stride = ((width + 31) // 32) * 4
    mask_pos = pos + stride * height
    rows = []
    for y in range(height - 1, -1, -1):  # bottom-up
        line = dib[pos + y * stride:pos + (y + 1) * stride]
        mask = dib[mask_pos + y * mask_stride:mask_pos + (y + 1) * mask_stride]
        row = []
        for x in range(width):
            if bits == 32:
                b, g, r, a = line[4 * x:4 * x + 4]
            else:
                index = (line[x * bits // 8] >> (8 - bits - (x * bits) % 8)) & ((1 << bits) - 1)
                b, g, r, _ = palette[index]
                a = 255
            if mask[x // 8] & (0x80 >> (x % 8)):
                a = 0
            row.append((r, g, b, a) if a else (0, 0, 0, 0))
        rows.append(row)
    return width, height, bits, rows


def resources(pe, type_id):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == type_id:
            for name in entry.directory.entries:
                for language in name.directory.entries:
                    yield name.id, pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    pe = pefile.PE(path)
    description = subprocess.run(["file", "-b", path], check=True, capture_output=True, text=True).stdout.strip()
    imports = sorted(entry.dll.decode().lower() for entry in pe.DIRECTORY_ENTRY_IMPORT)
    functions = {entry.dll.decode().lower(): {i.name.decode() for i in entry.imports if i.name}
                 for entry in pe.DIRECTORY_ENTRY_IMPORT}
    newer = sorted(f"{dll}!{name}" for dll, names in functions.items()
                   for name in names & NEWER_THAN_WINDOWS_7.get(dll, set()))
    size = os.path.getsize(path)
    print(f"{path}: {size} bytes; {description}")
    print("imports: " + " ".join(f"{dll} ({len(functions[dll])})" for dll in imports))

    manifest = next((data for _, data in resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])), b"").decode()

    strings = {}
    for info in getattr(pe, "FileInfo", []):
        for block in info:
            for table in getattr(block, "StringTable", []):
                strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    fixed = pe.VS_FIXEDFILEINFO[0]

    group = next(data for _, data in resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"]))
    _, kind, count = struct.unpack("<HHH", group[:6])
    entries = [struct.unpack("<BBBBHHIH", group[6 + 14 * i:20 + 14 * i]) for i in range(count)]
    images = dict(resources(pe, pefile.RESOURCE_TYPE["RT_ICON"]))
    width, height, bits, pixels = icon_pixels(images[entries[0][7]])
    colours = {p for row in pixels for p in row if p[3]}
    expected = png_pixels(ICON_PNG)
    expected = [[p if p[3] else (0, 0, 0, 0) for p in row] for row in expected]

    checks = [
        ("file calls it a PE32 GUI program for Intel 80386",
         description.startswith("PE32 executable (GUI) Intel 80386")),
        ("machine i386, GUI subsystem",
         pe.FILE_HEADER.Machine == IMAGE_FILE_MACHINE_I386
         and pe.OPTIONAL_HEADER.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI),
        (f"at most {MAX_SIZE} bytes", size <= MAX_SIZE),
        ("no time stamp in the PE header", pe.FILE_HEADER.TimeDateStamp == 0),
        ("imports only DLLs that come with Windows: " + (" ".join(sorted(set(imports) - WINDOWS_DLLS)) or "yes"),
         set(imports) <= WINDOWS_DLLS),
        ("imports no function that Windows 7 lacks: " + (" ".join(newer) or "none"), not newer),
        ("its manifest asks for comctl32 version 6",
         'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' in " ".join(manifest.split())),
        ("its manifest makes it per-monitor DPI aware, system aware on Windows 7",
         "PerMonitorV2" in manifest and ">true/pm</dpiAware>" in manifest),
        (f"FileVersion {strings.get('FileVersion')!r}, ProductVersion {strings.get('ProductVersion')!r}",
         strings.get("FileVersion") == "1.00" and strings.get("ProductVersion") == "1.00"),
        ("fixed version record 1.0.0.0 for file and product",
         (fixed.FileVersionMS, fixed.FileVersionLS, fixed.ProductVersionMS, fixed.ProductVersionLS)
         == (0x10000, 0, 0x10000, 0)),
        (f"one icon in the group, {width}x{height}, {bits} bits per pixel, {len(colours)} colours",
         kind == 1 and count == 1 and (width, height) == (32, 32) and len(colours) <= 256),
        ("the icon is the picture of ui/icons/inductive-proof.png", pixels == expected),
    ]
    failed = 0
    for name, passed in checks:
        print(("PASS  " if passed else "FAIL  ") + name)
        failed += not passed
    print(f"windows_exe_check: {len(checks) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
