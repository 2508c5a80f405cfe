#!/usr/bin/env python3
"""Checks the web servers' configuration for the page in packaging/web/:
each file is well-formed in its server's own syntax and names the types
that the page needs (the program as application/wasm, the manifest as
application/manifest+json) and compresses them; and docs/deploying.md
shows each file as it is. Prints what is wrong, and fails.
Parsed here rather than by the servers: IIS runs only on Windows, and
nginx and Apache, installed, would start as services on this machine.
Usage: web_config.py ROOT"""

import os
import re
import sys
import xml.etree.ElementTree as ElementTree

# What the page needs of a server: each file kind it ships, by extension,
# and the type to serve it as.
PAGE_TYPES = {
    "html": "text/html",
    "css": "text/css",
    "js": "application/javascript",
    "wasm": "application/wasm",
    "webmanifest": "application/manifest+json",
    "png": "image/png",
    "svg": "image/svg+xml",
    "woff2": "font/woff2",
    "txt": "text/plain",
}
# The types that servers do not know by default everywhere, and that IIS
# serves no file of unless told.
NEW_TYPES = {"wasm": "application/wasm", "webmanifest": "application/manifest+json"}
# What is worth compressing: text, and the program. PNG and WOFF2 are
# compressed already.
COMPRESSED = {"text/html", "text/css", "application/javascript", "application/wasm", "application/manifest+json",
              "image/svg+xml", "text/plain"}


def check_iis(text):
    """web.config: well-formed XML; each new type mapped, removed first (a
    second entry for a type the server knows is an error); compression on."""
    try:
        root = ElementTree.fromstring(text.encode("utf-8"))
    except ElementTree.ParseError as error:
        return [f"not well-formed XML: {error}"]
    found = []
    if root.tag != "configuration":
        found.append(f"the root element is <{root.tag}>, not <configuration>")
    content = root.find("system.webServer/staticContent")
    if content is None:
        return found + ["no <system.webServer><staticContent>"]
    entries = list(content)
    for extension, mime in {**NEW_TYPES, "woff2": PAGE_TYPES["woff2"]}.items():
        maps = [i for i, e in enumerate(entries) if e.tag == "mimeMap" and e.get("fileExtension") == "." + extension]
        if len(maps) != 1:
            found.append(f"{len(maps)} <mimeMap> for .{extension}, not 1")
            continue
        if entries[maps[0]].get("mimeType") != mime:
            found.append(f".{extension} is mapped to {entries[maps[0]].get('mimeType')}, not {mime}")
        removes = [i for i, e in enumerate(entries) if e.tag == "remove" and e.get("fileExtension") == "." + extension]
        if not removes or removes[0] > maps[0]:
            found.append(f"no <remove> of .{extension} before its <mimeMap>")
    compression = root.find("system.webServer/urlCompression")
    if compression is None:
        found.append("no <urlCompression>")
    else:
        for kind in ("doStaticCompression", "doDynamicCompression"):
            if compression.get(kind) != "true":
                found.append(f"{kind} is {compression.get(kind)}, not true")
    return found


def check_iis_compression(text):
    """iis-compression.cmd: each new type added to the static and the dynamic
    types of the server's httpCompression section."""
    found = []
    commands = [line for line in text.splitlines() if line.strip() and not re.match(r"\s*(rem\b|@echo|set\b)", line)]
    for mime in NEW_TYPES.values():
        for kind in ("staticTypes", "dynamicTypes"):
            wanted = f"/+\"{kind}.[mimeType='{mime}',enabled='True']\""
            lines = [c for c in commands if wanted in c]
            if len(lines) != 1:
                found.append(f"{len(lines)} commands add {mime} to {kind}, not 1")
            elif "-section:system.webServer/httpCompression" not in lines[0] or "/commit:apphost" not in lines[0]:
                found.append(f"the command for {mime} in {kind} is not for the server's httpCompression")
    return found


def nginx_tree(text):
    """nginx's syntax: directives of words ending in ";", blocks in braces.
    Returns the blocks as nested lists of (name, arguments, children or
    None), or raises ValueError."""
    tokens = re.findall(r"[{};]|[^\s{};]+", re.sub(r"#[^\n]*", "", text))
    stack = [[]]
    words = []
    for token in tokens:
        if token == ";":
            if not words:
                raise ValueError("a ';' with no directive")
            stack[-1].append((words[0], words[1:], None))
            words = []
        elif token == "{":
            if not words:
                raise ValueError("a block with no name")
            block = (words[0], words[1:], [])
            stack[-1].append(block)
            stack.append(block[2])
            words = []
        elif token == "}":
            if words:
                raise ValueError(f"'{' '.join(words)}' does not end in ';'")
            if len(stack) == 1:
                raise ValueError("a '}' with no block")
            stack.pop()
        else:
            words.append(token)
    if words:
        raise ValueError(f"'{' '.join(words)}' does not end in ';'")
    if len(stack) != 1:
        raise ValueError("a block is not closed")
    return stack[0]


# The directives that the location may hold, with how many arguments each
# takes, as nginx's own check counts them.
NGINX_ARGUMENTS = {
    "alias": (1, 1),
    "root": (1, 1),
    "gzip": (1, 1),
    "gzip_vary": (1, 1),
    "gzip_comp_level": (1, 1),
    "gzip_min_length": (1, 1),
    "gzip_types": (1, 100),
}


def check_nginx(text):
    """nginx.conf: a location block whose own types map serves every kind of
    the page's files as it should, and compresses what is worth it."""
    try:
        tree = nginx_tree(text)
    except ValueError as error:
        return [f"not nginx's syntax: {error}"]
    locations = [d for d in tree if d[0] == "location" and d[2] is not None]
    if len(locations) != 1:
        return [f"{len(locations)} location blocks, not 1"]
    body = locations[0][2]
    found = []
    types = [d for d in body if d[0] == "types" and d[2] is not None]
    if len(types) != 1:
        return [f"{len(types)} types blocks in the location, not 1"]
    served = {}
    for mime, extensions, _ in types[0][2]:
        for extension in extensions:
            if extension in served:
                found.append(f".{extension} is in the types map twice")
            served[extension] = mime
    for extension, mime in PAGE_TYPES.items():
        if served.get(extension) != mime:
            found.append(f".{extension} is served as {served.get(extension)}, not {mime}")
    directives = {d[0]: d[1] for d in body if d[2] is None}
    for name, arguments in directives.items():
        low, high = NGINX_ARGUMENTS.get(name, (None, None))
        if low is None:
            found.append(f"{name}: not a directive this check knows")
        elif not low <= len(arguments) <= high:
            found.append(f"{name}: {len(arguments)} arguments, where nginx takes {low} to {high}")
    if directives.get("gzip") != ["on"]:
        found.append("gzip is not on")
    # nginx compresses text/html whenever gzip is on, and warns of it named.
    gzip_types = set(directives.get("gzip_types", []))
    for mime in sorted(COMPRESSED - {"text/html"}):
        if mime not in gzip_types:
            found.append(f"gzip_types leaves out {mime}")
    return found


def apache_lines(text):
    """Apache's syntax: one directive a line, sections as <Name ...> and
    </Name>, properly nested. Returns the directives with the sections
    they lie in, or raises ValueError."""
    sections = []
    directives = []
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        closing = re.fullmatch(r"</(\w+)>", line)
        opening = re.fullmatch(r"<(\w+)(\s+[^>]+)?>", line)
        if closing:
            if not sections or sections[-1] != closing.group(1):
                raise ValueError(f"line {number}: </{closing.group(1)}> closes no section of that name")
            sections.pop()
        elif opening:
            sections.append(opening.group(1))
        elif line.startswith("<"):
            raise ValueError(f"line {number}: not a section: {line}")
        else:
            words = line.split()
            directives.append((words[0], words[1:], tuple(sections)))
    if sections:
        raise ValueError(f"<{sections[-1]}> is not closed")
    return directives


def check_apache(text):
    """apache.conf: the new types added, and the page's compressible types
    put through DEFLATE, where mod_deflate and mod_filter are there."""
    try:
        directives = apache_lines(text)
    except ValueError as error:
        return [f"not Apache's syntax: {error}"]
    found = []
    added = {}
    for name, arguments, _ in directives:
        if name == "AddType":
            for extension in arguments[1:]:
                added[extension.lstrip(".")] = arguments[0]
    for extension, mime in NEW_TYPES.items():
        if added.get(extension) != mime:
            found.append(f".{extension} is added as {added.get(extension)}, not {mime}")
    filters = [(a, s) for n, a, s in directives if n == "AddOutputFilterByType" and a and a[0] == "DEFLATE"]
    if len(filters) != 1:
        return found + [f"{len(filters)} AddOutputFilterByType DEFLATE lines, not 1"]
    arguments, sections = filters[0]
    if "IfModule" not in sections:
        found.append("AddOutputFilterByType is not inside <IfModule>")
    for mime in sorted(COMPRESSED):
        if mime not in arguments[1:]:
            found.append(f"DEFLATE leaves out {mime}")
    return found


def fenced_blocks(text):
    """The contents of the fenced code blocks of a Markdown text."""
    return [match.group(2) for match in re.finditer(r"^(```|~~~)[^\n]*\n(.*?)^\1\s*$", text, re.M | re.S)]


FILES = {
    "web.config": check_iis,
    "iis-compression.cmd": check_iis_compression,
    "nginx.conf": check_nginx,
    "apache.conf": check_apache,
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = sys.argv[1]
    with open(os.path.join(root, "docs", "deploying.md"), encoding="utf-8") as doc:
        shown = fenced_blocks(doc.read())
    failed = 0
    for name, check in FILES.items():
        path = os.path.join("packaging", "web", name)
        with open(os.path.join(root, path), encoding="utf-8") as config:
            text = config.read()
        found = check(text)
        if text not in shown:
            found.append("docs/deploying.md does not show it as it is, in a code block of its own")
        for problem in found:
            print(f"{path}: {problem}")
        print(f"{path}: {'ok' if not found else 'FAILED'}")
        failed += bool(found)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
