#!/usr/bin/env python3
"""The web servers' check itself: the files in packaging/web pass it, and
each of them changed in one way that a server would refuse, or that would
serve the page wrongly, fails it, naming what is wrong."""

import os
import unittest

import web_config

HERE = os.path.dirname(os.path.abspath(__file__))
WEB = os.path.join(HERE, "..", "..", "packaging", "web")

# (file, what is replaced, by what, what the check must say)
BROKEN = [
    ("web.config", "</staticContent>", "</staticcontent>", "not well-formed XML"),
    ("web.config", 'mimeType="application/wasm"', 'mimeType="application/octet-stream"', ".wasm is mapped to"),
    ("web.config", '<remove fileExtension=".webmanifest" />', "", "no <remove> of .webmanifest"),
    ("web.config", '<mimeMap fileExtension=".webmanifest" mimeType="application/manifest+json" />', "",
     "0 <mimeMap> for .webmanifest"),
    ("web.config", 'doDynamicCompression="true"', 'doDynamicCompression="false"', "doDynamicCompression is false"),
    ("iis-compression.cmd", "dynamicTypes.[mimeType='application/wasm'", "dynamicTypes.[mimeType='application/x-wasm'",
     "0 commands add application/wasm to dynamicTypes"),
    ("iis-compression.cmd", "/+\"staticTypes.[mimeType='application/manifest+json',enabled='True']\" /commit:apphost",
     "/+\"staticTypes.[mimeType='application/manifest+json',enabled='True']\"", "is not for the server's"),
    ("nginx.conf", "gzip_vary on;", "gzip_vary on", "gzip_vary: 3 arguments"),
    ("nginx.conf", "text/plain                txt;", "text/plain                txt", "does not end in ';'"),
    ("nginx.conf", "gzip_comp_level 6;", "gzip_level 6;", "gzip_level: not a directive"),
    ("nginx.conf", "        txt;\n    }", "        txt;\n", "a block is not closed"),
    ("nginx.conf", "application/manifest+json webmanifest;", "application/json webmanifest;",
     ".webmanifest is served as application/json"),
    ("nginx.conf", "        font/woff2                woff2;\n", "", ".woff2 is served as None"),
    ("nginx.conf", "gzip on;", "gzip off;", "gzip is not on"),
    ("nginx.conf", " application/wasm application/manifest+json", " application/manifest+json",
     "gzip_types leaves out application/wasm"),
    ("apache.conf", "    </IfModule>\n</Directory>", "</Directory>", "closes no section"),
    ("apache.conf", "AddType application/wasm .wasm", "AddType application/octet-stream .wasm",
     ".wasm is added as application/octet-stream"),
    ("apache.conf", " application/manifest+json image/svg+xml", " image/svg+xml",
     "DEFLATE leaves out application/manifest+json"),
]


def read(name):
    with open(os.path.join(WEB, name), encoding="utf-8") as config:
        return config.read()


class WebConfigTest(unittest.TestCase):
    def test_the_files_pass(self):
        for name, check in web_config.FILES.items():
            with self.subTest(name):
                self.assertEqual(check(read(name)), [])

    def test_each_broken_file_fails(self):
        for name, old, new, expected in BROKEN:
            with self.subTest(f"{name}: {old!r}"):
                text = read(name)
                self.assertEqual(text.count(old), 1, "the case must change the file in one place")
                found = web_config.FILES[name](text.replace(old, new))
                self.assertTrue(any(expected in problem for problem in found), found)

    def test_a_block_of_the_doc(self):
        text = "Intro\n\n```xml\n<a/>\n```\n\n~~~\nb;\n~~~\n"
        self.assertEqual(web_config.fenced_blocks(text), ["<a/>\n", "b;\n"])


if __name__ == "__main__":
    unittest.main()
