#!/usr/bin/env python3
"""Makes the page Emscripten wraps the program in: veldrane.html with each of its own scripts
(<script src="NAME.js"></script>, the file beside it) written inline and the icon as a data
URL, so a reader downloads three files and the browser asks for no other.
usage: make_shell.py PAGE ICON OUT"""
import base64
import pathlib
import re
import sys


def inline_scripts(html, folder):
    def script(match):
        code = (folder / match.group(1)).read_text(encoding="utf-8")
        if "</script" in code or "{{{" in code:
            sys.exit(f"{match.group(1)}: holds a closing script tag or the shell's marker")
        return "<script>\n" + code + "</script>"
    return re.sub(r'<script src="([\w-]+\.js)"></script>', script, html)


def inline_icon(html, icon):
    data = "data:image/png;base64," + base64.b64encode(icon.read_bytes()).decode("ascii")
    html, count = re.subn(r'(<link rel="icon" type="image/png" href=")[^"]*(")',
                          lambda m: m.group(1) + data + m.group(2), html)
    if count != 1:
        sys.exit("the page has no icon link to fill")
    return html


def main():
    page, icon, out = (pathlib.Path(a) for a in sys.argv[1:4])
    html = inline_icon(inline_scripts(page.read_text(encoding="utf-8"), page.parent), icon)
    out.write_text(html, encoding="utf-8")


if __name__ == "__main__":
    main()
