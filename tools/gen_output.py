"""Where the generators' files go. Each generator hands every file it makes to write(); run with
--check, nothing is written: each file is compared with the one in the repository instead, and
finish() ends the run with a non-zero status naming every file that differs (or is missing). A
file written twice counts as its last writing, as it would on disk.

    from gen_output import write, finish
    write(path, text_or_bytes)   # path absolute, or relative to the repository root
    ...
    finish()                     # at the end of the generator's main

CHECK is true under --check; the flag is taken out of sys.argv, so a generator's own argument
parsing never sees it."""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
CHECK = "--check" in sys.argv[1:]
if CHECK:
    sys.argv = [a for a in sys.argv if a != "--check"]
    # What a generator prints about its work says nothing in a check: only the verdict shows.
    sys.stdout = open(os.devnull, "w", encoding="utf-8")

_made = {}  # under --check: what each file would hold, by path, in order of first writing


def rel(path):
    """The path as the repository names it (for messages)."""
    return os.path.relpath(os.path.join(ROOT, path), ROOT)


def write(path, data):
    """Writes text (UTF-8, newlines as given) or bytes to path; under --check compares instead."""
    full = os.path.join(ROOT, path)
    blob = data.encode("utf-8") if isinstance(data, str) else bytes(data)
    if CHECK:
        _made[os.path.normpath(full)] = blob
        return
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(blob)


def finish():
    """Ends a --check run: exit status 1 naming the files that differ; otherwise returns."""
    tool = os.path.basename(sys.argv[0])
    if not CHECK:
        return
    stale = []
    for full, blob in _made.items():
        try:
            with open(full, "rb") as f:
                same = f.read() == blob
        except OSError:
            same = False
        if not same:
            stale.append(rel(full))
    if stale:
        sys.exit("%s: %d file(s) differ from what it makes (run python3 tools/%s): %s"
                 % (tool, len(stale), tool, ", ".join(stale)))
    print("%s: up to date" % tool, file=sys.__stdout__)
