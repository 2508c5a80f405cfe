#!/usr/bin/env python3
"""Checks that every relative link and picture in the project's Markdown
files leads somewhere: README.md, CONTRIBUTING.md and docs/*.md. A link's
file (or folder) must be in the tree; its #anchor, if any, must name a
heading of the Markdown file it points at, as GitHub makes the anchor from
the heading's text. Links to web addresses are not followed, nor links in
code. Prints each broken link as FILE:LINE: TARGET: why, and fails.
Usage: doc_links.py ROOT [FILE...]   (default: the files above, under ROOT)"""

import glob
import os
import re
import sys
import urllib.parse

FENCE = re.compile(r"^\s{0,3}(```|~~~)")
INLINE_LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+\"[^\"]*\")?\s*$")
HTML_TARGET = re.compile(r"<(?:img|a|source)\b[^>]*?\b(?:src|href)=\"([^\"]*)\"", re.IGNORECASE)
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def without_code_spans(line):
    """The line with each code span (a run of backticks, up to the next run
    of as many) blanked out; a run that is never closed is plain text."""
    result = []
    at = 0
    for run in re.finditer(r"`+", line):
        if run.start() < at:
            continue
        close = re.compile(r"(?<!`)" + run.group(0) + r"(?!`)").search(line, run.end())
        if not close:
            continue
        result.append(line[at:run.start()])
        result.append(" " * (close.end() - run.start()))
        at = close.end()
    result.append(line[at:])
    return "".join(result)


def prose_lines(text):
    """The lines outside fenced code blocks, with their numbers, and with
    code spans blanked out, so that nothing in code counts as a link."""
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        match = FENCE.match(line)
        if fence:
            if match and match.group(1) == fence:
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        yield number, without_code_spans(line)


def heading_text(raw):
    """A heading's text as it reads: code spans and links by their text."""
    text = re.sub(r"`+([^`]*)`+", r"\1", raw)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    return text


def anchors(text):
    """The anchors of a Markdown file's headings, as GitHub makes them:
    lower case, punctuation dropped, blanks made hyphens, a repeated one
    numbered from -1."""
    seen = {}
    result = set()
    fence = None
    for line in text.splitlines():
        match = FENCE.match(line)
        if fence:
            if match and match.group(1) == fence:
                fence = None
            continue
        if match:
            fence = match.group(1)
            continue
        heading = HEADING.match(line)
        if not heading:
            continue
        slug = re.sub(r"[^\w\- ]", "", heading_text(heading.group(2)).lower()).replace(" ", "-")
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        result.add(slug if count == 0 else f"{slug}-{count}")
    return result


def targets(text):
    """Every link's and picture's target, with its line number."""
    for number, line in prose_lines(text):
        for pattern in (INLINE_LINK, HTML_TARGET):
            for match in pattern.finditer(line):
                yield number, match.group(1)
        reference = REFERENCE.match(line)
        if reference:
            yield number, reference.group(1)


def problems(root, files):
    """The broken links of `files` (paths relative to root), as messages."""
    found = []
    anchor_cache = {}

    def anchors_of(path):
        if path not in anchor_cache:
            with open(path, encoding="utf-8") as markdown:
                anchor_cache[path] = anchors(markdown.read())
        return anchor_cache[path]

    for name in files:
        source = os.path.join(root, name)
        with open(source, encoding="utf-8") as markdown:
            text = markdown.read()
        for number, target in targets(text):
            where = f"{name}:{number}: {target}"
            if not target:
                found.append(f"{where}: an empty link")
                continue
            if SCHEME.match(target) or target.startswith("//"):
                continue
            path, _, anchor = target.partition("#")
            path = urllib.parse.unquote(path)
            resolved = os.path.normpath(os.path.join(os.path.dirname(source), path)) if path else source
            if not os.path.realpath(resolved).startswith(os.path.realpath(root) + os.sep):
                found.append(f"{where}: outside the tree")
                continue
            if not os.path.exists(resolved):
                found.append(f"{where}: no such file")
                continue
            if anchor:
                if not resolved.endswith(".md"):
                    found.append(f"{where}: an anchor into a file that is not Markdown")
                elif urllib.parse.unquote(anchor) not in anchors_of(resolved):
                    found.append(f"{where}: no such heading")
    return found


def default_files(root):
    names = ["README.md", "CONTRIBUTING.md"]
    names += sorted(os.path.relpath(path, root) for path in glob.glob(os.path.join(root, "docs", "*.md")))
    return names


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    root = os.path.abspath(sys.argv[1])
    files = sys.argv[2:] or default_files(root)
    missing = [name for name in files if not os.path.isfile(os.path.join(root, name))]
    if missing:
        sys.exit("no such file: " + ", ".join(missing))
    found = problems(root, files)
    for problem in found:
        print(problem)
    checked = sum(1 for name in files for _ in targets(open(os.path.join(root, name), encoding="utf-8").read()))
    print(f"{len(files)} files, {checked} links: {len(found)} broken")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
