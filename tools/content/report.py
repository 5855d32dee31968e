"""Errors found in content/, collected so that one run reports all of them, as a compiler does.

Each error names a file (shown relative to the folder that holds content/), a line and, where it
helps, a column. Line 0 means the file as a whole.
"""
import os

errors = []       # the messages, in the order found
root = [""]       # the folder that file names are shown relative to
PER_FILE = 40     # past this many, a file's further errors are only counted
_per_file = {}
# Files made by a tool from other files: name -> routine(line, column) giving the source's
# (path, line, note), path None where no single line is the source. An error in such a file is reported where the editor can fix it.
redirects = {}


def set_root(content_dir):
    root[0] = os.path.dirname(os.path.abspath(content_dir))


def shown(path):
    rel = os.path.relpath(os.path.abspath(path), root[0]) if root[0] else path
    return rel.replace(os.sep, "/")


def error(path, line, reason, column=None):
    name = shown(path)
    if name in redirects:
        source, source_line, note = redirects[name](line, column)
        if source:
            made_at = "%s:%d" % (name, line) + (":%d" % column if column else "")
            reason += " (printed at %s; %s)" % (made_at, note)
            name, line, column = shown(source), source_line, None
        else:
            reason += " (%s)" % note
    count = _per_file.get(name, 0) + 1
    _per_file[name] = count
    if count > PER_FILE:
        return
    where = name
    if line:
        where += ":%d" % line
        if column:
            where += ":%d" % column
    errors.append("%s: %s" % (where, reason))


def add_raw(message):
    """A message made elsewhere (the media checker) that already names its file."""
    errors.append(message)


def finish():
    """All messages, with a count for files that had more than PER_FILE."""
    out = list(errors)
    for name, count in _per_file.items():
        if count > PER_FILE:
            out.append("%s: %d more errors in this file not shown" % (name, count - PER_FILE))
    return out


def reset():
    errors.clear()
    _per_file.clear()
