#!/usr/bin/env python3
"""Checks the Windows executable as a reader's machine would load it: 64-bit, GUI subsystem,
only DLLs that every Windows has, and its resources: the DPI-aware manifest, version
information naming the magazine's own group, and the icon.
usage: check_exe.py veldrane.exe content/world/groups.txt"""
import struct
import sys

SYSTEM_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "winmm.dll", "imm32.dll", "ole32.dll",
    "oleaut32.dll", "shell32.dll", "setupapi.dll", "version.dll", "advapi32.dll", "msvcrt.dll",
    "ucrtbase.dll", "cfgmgr32.dll", "dinput8.dll", "comdlg32.dll", "ws2_32.dll",
}
RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"

problems = []


def check(ok, what):
    if not ok:
        problems.append(what)


class Image:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[:2] != b"MZ" or data[pe:pe + 4] != b"PE\0\0":
            sys.exit("not a PE file")
        self.machine, sections, _, _, _, opt_size, _ = struct.unpack_from("<HHIIIHH", data, pe + 4)
        opt = pe + 24
        self.magic, = struct.unpack_from("<H", data, opt)
        self.subsystem, = struct.unpack_from("<H", data, opt + 68)
        # PE32+: 16 data directories from offset 112 of the optional header.
        self.dirs = [struct.unpack_from("<II", data, opt + 112 + 8 * i) for i in range(16)]
        self.sections = []
        for i in range(sections):
            at = opt + opt_size + 40 * i
            vsize, va, raw_size, raw = struct.unpack_from("<IIII", data, at + 8)
            self.sections.append((va, max(vsize, raw_size), raw))

    def at(self, rva):
        for va, size, raw in self.sections:
            if va <= rva < va + size:
                return rva - va + raw
        raise ValueError("address %#x in no section" % rva)

    def cstring(self, rva):
        start = self.at(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def imports(self):
        rva, _ = self.dirs[1]
        names, at = [], self.at(rva)
        while True:
            fields = struct.unpack_from("<IIIII", self.data, at)
            if not any(fields):
                return names
            names.append(self.cstring(fields[3]))
            at += 20

    def resources(self):
        """{type: {id: bytes}} of the resource tree (first language of each)."""
        base_rva, _ = self.dirs[2]
        if base_rva == 0:
            return {}
        base = self.at(base_rva)

        def entries(offset):
            named, ids = struct.unpack_from("<HH", self.data, base + offset + 12)
            for i in range(named + ids):
                ident, target = struct.unpack_from("<II", self.data, base + offset + 16 + 8 * i)
                yield ident, target

        tree = {}
        for kind, types in entries(0):
            for ident, langs in entries(types & 0x7FFFFFFF):
                _, leaf = next(entries(langs & 0x7FFFFFFF))
                rva, size = struct.unpack_from("<II", self.data, base + leaf)
                start = self.at(rva)
                tree.setdefault(kind, {})[ident] = self.data[start:start + size]
        return tree


def magazine_group(groups_path):
    for line in open(groups_path, encoding="utf-8"):
        fields = [f.strip() for f in line.split("|")]
        if len(fields) == 6 and "the magazine VELDRANE" in fields[5]:
            return fields[1]
    sys.exit("%s: no group makes the magazine VELDRANE" % groups_path)


def version_string(block, key):
    """The value after KEY in a version resource's UTF-16 string table."""
    needle = key.encode("utf-16-le") + b"\0\0"
    at = block.find(needle)
    if at < 0:
        return None
    at += len(needle)
    at += (-at) % 4  # values are 32-bit aligned
    end = at
    while block[end:end + 2] != b"\0\0":
        end += 2
    return block[at:end].decode("utf-16-le")


def main():
    exe = Image(open(sys.argv[1], "rb").read())
    check(exe.machine == 0x8664 and exe.magic == 0x20B, "not a 64-bit x86 executable")
    check(exe.subsystem == 2, "subsystem %d, not the GUI (2)" % exe.subsystem)
    for dll in exe.imports():
        check(dll.lower() in SYSTEM_DLLS, "imports %s, which Windows does not ship" % dll)

    res = exe.resources()
    manifest = res.get(RT_MANIFEST, {}).get(1, b"").decode("utf-8", "replace")
    check(manifest != "", "no application manifest (RT_MANIFEST 1)")
    check("<dpiAwareness" in manifest and ">PerMonitorV2<" in manifest, "manifest: no PerMonitorV2 DPI awareness")
    check(">true/pm<" in manifest, "manifest: no per-monitor dpiAware fallback")
    check(WINDOWS_10_AND_11 in manifest, "manifest: Windows 10 and 11 not named as supported")
    check("Microsoft.Windows.Common-Controls" in manifest and 'version="6.0.0.0"' in manifest,
          "manifest: no common controls 6")

    version = res.get(RT_VERSION, {}).get(1, b"")
    group = magazine_group(sys.argv[2])
    expected = {"ProductName": "VELDRANE", "CompanyName": group, "OriginalFilename": "veldrane.exe"}
    for key, value in expected.items():
        got = version_string(version, key)
        check(got == value, "version information: %s is %r, expected %r" % (key, got, value))
    check("23" in (version_string(version, "ProductVersion") or ""), "version information: not issue 23")
    check(bool(res.get(RT_GROUP_ICON)) and bool(res.get(RT_ICON)), "no icon")

    for p in problems:
        print("FAIL:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("PASS: 64-bit GUI program, system DLLs only (%s), DPI manifest, version information, icon"
          % ", ".join(exe.imports()))


main()
