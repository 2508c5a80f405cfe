#!/usr/bin/env python3
"""The link check itself: each case a small tree of files, a Markdown file
to check in it, and the broken links it must report (as FILE:LINE: TARGET),
none of the others."""

import os
import tempfile
import unittest

import doc_links

# The tree every case starts from: a picture, a script and a folder.
BASE = {
    "docs/window.png": "",
    "scripts/package.sh": "",
    "docs/other.md": "# Installing\n\n## Проверка на файловете\n\n## Повторено\n\n## Повторено\n",
}

CASES = [
    # (name, the text of docs/page.md, the broken links it reports)
    ("a file and a picture that are there", "See [the script](../scripts/package.sh).\n![The window](window.png)\n", []),
    ("a folder that is there", "All of [scripts](../scripts/).\n", []),
    ("a file that is not", "See [it](../scripts/gone.sh).\n", ["docs/page.md:1: ../scripts/gone.sh"]),
    ("a picture that is not", "Text.\n\n![The page](page.png)\n", ["docs/page.md:3: page.png"]),
    ("an HTML picture that is not", '<img src="missing.png" alt="">\n', ["docs/page.md:1: missing.png"]),
    ("a reference that is not", "See [the guide][g].\n\n[g]: guide.md\n", ["docs/page.md:3: guide.md"]),
    ("a heading, Cyrillic", "[Check](other.md#проверка-на-файловете)\n", []),
    ("a heading repeated", "[Second](other.md#повторено-1)\n", []),
    ("a heading that is not", "[Deploy](other.md#deploying)\n", ["docs/page.md:1: other.md#deploying"]),
    ("a heading of its own", "# Top `code`\n\n[Up](#top-code) and [nowhere](#bottom)\n", ["docs/page.md:3: #bottom"]),
    ("an anchor into a picture", "[x](window.png#top)\n", ["docs/page.md:1: window.png#top"]),
    ("web addresses are not followed", "[a](https://example.org/x) [b](mailto:a@b.c) <http://x.y>\n", []),
    ("links in code are not links", "`[a](gone.md)` and\n\n```\n[b](gone.md)\n```\n", []),
    ("outside the tree", "[up](../../elsewhere.md)\n", ["docs/page.md:1: ../../elsewhere.md"]),
    ("an empty link", "[nothing]()\n", ["docs/page.md:1: "]),
]


class DocLinksTest(unittest.TestCase):
    def test_cases(self):
        for name, text, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as parent:
                # The tree lies one folder down, so that "outside" is a real folder.
                root = os.path.join(parent, "tree")
                for path, content in {**BASE, "docs/page.md": text}.items():
                    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
                    with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                        out.write(content)
                open(os.path.join(parent, "elsewhere.md"), "w").close()
                found = doc_links.problems(root, ["docs/page.md"])
                # Each report is "FILE:LINE: TARGET: why".
                self.assertEqual([problem.rsplit(": ", 1)[0] for problem in found], expected, found)

    def test_the_default_files(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "docs"))
            for name in ("README.md", "CONTRIBUTING.md", "docs/b.md", "docs/a.md", "docs/a.png"):
                open(os.path.join(root, name), "w").close()
            self.assertEqual(doc_links.default_files(root), ["README.md", "CONTRIBUTING.md", "docs/a.md", "docs/b.md"])


if __name__ == "__main__":
    unittest.main()
