#!/usr/bin/env python3
"""Makes the page Emscripten wraps the program in: veldrane.html with each of its own scripts
(<script src="NAME.js"></script>, the file beside it) written inline and the icon as a data
URL, so a reader downloads three files and the browser asks for no other. The issue's facts
(issue_facts.json) fill the page's @name@ and @name.part@ marks and reach its scripts as
ISSUE_FACTS, defined before them.
usage: make_shell.py PAGE ICON FACTS OUT"""
import base64
import json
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


# What the page and its scripts read of the facts.
PAGE_FACTS = ("program_title", "issue", "picture", "sample_rate", "text_edition")


def fill_facts(html, facts):
    def fact(match):
        value = facts
        for part in match.group(1).split("."):
            if not isinstance(value, dict) or part not in value:
                sys.exit(f"the page names @{match.group(1)}@, which is no fact")
            value = value[part]
        return str(value)
    html = re.sub(r"@([a-z_]+(?:\.[a-z_]+)*)@", fact, html)
    known = {name: facts[name] for name in PAGE_FACTS}
    script = "<script>\nconst ISSUE_FACTS = " + json.dumps(known) + ";\n</script>\n"
    at = html.find("<script")
    if at < 0:
        sys.exit("the page has no script to put the facts before")
    return html[:at] + script + html[at:]


def inline_icon(html, icon):
    data = "data:image/png;base64," + base64.b64encode(icon.read_bytes()).decode("ascii")
    html, count = re.subn(r'(<link rel="icon" type="image/png" href=")[^"]*(")',
                          lambda m: m.group(1) + data + m.group(2), html)
    if count != 1:
        sys.exit("the page has no icon link to fill")
    return html


def main():
    page, icon, facts, out = (pathlib.Path(a) for a in sys.argv[1:5])
    html = fill_facts(page.read_text(encoding="utf-8"), json.loads(facts.read_text(encoding="utf-8")))
    html = inline_icon(inline_scripts(html, page.parent), icon)
    out.write_text(html, encoding="utf-8")


if __name__ == "__main__":
    main()
