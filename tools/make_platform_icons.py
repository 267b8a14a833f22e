#!/usr/bin/env python3
"""Writes the build dialog's platform pictures into skins/0/export: a plain device drawing per
platform (desktop window, laptop, terminal, two phones, browser, package), each an SVG of plain
shapes and a 40-pixel PNG drawn from it by rsvg-convert. Run after changing them."""
import os

from svg_icons import write_icons

LINE = "#d8dade"
ACCENT = "#ff9a3c"
GREEN = "#5dd25d"
BLUE = "#4a9ae8"

SCREEN = f"""<rect x="4" y="6" width="32" height="22" rx="2" fill="none" stroke="{LINE}" stroke-width="2"/>
<path d="M15 34H25M20 28V34" stroke="{LINE}" stroke-width="2"/>"""
PHONE = f"""<rect x="12" y="4" width="16" height="32" rx="3" fill="none" stroke="{LINE}" stroke-width="2"/>"""

ICONS = {
    "windows": SCREEN + f"""<rect x="9" y="11" width="16" height="12" fill="none" stroke="{BLUE}" stroke-width="1.5"/>
<path d="M9 14H25" stroke="{BLUE}" stroke-width="1.5"/>""",
    "mac": f"""<rect x="8" y="9" width="24" height="17" rx="1.5" fill="none" stroke="{LINE}" stroke-width="2"/>
<path d="M3 30H37L34 33H6Z" fill="{LINE}"/>
<circle cx="20" cy="17.5" r="3" fill="{ACCENT}"/>""",
    "linux": SCREEN + f"""<path d="M9 12L14 16L9 20M16 22H23" fill="none" stroke="{GREEN}" stroke-width="2"/>""",
    "android": PHONE + f"""<path d="M16 31H24" stroke="{LINE}" stroke-width="2"/>
<rect x="15" y="9" width="10" height="18" fill="{GREEN}"/>""",
    "ios": PHONE + f"""<circle cx="20" cy="31.5" r="1.8" fill="{LINE}"/>
<rect x="15" y="8" width="10" height="19" fill="{BLUE}"/>""",
    "html5": f"""<rect x="3" y="6" width="34" height="28" rx="2" fill="none" stroke="{LINE}" stroke-width="2"/>
<path d="M3 12H37" stroke="{LINE}" stroke-width="2"/>
<path d="M14 17L9 23L14 29M26 17L31 23L26 29M22 16L18 30" fill="none" stroke="{ACCENT}" stroke-width="2"/>""",
    "qel": f"""<path d="M20 4L35 11V29L20 36L5 29V11Z" fill="none" stroke="{LINE}" stroke-width="2"/>
<path d="M5 11L20 18L35 11M20 18V36" fill="none" stroke="{LINE}" stroke-width="2"/>
<path d="M12.5 7.5L27.5 14.5V20" fill="none" stroke="{ACCENT}" stroke-width="2"/>""",
}

SVG = """<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
{shapes}
</svg>
"""


def main():
    write_icons(os.path.join("skins", "0", "export"), ICONS, SVG, 40)


if __name__ == "__main__":
    main()
