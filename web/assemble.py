#!/usr/bin/env python3
"""Puts the page together as one file: page.html with its style, its script, the worker (the core
compiled to WebAssembly, its script, then worker.js) and the catalogues inside it, under a security policy
that lets nothing in from elsewhere and nothing out: no connection at all, no remote script,
style, font or image, and only the page's own script and style, named by their digests.

Usage: assemble.py --source WEB_FOLDER --core tessel-core.js --output tessel.html CATALOGUE.json...
"""

import argparse
import base64
import hashlib
import json
import os
import sys


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def policy(script, style):
    return "; ".join([
        "default-src 'none'",
        # The WebAssembly is compiled from the worker's own text, never fetched.
        f"script-src {digest(script)} 'wasm-unsafe-eval'",
        "worker-src blob:",
        f"style-src {digest(style)}",
        "img-src 'none'",
        "font-src 'none'",
        "connect-src 'none'",
        "media-src 'none'",
        "object-src 'none'",
        "frame-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])


def read(path):
    with open(path, encoding="utf-8") as source:
        return source.read()


def fill(template, values):
    for name, value in values.items():
        placeholder = f"@{name}@"
        if template.count(placeholder) != 1:
            sys.exit(f"assemble.py: the page must hold {placeholder} once")
        template = template.replace(placeholder, value)
    return template


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--core", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("catalogues", nargs="*")
    arguments = parser.parse_args()

    page = read(os.path.join(arguments.source, "page.html"))
    style = read(os.path.join(arguments.source, "page.css"))
    script = read(os.path.join(arguments.source, "page.js"))
    # The WebAssembly goes in as text, which the worker hands the module itself: the module then
    # fetches nothing, not even a data: address.
    with open(os.path.splitext(arguments.core)[0] + ".wasm", "rb") as compiled:
        web_assembly = base64.b64encode(compiled.read()).decode("ascii")
    worker = "\n".join([f'const coreWebAssembly = "{web_assembly}";', read(arguments.core),
                         read(os.path.join(arguments.source, "worker.js"))])
    catalogues = {}
    for path in arguments.catalogues:
        with open(path, encoding="utf-8") as catalogue:
            catalogues[os.path.splitext(os.path.basename(path))[0]] = json.load(catalogue)
    # Inside a script element only "</script" would end it early; JSON may write "<\/".
    catalogue_text = json.dumps(catalogues, ensure_ascii=False, sort_keys=True).replace("</", "<\\/")
    for name, text in (("the worker", worker), ("the script", script), ("the style", style)):
        if "</script" in text.lower() or "</style" in text.lower():
            sys.exit(f"assemble.py: {name} holds an end tag that would end its element early")

    html = fill(page, {
        "POLICY": policy(script, style),
        "STYLE": style,
        "CATALOGUES": catalogue_text,
        "WORKER": worker,
        "SCRIPT": script,
    })
    with open(arguments.output, "w", encoding="utf-8") as output:
        output.write(html)


if __name__ == "__main__":
    main()
