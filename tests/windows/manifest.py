#!/usr/bin/env python3
"""The application manifest as the system reads it when the program starts:
an assembly naming Velmora and its version in four parts, win32 on amd64;
Windows 7, 8, 8.1 and 10/11 among the systems it supports; system-DPI
awareness (dpiAware true) and nothing that claims per-monitor awareness; and
one dependency on the common controls 6.0.0.0, for the system's visual
styles.

  wrestool -x --raw --type=24 --name=1 Velmora.exe | manifest.py VERSION
                      prints each problem on a line of its own; status 0
                      when there is none
"""
import sys
import xml.etree.ElementTree as ET

ASM1 = "{urn:schemas-microsoft-com:asm.v1}"
ASM3 = "{urn:schemas-microsoft-com:asm.v3}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
# The namespaces the DPI settings have been given, old and new.
SETTINGS = (
    "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}",
    "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}",
)
SYSTEMS = {
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
}
COMMON_CONTROLS = ("Microsoft.Windows.Common-Controls", "6.0.0.0", "6595b64144ccf1df")


def problems(data, version):
    try:
        root = ET.fromstring(data)
    except ET.ParseError as error:
        return ["it is not well-formed XML: %s" % error]
    found = []
    if root.tag != ASM1 + "assembly" or root.get("manifestVersion") != "1.0":
        found.append("its root is not an assembly of manifest version 1.0")

    identity = root.find(ASM1 + "assemblyIdentity")
    wanted = ("win32", "Velmora", version, "amd64")
    if identity is None or tuple(
        identity.get(key) for key in ("type", "name", "version", "processorArchitecture")
    ) != wanted:
        found.append("its identity is not Velmora %s, win32 on amd64" % version)

    named = {
        e.get("Id")
        for e in root.iterfind(
            "{0}compatibility/{0}application/{0}supportedOS".format(COMPATIBILITY)
        )
    }
    found += ["it does not name %s as supported" % SYSTEMS[i] for i in SYSTEMS if i not in named]

    aware = [
        (e.text or "").strip()
        for e in root.iterfind(
            "{0}application/{0}windowsSettings/{1}dpiAware".format(ASM3, SETTINGS[0])
        )
    ]
    if aware != ["true"]:
        found.append("its dpiAware is %s, not true once" % aware)
    for space in SETTINGS:
        for e in root.iter(space + "dpiAwareness"):
            found.append("it claims the DPI awareness %s" % e.text)
        for e in root.iter(space + "dpiAware"):
            if "permonitor" in (e.text or "").lower():
                found.append("its dpiAware %s claims per-monitor awareness" % e.text)

    controls = [
        (i.get("name"), i.get("version"), i.get("publicKeyToken"))
        for i in root.iterfind(
            "{0}dependency/{0}dependentAssembly/{0}assemblyIdentity".format(ASM1)
        )
        if i.get("name") == COMMON_CONTROLS[0]
    ]
    if controls != [COMMON_CONTROLS]:
        found.append("it does not depend once on the common controls 6.0.0.0: %s" % controls)
    return found


def main():
    version = ".".join((sys.argv[1].split(".") + ["0"] * 4)[:4])
    found = problems(sys.stdin.buffer.read(), version)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
